#pragma once
// A small INI file reader/writer with the semantics of the Windows profile functions, for the
// files the station's Windows programs share with us (uid.ini, setup.ini, windowpos.ini, preset
// files).
//
// - The text is UTF-8 or UTF-16 (either byte order) after the matching byte-order mark, otherwise
//   UTF-8 with bytes that are not valid UTF-8 read as Windows-1252; changes are written in the
//   file's own encoding. Lines end in CR LF, LF or CR.
// - "[" up to the line's last "]" is a section header; a line without "]" is none.
// - Section and key names are compared without regard to ASCII case, the asked names trimmed as
//   the file's are; the first matching section and, inside it, the first matching key win, also
//   when that key's line has no "=" (the default then comes back).
// - Names and values are trimmed of white space; a value enclosed in a pair of matching quotes
//   (' or ") loses them on reading. "key=" reads as an empty value, not as the default.
// - Lines before the first section belong to no section. "[]" is a section with an empty name
//   (the Windows functions give the empty name the lines before the first section instead).
// - Lines starting with ';' are comments. Writing changes only the line of the key (or adds a
//   line), so other sections, keys, comments and blank lines stay exactly as they were.
// - Every change is written through at once, atomically (temporary file in the same folder,
//   flushed, renamed over the file), so a failed write never leaves a truncated file.
//
// The file is read once, when the object is created. A missing file reads as empty. A file that
// exists but cannot be read gives the defaults on reading (as the Windows functions do), and
// every change raises EIniFileError, so its unread content is never overwritten.
//
// Not thread-safe: one object belongs to one thread.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace linkdesk {

// Raised when an INI file cannot be written, or when a name or value would break its syntax.
class EIniFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TIniFile {
 public:
  explicit TIniFile(std::string path);

  const std::string& FileName() const { return path_; }

  // The value of key in section, or defaultValue when the section or the key is missing.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  // The value as a decimal (optionally signed) or hexadecimal ("$1F", "0x1F") 32-bit integer;
  // defaultValue when missing or not such a number.
  int32_t ReadInteger(const std::string& section, const std::string& key,
                      int32_t defaultValue) const;
  // ReadInteger(...) != 0; defaultValue when missing or not a number.
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;

  // Sets the key's value, adding the key (at the end of its section) or the section (at the end
  // of the file) when missing. Raises EIniFileError when the file cannot be written, when a
  // text holds a line break, a key holds '=' or is blank or starts with ';' or '[' (it would
  // read back as a comment or a section), or a section holds ']'.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int32_t value);
  // Writes "1" or "0".
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // Removes every section of that name with all its lines; nothing happens when there is none.
  void EraseSection(const std::string& section);
  // Removes the key's line from the first matching section; nothing happens when it is missing.
  void DeleteKey(const std::string& section, const std::string& key);

 private:
  struct KeyLine {
    size_t index = 0;
    std::string key;                   // as spelled in the file
    std::optional<std::string> value;  // trimmed, quotes kept; none on a line without "="
  };

  // Index of the header line of the first matching section, or npos.
  size_t FindSection(const std::string& section) const;
  // One past the last line of the section whose header is at index.
  size_t SectionEnd(size_t header) const;
  bool FindKey(const std::string& section, const std::string& key, KeyLine& found) const;
  void CheckWritable() const;
  // Writes lines to the file and, only when that worked, makes them the current content.
  void Commit(std::vector<std::string> lines);

  std::string path_;
  std::vector<std::string> lines_;
  enum class Encoding { Plain, Utf8Marked, Utf16Le, Utf16Be };

  std::string lineEnd_ = "\r\n";
  Encoding encoding_ = Encoding::Plain;
  bool unreadable_ = false;
};

}  // namespace linkdesk
