/*
 * Accepts text only when inet_pton fully parses it as IPv6.
 */
#include "api/Ipv6Address.h"

#include <arpa/inet.h>

namespace linkdesk {

bool IsIpv6Address(const std::string& text) {
  in6_addr parsed{};
  return inet_pton(AF_INET6, text.c_str(), &parsed) == 1;
}

}  // namespace linkdesk
