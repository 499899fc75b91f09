#pragma once
// What a language file says about the captions of one window: the general translations of its
// "TranslationStrings" section and the captions that the window's own section gives its
// components by name. The GUI layer applies them (effects/ui/CaptionsProc.h).
//
// Pure functions over a read TLangIni; nothing here throws.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/LangIni.h"

namespace linkdesk {

// The language file of a language folder: programFolder (trailing "/") + "Lang/" + langDir +
// "/lang.ini".
std::string LangFileName(const std::string& programFolder, const std::string& langDir);

// Caption texts and their translations from "TranslationStrings". For each entry in file order
// the key's (first) value sets the translation, an empty or missing value removes it; captions
// are looked up ignoring case.
class TTranslationMap {
 public:
  explicit TTranslationMap(const TLangIni& ini);
  // The translation of caption, unchanged (quotes are kept); none when there is no entry.
  std::optional<std::string> Translate(const std::string& caption) const;

 private:
  std::unordered_map<std::string, std::string> translations_;  // by case-folded caption
};

// One entry of a window's section, in file order.
struct TNamedCaption {
  bool WindowCaption = false;  // the "@" entry: Caption is the window's own caption
  std::string Name;            // the component name otherwise
  // For "@", the value as written, none when it has none (the caption stays). For a component,
  // the value with enclosing single quotes removed ('' inside becoming '), "~StringLoadError"
  // when the entry has no value.
  std::optional<std::string> Caption;
};

std::vector<TNamedCaption> NamedCaptions(const TLangIni& ini, const std::string& section);

// A value of a window's section as a caption: when it is at least two characters long and starts
// and ends with a single quote, those two go and every '' inside becomes one '.
std::string UnquotedCaption(const std::string& value);

}  // namespace linkdesk
