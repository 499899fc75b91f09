// Under LeakSanitizer: the Debian plug-ins that the tests load into this process keep memory
// until the process ends (and so do the X11 and graphics libraries their editors use). Those
// leaks are theirs; ours are still reported.

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:/usr/lib/vst/\nleak:libX11.so\nleak:libxcb\nleak:libGL\nleak:libcairo.so\n"
         "leak:libfontconfig.so\nleak:libfreetype.so\n";
}
