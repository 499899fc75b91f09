#pragma once
// The server's address as a URL, built from the connection settings.
//
// Threading: the caller holds settings.Monitor while it calls ServerURL; UrlHost is stateless.

#include <string>
#include <string_view>

#include "settings/TSettings.h"

namespace linkdesk {

// The server text as the host of a URL: a literal IPv6 address goes in brackets, and the "%" of
// its zone ("fe80::1%eth0") is written "%25" as URLs require; any other text (a name, an IPv4
// address, an address already in brackets, text with a scheme or path) is used exactly as
// entered.
std::string UrlHost(std::string_view server);

// scheme://host:port, "https" when TLS is on; with withAuth the credentials query
// "/?user=U&pass=P" follows, both values URL-encoded.
std::string ServerURL(const TSettings& settings, bool withAuth);

}  // namespace linkdesk
