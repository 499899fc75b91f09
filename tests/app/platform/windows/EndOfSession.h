#pragma once
// The message with which Windows tells a program's windows that the session ends, posted to the
// calling thread as it arrives at each of count top-level windows. Kept apart from the tests, whose
// message box names windows.h's window-manager part would take as its own macros.

namespace linkdesk::test {

void PostEndOfSession(int count);

}  // namespace linkdesk::test
