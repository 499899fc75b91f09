/*
 * Converts numbers to and from the host protocol's text fields: floats are written in their
 * shortest round-trip form, and a field is read only when the whole of it parses.
 */
#include "vsthost/HostProtocol.h"

#include <charconv>

namespace linkdesk::vsthost {
namespace {

template <typename T>
std::optional<T> ReadNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // Rejects trailing characters, so "1.5x" gives nothing rather than 1.5.
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string FloatText(float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : "0";
}

std::optional<float> ReadFloat(const std::string& text) { return ReadNumber<float>(text); }

std::optional<long long> ReadInteger(const std::string& text) {
  return ReadNumber<long long>(text);
}

}  // namespace linkdesk::vsthost
