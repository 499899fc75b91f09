/*
 * Reads and edits an INI file as the Windows profile functions read it, keeping the bytes of every
 * line that is not changed. The constructor reads the file once, notes its encoding (UTF-8 with or
 * without mark, or UTF-16 decoded to UTF-8) and its first line-break kind, and splits it into
 * lines_. Reads parse those lines on every call. Each write builds a changed copy, and Commit
 * writes it in the file's encoding, adopting it only after the write succeeds. An unreadable file
 * reads as empty and refuses writes.
 */
#include "config/IniFile.h"

#include <cerrno>
#include <charconv>
#include <optional>

#include "settings/FileIo.h"
#include "util/text/TextCodec.h"

namespace linkdesk {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t npos = std::string::npos;

// What the Windows profile functions take for blanks: white space, and the end-of-file mark
// (Ctrl+Z) some editors leave at the end.
constexpr std::string_view kBlanks = " \t\r\n\v\f\x1a";

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// The section name when line is a section header: "[" up to the line's last "]", as Windows
// reads it; a line without "]" is no header, and text after the "]" is ignored.
std::optional<std::string_view> SectionHeader(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const size_t close = line.rfind(']');
  if (close == npos) return std::nullopt;
  // "[Sec] ; note" gives "Sec", and "[a]b]" gives "a]b", since the last "]" closes the name.
  return Trim(line.substr(1, close - 1));
}

// Key and value of a "key=value" line, or the key alone of a line without "="; comments and
// blank lines give nothing.
std::optional<std::pair<std::string_view, std::optional<std::string_view>>> KeyValue(
    std::string_view line) {
  line = Trim(line);
  // A line starting with "[" is never a key, even when it lacks the "]" that would make it a
  // header.
  if (line.empty() || line.front() == ';' || line.front() == '[') return std::nullopt;
  const size_t equals = line.find('=');
  if (equals == npos) return std::make_pair(line, std::nullopt);
  // Only the first "=" splits: "a = b = c" gives key "a" and value "b = c".
  return std::make_pair(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
}

// A name or value of the file as UTF-8: bytes that are not valid UTF-8 are Windows-1252, as the
// station's Windows programs write them. The lines themselves stay as they are, so a change
// rewrites no other line's bytes.
std::string AsUtf8(std::string_view text) {
  std::string utf8;
  for (const char32_t codePoint : DecodeUtf8OrWindows1252(text)) AppendUtf8(utf8, codePoint);
  return utf8;
}

std::string Utf16Bytes(std::string_view text, bool littleEndian) {
  // The mark comes first, then each UTF-16 unit in the chosen byte order: "A" little-endian gives
  // FF FE 41 00.
  std::string bytes(littleEndian ? "\xFF\xFE" : "\xFE\xFF");
  for (const char16_t unit : Utf8ToUtf16(text)) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += littleEndian ? low : high;
    bytes += littleEndian ? high : low;
  }
  return bytes;
}

std::string_view Unquote(std::string_view value) {
  // Only a matching pair counts: 'x' and "x" lose their quotes, while 'x" stays as it is.
  if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<int32_t> ParseInteger(std::string_view text) {
  bool negative = false;
  // The sign comes before any "$" or "0x" prefix, so "-$1" reads as -1; from_chars takes no sign
  // itself, so "+-5" fails.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    // Hexadecimal covers all 32 bits, as "$FFFFFFFF" is -1 for the station's programs.
    if (magnitude > UINT32_MAX) return std::nullopt;
    const auto bits = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    // The negation wraps in unsigned arithmetic: "-$FFFFFFFF" gives 0 - 0xFFFFFFFF, which is 1.
    return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(bits)) : bits;
  }
  // Decimal allows -2147483648 but not 2147483648, which gives nullopt and so the caller's
  // default.
  if (magnitude > uint64_t{INT32_MAX} + (negative ? 1 : 0)) return std::nullopt;
  const auto value = static_cast<int64_t>(magnitude);
  return static_cast<int32_t>(negative ? -value : value);
}

