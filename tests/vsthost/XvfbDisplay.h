#pragma once
// A private X11 server (Xvfb) for editor tests, on the first free display number, stopped and
// reaped by the destructor; and a top-level window on it that reports its child windows.

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace linkdesk::test {

class XvfbDisplay {
 public:
  // Starts the server and returns once it accepts connections. Throws std::runtime_error.
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // ":N", the value for DISPLAY.
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// A mapped 800 x 600 window. Xlib stays inside the implementation (its macros clash with C++).
class XTestWindow {
 public:
  explicit XTestWindow(const std::string& DisplayName);
  ~XTestWindow();
  XTestWindow(const XTestWindow&) = delete;
  XTestWindow& operator=(const XTestWindow&) = delete;

  unsigned long Id() const { return window_; }
  // Waits for a window to be created inside this one (or destroyed), up to ten seconds (a hang
  // guard). True when it happened.
  bool WaitForChildCreated();
  bool WaitForChildDestroyed();
  // Waits up to ten seconds until what the window shows (its children included) has at least
  // colours distinct pixel values; the window itself is one plain colour. True when it has.
  bool WaitForPixelsOfColours(size_t colours);

 private:
  bool WaitForEvent(int Type);

  void* display_ = nullptr;
  unsigned long window_ = 0;
};

}  // namespace linkdesk::test
