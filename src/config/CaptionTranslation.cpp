/*
 * Reads a language file's caption data. LangFileName builds the file's path, and TTranslationMap
 * gathers the general translations keyed by case-folded caption. NamedCaptions lists a window's
 * own section in file order, with UnquotedCaption stripping the quoting from component values.
 */
#include "config/CaptionTranslation.h"

#include "util/text/NameCompare.h"

namespace linkdesk {
namespace {

constexpr char kTranslationSection[] = "TranslationStrings";
constexpr char kWindowCaptionKey[] = "@";
// What a component's entry without a value reads as: the translator sees the slip on screen.
constexpr char kStringLoadError[] = "~StringLoadError";

}  // namespace

std::string LangFileName(const std::string& programFolder, const std::string& langDir) {
  // For programFolder "/opt/app/" and langDir "de" the result is "/opt/app/Lang/de/lang.ini".
  return programFolder + "Lang/" + langDir + "/lang.ini";
}

TTranslationMap::TTranslationMap(const TLangIni& ini) {
  for (const TLangIni::Entry& entry : ini.ReadSection(kTranslationSection)) {
    // Always the key's first value, so a key written twice keeps its first translation.
    std::string value = ini.ReadString(kTranslationSection, entry.Key, "");
    // An empty value drops any translation that an earlier entry with the same folded key had set.
    if (value.empty()) {
      translations_.erase(CaseFolded(entry.Key));
    } else {
      translations_[CaseFolded(entry.Key)] = std::move(value);
    }
  }
}

std::optional<std::string> TTranslationMap::Translate(const std::string& caption) const {
  const auto found = translations_.find(CaseFolded(caption));
  if (found == translations_.end()) return std::nullopt;
  return found->second;
}

std::vector<TNamedCaption> NamedCaptions(const TLangIni& ini, const std::string& section) {
  std::vector<TNamedCaption> captions;
  for (const TLangIni::Entry& entry : ini.ReadSection(section)) {
    if (entry.Key == kWindowCaptionKey) {
      captions.push_back({true, entry.Key, ini.FindEntry(section, entry.Key)->Value});
    } else {
      captions.push_back({false, entry.Key,
                          UnquotedCaption(ini.ReadString(section, entry.Key, kStringLoadError))});
    }
  }
  return captions;
}

std::string UnquotedCaption(const std::string& value) {
  // Values shorter than two characters, or not quoted at both ends, come back unchanged; "''"
  // gives an empty caption.
  if (value.size() < 2 || value.front() != '\'' || value.back() != '\'') return value;
  std::string caption;
  const std::string_view inner = std::string_view(value).substr(1, value.size() - 2);
  // Each '' pair is copied once and its second quote skipped: "'it''s'" gives "it's", while a lone
  // quote inside stays.
  for (size_t i = 0; i < inner.size(); ++i) {
    caption.push_back(inner[i]);
    if (inner[i] == '\'' && i + 1 < inner.size() && inner[i + 1] == '\'') ++i;
  }
  return caption;
}

}  // namespace linkdesk