void CheckText(const std::string& text, std::string_view what) {
  if (text.find_first_of("\r\n") != npos) {
    throw EIniFileError("An INI " + std::string(what) + " cannot hold a line break");
  }
}

void CheckNames(const std::string& section, const std::string& key) {
  CheckText(section, "section name");
  CheckText(key, "key");
  if (section.find(']') != npos) throw EIniFileError("An INI section name cannot hold ']'");
  // A key holding "=" would read back as a shorter key: key "a=b" with value v becomes the line
  // "a=b=v", whose key is "a".
  if (key.find('=') != npos) throw EIniFileError("An INI key cannot hold '='");
  if (Trim(key).empty()) throw EIniFileError("An INI key cannot be empty");
  // Its line would read back as a comment or a section header.
  if (Trim(key).front() == ';' || Trim(key).front() == '[') {
    throw EIniFileError("An INI key cannot start with ';' or '['");
  }
}

// The whole file; nullopt when it exists but cannot be read, "" when it is missing.
std::optional<std::string> ReadIfPresent(const std::string& path) {
  try {
    return ReadWholeFile(path);
  } catch (const EFileIoError& error) {
    // A missing file, or a path through something that is not a folder, reads as empty so the
    // first write creates it; any other error marks the file unreadable.
    if (error.ErrorNumber() == ENOENT || error.ErrorNumber() == ENOTDIR) return std::string();
    return std::nullopt;
  }
}

}  // namespace

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {
  const std::optional<std::string> content = ReadIfPresent(path_);
  // Nothing is parsed, so every read gives its default, and WriteString throws through
  // CheckWritable instead of replacing content it never saw.
  if (!content) {
    unreadable_ = true;
    return;
  }
  std::string_view text = *content;
  std::string decoded;
  if (text.starts_with(kByteOrderMark)) {
    encoding_ = Encoding::Utf8Marked;
    text.remove_prefix(kByteOrderMark.size());
  } else if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    encoding_ = text.front() == '\xFF' ? Encoding::Utf16Le : Encoding::Utf16Be;
    // UTF-16 text is held as UTF-8 lines from here on and turned back into UTF-16 only by Commit.
    decoded = Utf16BytesToUtf8(text.substr(2), encoding_ == Encoding::Utf16Le);
    text = decoded;
  }
  // CR LF, LF and CR alone all end a line, as for Windows; changes are written with the file's
  // first kind.
  const size_t firstBreak = text.find_first_of("\r\n");
  // "a\nb" sets lineEnd_ to "\n"; a file using CR LF, or one without any break, keeps lineEnd_'s
  // initial value.
  if (firstBreak != npos && !text.substr(firstBreak).starts_with("\r\n")) {
    lineEnd_ = text.substr(firstBreak, 1);
  }
  // A final break adds no empty line: "a\r\n" gives one line, and "a\r\n\r\n" gives "a" and "".
  while (!text.empty()) {
    const size_t lineBreak = text.find_first_of("\r\n");
    lines_.emplace_back(text.substr(0, lineBreak));
    if (lineBreak == npos) break;
    text.remove_prefix(text.substr(lineBreak).starts_with("\r\n") ? lineBreak + 2 : lineBreak + 1);
  }
}

size_t TIniFile::FindSection(const std::string& section) const {
  // Windows trims the asked name too, so " Sec " finds the "[Sec]" that writing it gave.
  const std::string wanted = AsUtf8(Trim(section));
  for (size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionHeader(lines_[i]);
    // The first header with the name wins; later sections of the same name are never searched.
    if (name && SameName(AsUtf8(*name), wanted)) return i;
  }
  return npos;
}

size_t TIniFile::SectionEnd(size_t header) const {
  size_t end = header + 1;
  while (end < lines_.size() && !SectionHeader(lines_[end])) ++end;
  return end;
}

