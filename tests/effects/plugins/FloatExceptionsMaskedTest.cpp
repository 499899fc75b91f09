#include "effects/plugins/FloatExceptionsMasked.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

namespace linkdesk {
namespace {

// Stands for a plug-in that divides by zero.
double Divide(double numerator, double denominator) {
  volatile double divisor = denominator;  // keeps the division at run time
  return numerator / divisor;
}

TEST(FloatExceptionsMaskedTest, MasksTrapsWhileItLivesAndRestoresTheEnvironment) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_UPWARD);
  feenableexcept(FE_DIVBYZERO | FE_OVERFLOW);
  {
    const TFloatExceptionsMasked masked;
    EXPECT_EQ(fegetexcept(), 0);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_TRUE(std::isinf(Divide(1.0, 0.0)));  // would raise SIGFPE with the trap on
    EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO));
  }
  const int traps = fegetexcept();
  const int round = std::fegetround();
  const int raised = std::fetestexcept(FE_ALL_EXCEPT);
  fedisableexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(traps, FE_DIVBYZERO | FE_OVERFLOW);
  EXPECT_EQ(round, FE_UPWARD);
  EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace linkdesk
