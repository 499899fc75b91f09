/*
 * Posts WM_ENDSESSION with ENDSESSION_LOGOFF to the calling thread once per window, throwing if a
 * post fails.
 */
#include "EndOfSession.h"

#include <windows.h>

#include <stdexcept>

namespace linkdesk::test {

void PostEndOfSession(int count) {
  for (int window = 0; window < count; ++window) {
    if (!PostThreadMessageW(GetCurrentThreadId(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF))
      throw std::runtime_error("PostThreadMessage failed");
  }
}

}  // namespace linkdesk::test
