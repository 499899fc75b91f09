// The WinHTTP transport trusts the system's certificate store alone.

#include <gtest/gtest.h>

#include "api/HttpExchange.h"

namespace linkdesk {
namespace {

TEST(WindowsHttpTrustTest, AnExtraCertificateFileIsRefusedBeforeAnyConnection) {
  THttpOptions options;
  options.ExtraCAFile = "C:\\authorities.pem";
  // Nothing listens on port 9 of this host; a connection attempt would fail differently.
  try {
    PerformHttp("https://localhost:9/getplaylist2", nullptr, options);
    FAIL() << "the exchange ran";
  } catch (const THttpError& e) {
    EXPECT_NE(std::string(e.what()).find("system's certificate store"), std::string::npos)
        << e.what();
    EXPECT_EQ(e.Failure(), TFailure::Other);
  }
}

}  // namespace
}  // namespace linkdesk
