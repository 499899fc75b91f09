/*
 * Picks a charset from the Content-Type charset parameter, or else from the body's XML
 * declaration, and converts the body to UTF-8. Empty or UTF-8 names go through ToValidUtf8. UTF-16
 * names go through the local decoder. Every other name goes to the system converter. The ASCII
 * lowering and blank trimming helpers let the header and declaration parsers compare names without
 * regard to case or spacing.
 */
#include "api/BodyText.h"

#include "api/CharsetText.h"
#include "util/text/TextCodec.h"
#include "util/text/Utf8.h"

namespace linkdesk {
namespace {

// Shifts only A–Z by 32 and leaves every other byte, non-ASCII included, unchanged, so no locale
// is involved.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

// Trims spaces and tabs only, the blanks allowed around header parameters.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// UTF-16 is decoded here, not by the system's converters: at a lone surrogate they skip a single
// byte and read the rest of the reply out of step. "UTF-16" itself is big endian unless a byte
// order mark says otherwise; the named byte orders keep a leading U+FEFF as text.
std::string Utf16BodyToUtf8(std::string_view body, const std::string& lowerCharset) {
  using namespace std::string_view_literals;
  // "utf-16le" ends in "le", so it is read little endian and its leading bytes are kept as text.
  if (lowerCharset.ends_with("le")) return Utf16BytesToUtf8(body, true);
  if (lowerCharset.ends_with("be")) return Utf16BytesToUtf8(body, false);
  const bool littleEndian = body.starts_with("\xFF\xFE"sv);
  if (littleEndian || body.starts_with("\xFE\xFF"sv)) body.remove_prefix(2);
  return Utf16BytesToUtf8(body, littleEndian);
}

bool IsUtf16(std::string_view lowerCharset) {
  // Dropping a trailing "le" or "be" lets "utf-16le", "utf16be" and the plain names all match the
  // same two spellings.
  if (lowerCharset.ends_with("le") || lowerCharset.ends_with("be")) lowerCharset.remove_suffix(2);
  return lowerCharset == "utf-16" || lowerCharset == "utf16";
}

}  // namespace

std::string UnknownCharsetMessage(const std::string& charset) {
  return "Unknown character set \"" + charset + "\" in the server's reply";
}

std::string CharsetOf(std::string_view contentType) {
  size_t semicolon = contentType.find(';');
  while (semicolon != std::string_view::npos) {
    const size_t next = contentType.find(';', semicolon + 1);
    // When next is npos, the count overflows to the end, so the last parameter runs to the end of
    // the value. For example, "text/xml; Charset = latin1 ; q=1" gives " Charset = latin1 ", whose
    // key lowers to "charset", so the result is "latin1".
    const std::string_view parameter = contentType.substr(semicolon + 1, next - semicolon - 1);
    const size_t equals = parameter.find('=');
    if (equals != std::string_view::npos &&
        LowerAscii(Trim(parameter.substr(0, equals))) == "charset") {
      std::string_view value = Trim(parameter.substr(equals + 1));
      // Quotes are removed only when both ends have one; a lone '"' is returned as it is.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
      return std::string(value);
    }
    semicolon = next;
  }
  return {};
}

std::string XmlDeclaredEncoding(std::string_view body) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  // A blank must follow "<?xml", which rejects names such as "<?xml-stylesheet". A body with a
  // leading byte order mark fails starts_with and gets no declared encoding.
  if (!body.starts_with("<?xml") || body.size() < 6 || !blank(body[5])) return {};
  const size_t end = body.find("?>");
  if (end == std::string_view::npos) return {};
  const std::string_view declaration = body.substr(5, end - 5);
  for (size_t at = declaration.find("encoding"); at != std::string_view::npos;
       at = declaration.find("encoding", at + 1)) {
    // A match needs a blank before it, so a longer word ending in "encoding" is skipped.
    if (at == 0 || !blank(declaration[at - 1])) continue;
    std::string_view rest = declaration.substr(at + 8);
    while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
    if (rest.empty() || rest.front() != '=') continue;
    rest.remove_prefix(1);
    while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
    // An unquoted value ends the search with no encoding rather than trying later matches.
    if (rest.empty() || (rest.front() != '"' && rest.front() != '\'')) return {};
    // The closing quote must be the same character as the opening one, so encoding='ISO-8859-1'
    // gives ISO-8859-1.
    const size_t close = rest.find(rest.front(), 1);
    if (close == std::string_view::npos) return {};
    return std::string(rest.substr(1, close - 1));
  }
  return {};
}

std::string DecodeBodyText(std::string_view body, std::string_view contentType) {
  std::string charset = CharsetOf(contentType);
  if (charset.empty()) {
    charset = XmlDeclaredEncoding(body);
    // The declaration was read as single bytes, so the text can't be in a 16- or 32-bit form.
    const std::string declared = LowerAscii(charset);
    if (declared.starts_with("utf-16") || declared.starts_with("utf-32") ||
        declared.starts_with("ucs-")) {
      charset.clear();
    }
  }
  const std::string lower = LowerAscii(charset);
  if (lower.empty() || lower == "utf-8" || lower == "utf8") return ToValidUtf8(body);
  if (IsUtf16(lower)) return Utf16BodyToUtf8(body, lower);
  // The name is passed in its original case, so an unknown-charset error shows the spelling that
  // was received.
  return CharsetToUtf8(body, charset);
}

}  // namespace linkdesk
