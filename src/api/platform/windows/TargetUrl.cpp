/*
 * Splits an http or https URL by hand into whether it is secure, its host, its port and its path
 * with query, throwing through Malformed at the first part that can't be used.
 */
#include "api/platform/windows/TargetUrl.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "api/HttpExchange.h"
#include "settings/Identifiers.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk {
namespace {

[[noreturn]] void Malformed(const std::string& why) {
  throw THttpError("The server address can't be used: " + why, TFailure::Other);
}

}  // namespace

TTargetUrl ReadTargetUrl(const std::string& url) {
  TTargetUrl target;
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) Malformed("it has no scheme");
  const std::string scheme = LowerAscii(std::string_view(url).substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") Malformed("only http and https are supported");
  target.Secure = scheme == "https";

  const std::string_view rest = std::string_view(url).substr(schemeEnd + 3);
  const size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
  const std::string_view authority = rest.substr(0, authorityEnd);
  if (authority.find('@') != std::string_view::npos) Malformed("it holds a user name");
  // The port's colon is the last one outside an IPv6 address's brackets.
  const size_t bracket = authority.rfind(']');
  const size_t colon = authority.rfind(':');
  // For "[::1]:8080" the last colon (5) comes after the bracket (4), so there is a port; for
  // "[::1]" the last colon (2) lies inside the brackets, so there is none.
  const bool hasPort = colon != std::string_view::npos &&
                       (bracket == std::string_view::npos || colon > bracket);
  const std::string_view host = authority.substr(0, hasPort ? colon : authority.size());
  if (host.empty()) Malformed("it names no server");
  target.Host = WideFromUtf8(host);
  target.Port = target.Secure ? 443 : 80;
  if (hasPort) {
    const std::string_view digits = authority.substr(colon + 1);
    unsigned port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The end check refuses trailing characters such as "80x", and an empty digit run or a leading
    // sign fails from_chars itself.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        port == 0 || port > 65535) {
      Malformed("its port is no number from 1 to 65535");
    }
    target.Port = static_cast<unsigned short>(port);
  }

  std::string_view pathAndQuery = rest.substr(authorityEnd);
  pathAndQuery = pathAndQuery.substr(0, pathAndQuery.find('#'));
  target.PathAndQuery = WideFromUtf8(pathAndQuery);
  // A URL with no path, or with only a query, still gets a leading "/": "?x=1" becomes "/?x=1".
  if (target.PathAndQuery.empty() || target.PathAndQuery[0] != L'/') {
    target.PathAndQuery.insert(0, 1, L'/');
  }
  return target;
}

}  // namespace linkdesk
