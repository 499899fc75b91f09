#pragma once
// While an object of this class lives, LeakSanitizer ignores what the calling thread allocates: for
// plug-ins that keep memory after they are closed in code the report can no longer name (their own
// libraries, loaded and unloaded inside them). Without AddressSanitizer it does nothing.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
namespace linkdesk::test {
using TPluginLeaksIgnored = __lsan::ScopedDisabler;
}
#else
namespace linkdesk::test {
struct TPluginLeaksIgnored {};
}
#endif
