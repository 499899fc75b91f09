#pragma once
// Parts of the HTTP client's messages for a failed way to the server, as the tests look for
// them: libcurl's texts on Linux.

namespace linkdesk::test {

inline constexpr const char* kTimedOutText = "Timeout was reached";
inline constexpr const char* kRefusedText = "Couldn't connect to server";
// A refused server certificate.
inline constexpr const char* kUntrustedTexts[] = {"certificate"};

inline constexpr const char* kLoopbackHost = "127.0.0.1";

}  // namespace linkdesk::test
