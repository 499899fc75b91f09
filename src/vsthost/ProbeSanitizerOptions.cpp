// The probe and the host exist to let a plug-in crash where it can't hurt the program, and the
// program learns of the crash from the signal that ended the helper. In a sanitizer build the
// helpers therefore leave fatal signals to the system instead of turning them into a report and an
// exit code; what the plug-ins they loaded keep at their exit is theirs.

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:"
         "detect_leaks=0";
}
