/*
 * Answers ChildWindowSize through a fresh Xlib connection opened and closed on every call, so no
 * display handle is shared with Qt.
 */
#include "XChildWindow.h"

#include <X11/Xlib.h>

namespace linkdesk::test {

bool ChildWindowSize(unsigned long window, int& width, int& height) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  bool found = false;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // Only the first child counts; with no child, width and height are left untouched and false is
  // returned.
  if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 && count > 0) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[0], &attributes) != 0) {
      width = attributes.width;
      height = attributes.height;
      found = true;
    }
  }
  if (children != nullptr) XFree(children);
  XCloseDisplay(display);
  return found;
}

}  // namespace linkdesk::test
