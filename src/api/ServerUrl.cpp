/*
 * Turns the connection settings into the base URL of every request, bracketing IPv6 literals.
 */
#include "api/ServerUrl.h"

#include "api/Ipv6Address.h"
#include "api/UrlEncode.h"

namespace linkdesk {

std::string UrlHost(std::string_view server) {
  // Only the text before the first "%" is tested. For example, "fe80::1%eth0" becomes
  // "[fe80::1%25eth0]", while "host%x" fails the test and is returned whole.
  const size_t zone = server.find('%');
  const std::string address(server.substr(0, zone));
  if (!IsIpv6Address(address)) return std::string(server);
  std::string host = "[" + address;
  if (zone != std::string_view::npos) {
    host += "%25";
    host += server.substr(zone + 1);
  }
  host += ']';
  return host;
}

std::string ServerURL(const TSettings& settings, bool withAuth) {
  std::string url = settings.TLS ? "https" : "http";
  url += "://";
  url += UrlHost(settings.Server);
  url += ':';
  url += std::to_string(settings.Port);
  if (withAuth) {
    url += "/?user=";
    AppendUrlEncoded(url, settings.User);
    url += "&pass=";
    AppendUrlEncoded(url, settings.Pass);
  }
  return url;
}

}  // namespace linkdesk
