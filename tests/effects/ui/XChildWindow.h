#pragma once
// The first window inside an X11 window (the editor a plug-in made in it), read on the display
// named by DISPLAY. Xlib stays inside the implementation: its macros clash with Qt's headers.

namespace linkdesk::test {

// True with the child's width and height when window has a child.
bool ChildWindowSize(unsigned long window, int& width, int& height);

}  // namespace linkdesk::test
