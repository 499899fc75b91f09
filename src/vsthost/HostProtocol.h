#pragma once
// What the VST library and its host process (vst-host) say to each other over the control
// socket, one field line (FieldLine.h) a message, and the descriptors the host is started with.
//
// vst-host <sample rate>, with descriptor 3 the control socket, 4 the plug-in file (opened by the
// library and checked against its probe) and 5 the sound memory (SharedBlock.h, which holds the
// channel count). The host loads the plug-in, announces rate and block size, switches it on and
// reads every parameter, then says one of:
//   ready <parameter count> <value 0> <value 1> ...
//   fault <text>                 the plug-in raised an error while it started
//   none                         the file is not a VST 2 plug-in
// Then it answers each request with "ok [fields]" or "error <text>":
//   get <index>                  -> ok <value>
//   set <index> <value>          -> ok
//   param <index>                -> ok <name> <unit> <display text> <default value>
//   rect                         -> ok <width> <height>   (0 0: the plug-in gives none)
//   editor <X11 window id>       -> ok                    (0 closes the editor)
// and says by itself, between answers:
//   size <width> <height>        the open editor asked to be resized
//   values <value 0> ...         the plug-in changed its parameters itself (its editor)
// The host ends when the library closes the socket.

#include <optional>
#include <string>

namespace linkdesk::vsthost {

inline constexpr int kHostControlDescriptor = 3;  // as HelperStart.h gives it
inline constexpr int kHostPluginDescriptor = 4;
inline constexpr int kHostSoundDescriptor = 5;

// Floats cross as the shortest text that reads back to the same value.
std::string FloatText(float value);
std::optional<float> ReadFloat(const std::string& text);
std::optional<long long> ReadInteger(const std::string& text);

}  // namespace linkdesk::vsthost
