#pragma once
// The reader of the language files (lang.ini), which the station's translators write with any
// Windows editor:
//
// - The text is UTF-8 or UTF-16 (either byte order) after the matching byte-order mark, otherwise
//   UTF-8 with bytes that are not valid UTF-8 read as Windows-1252. Lines end in CR LF, LF or CR.
// - Every line is trimmed of blanks and control characters. Empty lines, lines starting with ';'
//   and every line before the first section header are ignored.
// - "[name]" starts a section (the name trimmed). A section name seen before starts nothing: its
//   lines are ignored up to the next header of a new section.
// - Any other line is an entry: the text before the first '=' (trailing blanks removed) is the
//   key and the text after it (leading blanks removed) the value; a line without '=' is a key
//   without a value.
// - Section names and keys are matched ignoring letter case (every script). A key written twice
//   is listed twice; its value is the first one's.
//
// Reading never fails: a missing or unreadable file reads as empty. The file is read once, when
// the object is created; nothing is ever written. Not thread-safe: one object belongs to one
// thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linkdesk {

class TLangIni {
 public:
  struct Entry {
    std::string Key;
    std::optional<std::string> Value;  // none for a line without '='
  };

  // Reads the file at path.
  explicit TLangIni(const std::string& path);
  // Reads a file's whole content.
  static TLangIni FromBytes(std::string_view bytes);

  // The entries of the section in file order, repeated keys included; empty for a missing one.
  const std::vector<Entry>& ReadSection(const std::string& section) const;
  // The first entry of key in section, or null.
  const Entry* FindEntry(const std::string& section, const std::string& key) const;
  // The value of the first entry of key in section; defaultValue when the section or the key is
  // missing or the entry has no value.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;

 private:
  struct Section {
    std::string FoldedName;
    std::vector<Entry> Entries;
    std::vector<std::string> FoldedKeys;  // one for each entry, for look-ups
  };

  TLangIni() = default;
  void Parse(std::string_view text);
  const Section* Find(const std::string& section) const;
  const Section* FindFolded(const std::string& foldedSection) const;

  std::vector<Section> sections_;
};

}  // namespace linkdesk
