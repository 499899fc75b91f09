#pragma once
// The message box that any thread may call. Core code calls MyMessageBox; the program installs a
// handler that shows a real box (queued to the UI thread from workers), tests install a recorder.

#include <functional>
#include <string>

namespace linkdesk {

// Flags of the Windows message box that the callers use: one button set, one icon.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
// The second button is the default (Enter and Space answer it): for questions whose first
// answer loses something.
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;

// The results: the button that closed the box.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

using MessageBoxHandler =
    std::function<int(const std::string& text, const std::string& caption, unsigned flags)>;

// Shows a message box through the installed handler and returns its result (-1 when the box was
// queued from a worker thread). Without a handler the text goes to standard error and -1 is
// returned, so nothing is lost silently.
int MyMessageBox(const std::string& text, const std::string& caption, unsigned flags);

// Installs the handler for the whole process and returns the previous one. Thread-safe.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace linkdesk
