#pragma once
// The parts of an http or https URL that WinHTTP takes one by one. Our own reading, because
// WinHttpCrackUrl loses the port after a bracketed IPv6 address on some systems.
//
// Throws THttpError (Other) for another scheme, a user name in the address, or a port that is
// no number from 1 to 65535; the message never holds the URL.

#include <string>

namespace linkdesk {

struct TTargetUrl {
  bool Secure = false;
  std::wstring Host;          // as written; an IPv6 address keeps its brackets
  unsigned short Port = 0;
  std::wstring PathAndQuery;  // from the first "/" or "?", the fragment left off; at least "/"
};

TTargetUrl ReadTargetUrl(const std::string& url);

}  // namespace linkdesk
