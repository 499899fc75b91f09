#pragma once
// The effects windows' texts that are no component's caption (tool-tips, message boxes, the
// built-in effects' names) in the station's language, from the language file the captions come
// from (effects/ui/CaptionsProc.h): a key of a window's section (as "btDSPAdd.Hint"), or a text of
// "TranslationStrings".
//
// UI thread only. The file is read on every call. Throws std::logic_error before InitPlugins.

#include <array>
#include <string>

#include "config/LangIni.h"
#include "effects/chain/BuiltInKinds.h"
#include "effects/chain/DSPItem.h"

namespace linkdesk {

// The language file's sections of the effects window, the add dialog and the folders dialog.
inline constexpr char kMicDSPSection[] = "MicDSP.Captions";
inline constexpr char kDSPAddSection[] = "DSPAdd.Captions";
inline constexpr char kPluginFoldersSection[] = "PluginFolders.Captions";

// The current language file: ProgramFolder + "Lang/" + the system configuration's LangDir +
// "/lang.ini".
TLangIni EffectsLangFile();

// The value of key in section, without enclosing single quotes; english when the file, the
// section, the key or its value is missing.
std::string LangText(const std::string& section, const std::string& key,
                     const std::string& english);

// The names the effects lists show, in the station's language, read from the file once.
class TEffectNames {
 public:
  TEffectNames();

  // A built-in item that still has its kind's name shows the name translated through
  // "TranslationStrings"; every other item its DispName.
  const std::string& Shown(const TDSPItemC& item) const;

 private:
  std::array<std::string, kBuiltInKindCount> builtIn_;  // in the order of TIntDSPKind
};

}  // namespace linkdesk