bool TIniFile::FindKey(const std::string& section, const std::string& key, KeyLine& found) const {
  const size_t header = FindSection(section);
  if (header == npos) return false;
  const size_t end = SectionEnd(header);
  const std::string wanted = AsUtf8(Trim(key));
  for (size_t i = header + 1; i < end; ++i) {
    const auto pair = KeyValue(lines_[i]);
    if (pair && SameName(AsUtf8(pair->first), wanted)) {
      // The key keeps the line's own spelling, so a write asked for "volume" rewrites "Volume=3"
      // as "Volume=" plus the new value.
      found = {i, std::string(pair->first), std::nullopt};
      if (pair->second) found.value = std::string(*pair->second);
      return true;
    }
  }
  return false;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  KeyLine found;
  // A key line without "=" counts as present but still gives the default.
  if (!FindKey(section, key, found) || !found.value) return defaultValue;
  return AsUtf8(Unquote(*found.value));
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key,
                              int32_t defaultValue) const {
  KeyLine found;
  if (!FindKey(section, key, found) || !found.value) return defaultValue;
  // Text that is not a whole number, such as "12abc" or "1.5", gives the default.
  return ParseInteger(Unquote(*found.value)).value_or(defaultValue);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key,
                        bool defaultValue) const {
  // Any non-zero number reads as true; "yes" is not a number and gives the default.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const std::string& section) const {
  return FindSection(section) != npos;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
  KeyLine found;
  return FindKey(section, key, found);
}

void TIniFile::CheckWritable() const {
  if (unreadable_) {
    throw EIniFileError("Unable to write to \"" + path_ + "\": the file could not be read");
  }
}

void TIniFile::Commit(std::vector<std::string> lines) {
  // The mark is written back only for files that had one, so plain files stay without it.
  std::string content(encoding_ == Encoding::Utf8Marked ? kByteOrderMark : std::string_view());
  for (const std::string& line : lines) {
    content += line;
    content += lineEnd_;
  }
  if (encoding_ == Encoding::Utf16Le || encoding_ == Encoding::Utf16Be) {
    content = Utf16Bytes(content, encoding_ == Encoding::Utf16Le);
  }
  try {
    // When the write throws, lines_ keeps its old content, because the assignment below is never
    // reached.
    WriteFileAtomically(path_, content);
  } catch (const EFileStreamError& error) {
    throw EIniFileError(error.what());
  }
  lines_ = std::move(lines);
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  CheckNames(section, key);
  CheckText(value, "value");
  CheckWritable();
  std::vector<std::string> lines = lines_;
  KeyLine found;
  if (FindKey(section, key, found)) {
    // Rewriting drops the line's indentation, the spacing around "=" and any old quotes, since
    // only the found key and the new value remain.
    lines[found.index] = found.key + "=" + value;
  } else if (const size_t header = FindSection(section); header != npos) {
    // After the section's last non-blank line, so a blank line before the next section stays.
    size_t insertAt = SectionEnd(header);
    while (insertAt > header + 1 && Trim(lines[insertAt - 1]).empty()) --insertAt;
    // With the lines [Sec], a=1, "" and [Next], the new key goes in at the blank line's place,
    // directly after a=1.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                 std::string(Trim(key)) + "=" + value);
  } else {
    lines.push_back("[" + std::string(Trim(section)) + "]");
    lines.push_back(std::string(Trim(key)) + "=" + value);
  }
  Commit(std::move(lines));
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::EraseSection(const std::string& section) {
  if (FindSection(section) == npos) return;
  CheckWritable();
  std::vector<std::string> lines;
  const std::string erased = AsUtf8(Trim(section));
  bool erasing = false;
  for (const std::string& line : lines_) {
    // Every section of that name is removed, not only the first, and lines before the first header
    // are always kept.
    if (const auto name = SectionHeader(line)) erasing = SameName(AsUtf8(*name), erased);
    if (!erasing) lines.push_back(line);
  }
  Commit(std::move(lines));
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
  KeyLine found;
  // Only the first matching key line is removed; a missing key changes nothing and throws nothing,
  // even for an unreadable file.
  if (!FindKey(section, key, found)) return;
  CheckWritable();
  std::vector<std::string> lines = lines_;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(found.index));
  Commit(std::move(lines));
}

}  // namespace linkdesk
