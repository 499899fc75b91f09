#include "api/HttpExchange.h"

#include <charconv>

// The messages that every system's transport gives alike.

namespace linkdesk {

std::string ReplyTooLargeMessage(uint64_t maxBytes) {
  char mib[32];
  const auto end = std::to_chars(mib, mib + sizeof mib, static_cast<double>(maxBytes) / (1 << 20),
                                 std::chars_format::general, 6)
                       .ptr;
  std::string message = "The server's reply is too large (over ";
  message.append(mib, end);
  message += " MiB).";
  return message;
}

}  // namespace linkdesk
