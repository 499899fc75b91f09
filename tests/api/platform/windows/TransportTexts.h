#pragma once
// Parts of the HTTP client's messages for a failed way to the server, as the tests look for
// them: WinHTTP's error codes on Windows (their texts depend on the system's language).

namespace linkdesk::test {

inline constexpr const char* kTimedOutText = "(12002)";  // ERROR_WINHTTP_TIMEOUT
inline constexpr const char* kRefusedText = "(12029)";   // ERROR_WINHTTP_CANNOT_CONNECT
// A refused server certificate: Windows fails with ERROR_WINHTTP_SECURE_FAILURE and names the
// reason; Wine reports every refused handshake as ERROR_WINHTTP_SECURE_CHANNEL_ERROR.
inline constexpr const char* kUntrustedTexts[] = {"(12175)", "(12157)"};

// Wine's TLS layer does not match an IP address against the certificate's addresses, so the
// tests name the loopback host; Windows accepts either.
inline constexpr const char* kLoopbackHost = "localhost";

}  // namespace linkdesk::test
