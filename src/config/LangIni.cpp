/*
 * Parses a language file into sections, each holding its entries in file order and a case-folded
 * copy of every key. Lookups fold the asked names the same way before comparing. The constructor
 * and FromBytes both decode the bytes and hand the text to Parse, which fills sections_ once;
 * every later call only reads that list.
 */
#include "config/LangIni.h"

#include "settings/FileIo.h"
#include "util/text/NameCompare.h"
#include "util/text/TextCodec.h"
#include "util/text/TextHelpers.h"

namespace linkdesk {
namespace {

std::string_view Trim(std::string_view text) { return TrimBlanksRight(TrimBlanksLeft(text)); }

// The next line of text (without its end), removed from text.
std::string_view TakeLine(std::string_view& text) {
  // A CR directly followed by LF counts as one line end; any other CR or LF ends the line alone,
  // so "a\r\rb" gives "a", "" and "b".
  const size_t end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  if (end == std::string_view::npos) {
    text = {};
  } else {
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crLf ? 2 : 1));
  }
  return line;
}

// An empty list that ReadSection can return by reference for a missing section, since it must not
// return a reference to a temporary.
const std::vector<TLangIni::Entry> kNoEntries;

}  // namespace

TLangIni::TLangIni(const std::string& path) {
  std::string bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const EFileStreamError&) {
    // A language file that cannot be read leaves every caption as it is.
    return;
  }
  Parse(DecodeTextFile(bytes));
}

TLangIni TLangIni::FromBytes(std::string_view bytes) {
  TLangIni ini;
  ini.Parse(DecodeTextFile(bytes));
  return ini;
}

void TLangIni::Parse(std::string_view text) {
  Section* current = nullptr;
  while (!text.empty()) {
    const std::string_view line = Trim(TakeLine(text));
    if (line.empty() || line.front() == ';') continue;
    // A header needs both brackets and at least two characters, so "[]" yields a section with an
    // empty name, while a lone "[" falls through as an entry line.
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      std::string name = CaseFolded(Trim(line.substr(1, line.size() - 2)));
      // A repeated name sets current to null, so the check below drops every line until a header
      // with a new name appears.
      if (FindFolded(name) != nullptr) {
        current = nullptr;
      } else {
        current = &sections_.emplace_back(Section{std::move(name), {}, {}});
      }
      continue;
    }
    if (current == nullptr) continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      current->Entries.push_back({std::string(line), std::nullopt});
    } else {
      // Only the first '=' splits, so "key = a = b" gives key "key" and value "a = b"; the value's
      // trailing blanks were already cut by the line trim.
      current->Entries.push_back({std::string(TrimBlanksRight(line.substr(0, equals))),
                                  std::string(TrimBlanksLeft(line.substr(equals + 1)))});
    }
    // FoldedKeys stays index-aligned with Entries, which FindEntry depends on.
    current->FoldedKeys.push_back(CaseFolded(current->Entries.back().Key));
  }
}

const TLangIni::Section* TLangIni::Find(const std::string& section) const {
  return FindFolded(CaseFolded(section));
}

const TLangIni::Section* TLangIni::FindFolded(const std::string& folded) const {
  for (const Section& candidate : sections_) {
    if (candidate.FoldedName == folded) return &candidate;
  }
  return nullptr;
}

const std::vector<TLangIni::Entry>& TLangIni::ReadSection(const std::string& section) const {
  const Section* found = Find(section);
  return found == nullptr ? kNoEntries : found->Entries;
}

const TLangIni::Entry* TLangIni::FindEntry(const std::string& section,
                                           const std::string& key) const {
  const Section* found = Find(section);
  if (found == nullptr) return nullptr;
  const std::string folded = CaseFolded(key);
  for (size_t i = 0; i < found->Entries.size(); ++i) {
    if (found->FoldedKeys[i] == folded) return &found->Entries[i];
  }
  return nullptr;
}

std::string TLangIni::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  const Entry* entry = FindEntry(section, key);
  // An entry from a line without '=' has no Value, so it yields defaultValue just as a missing key
  // does.
  return entry != nullptr && entry->Value ? *entry->Value : defaultValue;
}

}  // namespace linkdesk
