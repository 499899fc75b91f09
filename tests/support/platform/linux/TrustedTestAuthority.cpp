// TrustedTestAuthority on Linux: the exchange takes the file itself.

#include "support/TrustedTestAuthority.h"

namespace linkdesk::test {

TrustedTestAuthority::TrustedTestAuthority(const std::string& caFile) : extraCAFile_(caFile) {}

TrustedTestAuthority::~TrustedTestAuthority() = default;

}  // namespace linkdesk::test
