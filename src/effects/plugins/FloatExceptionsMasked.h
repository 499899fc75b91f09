#pragma once
// Plug-ins are foreign code: some divide by zero or overflow while they load or configure
// themselves. While an object of this class lives, every floating-point exception of the calling
// thread is masked, the raised flags are cleared and rounding is to nearest; its destruction
// restores the thread's previous floating-point environment, flags included.
//
// Thread: the calling thread only (the environment is per thread). Not copyable; no throw.

#include <cfenv>

namespace linkdesk {

class TFloatExceptionsMasked {
 public:
  TFloatExceptionsMasked() {
    std::feholdexcept(&saved_);
    std::fesetround(FE_TONEAREST);
  }
  ~TFloatExceptionsMasked() { std::fesetenv(&saved_); }
  TFloatExceptionsMasked(const TFloatExceptionsMasked&) = delete;
  TFloatExceptionsMasked& operator=(const TFloatExceptionsMasked&) = delete;

 private:
  std::fenv_t saved_;
};

}  // namespace linkdesk
