#pragma once
// The whole program run: module start-up, the main window and its message loop, module
// shut-down in reverse order. Returns the exit code.

namespace linkdesk {

int RunLinkdesk(int argc, char** argv);

}  // namespace linkdesk
