/*
 * Parses application/x-www-form-urlencoded bodies and decodes the values in them, base64 payloads
 * included. SplitFormFields only cuts the body into name and value views, leaving values encoded
 * and pointing into the body, which must outlive the map. ForEachDecoded is the shared plus and
 * percent decoder: UrlDecode collects its characters, while DecodeFormBase64 feeds them straight
 * into a base64 decoder so the large text is never held in decoded form.
 */
#include "FormFields.h"

#include <array>

namespace linkdesk::sim {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Walks the decoded characters of a form value; false at a malformed escape.
template <class OnChar>
bool ForEachDecoded(std::string_view text, OnChar&& onChar) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      c = ' ';
    } else if (c == '%') {
      // A % needs two more characters; "%4" at the end of the text is rejected.
      if (i + 2 >= text.size()) return false;
      const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return false;
      // E.g. "%2B" gives 2 * 16 + 11 = 43, a plus sign, which is then kept as it is and not turned
      // into a space.
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    if (!onChar(c)) return false;
  }
  return true;
}

constexpr std::array<signed char, 256> MakeBase64Table() {
  std::array<signed char, 256> table{};
  // Every byte outside the alphabet maps to -1, which the decoder treats as malformed.
  for (auto& v : table) v = -1;
  constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
  }
  return table;
}

constexpr std::array<signed char, 256> kBase64 = MakeBase64Table();

}  // namespace

std::map<std::string, std::string_view> SplitFormFields(std::string_view body) {
  std::map<std::string, std::string_view> fields;
  while (!body.empty()) {
    const size_t amp = body.find('&');
    const std::string_view field = body.substr(0, amp);
    // A field with no '=' gets an empty value; "a&&b" also yields an entry with an empty name.
    body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
    const size_t equals = field.find('=');
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : field.substr(equals + 1);
    fields.insert_or_assign(std::string(field.substr(0, equals)), value);
  }
  return fields;
}

std::optional<std::string> UrlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  if (!ForEachDecoded(text, [&](char c) {
        out.push_back(c);
        return true;
      })) {
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> DecodeFormBase64(std::string_view value) {
  std::string out;
  out.reserve(value.size() / 4 * 3);
  unsigned buffer = 0;
  int bits = 0;
  size_t padding = 0;
  const bool wellFormed = ForEachDecoded(value, [&](char c) {
    if (c == '\r' || c == '\n') return true;
    // At most two '=' are accepted; any later data character fails the padding test below.
    if (c == '=') return ++padding <= 2;
    const int sextet = kBase64[static_cast<unsigned char>(c)];
    if (sextet < 0 || padding > 0) return false;  // no data after padding
    buffer = (buffer << 6) | static_cast<unsigned>(sextet);
    bits += 6;
    // Each full byte is taken from the top of the pending bits; only the low bits of buffer are
    // read, so older bits shifting out do not change the result.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
    return true;
  });
  // Leftover bits tell how the text ended: "QUJD" leaves 0, "QUI" 2, "QQ" 4; 6 or more means a
  // lone character in the last group, as in "Q".
  if (!wellFormed || bits >= 6) return std::nullopt;
  return out;
}

}  // namespace linkdesk::sim
