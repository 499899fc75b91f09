#pragma once
// Whether a text is an IPv6 address (without brackets or zone), by the system's own parser
// (inet_pton). Stateless: any thread.

#include <string>

namespace linkdesk {

bool IsIpv6Address(const std::string& text);

}  // namespace linkdesk
