#include "config/LangIni.h"

#include "effects/NameCompare.h"
#include "settings/FileIo.h"
#include "settings/TextCodec.h"

namespace linkdesk {
namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

// The next line of text (without its end), removed from text.
std::string_view TakeLine(std::string_view& text) {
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
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      std::string name = CaseFolded(Trim(line.substr(1, line.size() - 2)));
      if (Find(name) != nullptr) {
        current = nullptr;
      } else {
        current = &sections_.emplace_back(Section{std::move(name), {}});
      }
      continue;
    }
    if (current == nullptr) continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      current->Entries.push_back({std::string(line), std::nullopt});
    } else {
      current->Entries.push_back({std::string(TrimRight(line.substr(0, equals))),
                                  std::string(TrimLeft(line.substr(equals + 1)))});
    }
  }
}

const TLangIni::Section* TLangIni::Find(const std::string& section) const {
  const std::string folded = CaseFolded(section);
  for (const Section& candidate : sections_) {
    if (candidate.FoldedName == folded) return &candidate;
  }
  return nullptr;
}

bool TLangIni::SectionExists(const std::string& section) const { return Find(section) != nullptr; }

const std::vector<TLangIni::Entry>& TLangIni::ReadSection(const std::string& section) const {
  const Section* found = Find(section);
  return found == nullptr ? kNoEntries : found->Entries;
}

const TLangIni::Entry* TLangIni::FindEntry(const std::string& section,
                                           const std::string& key) const {
  const std::string folded = CaseFolded(key);
  for (const Entry& entry : ReadSection(section)) {
    if (CaseFolded(entry.Key) == folded) return &entry;
  }
  return nullptr;
}

std::string TLangIni::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  const Entry* entry = FindEntry(section, key);
  return entry != nullptr && entry->Value ? *entry->Value : defaultValue;
}

}  // namespace linkdesk
