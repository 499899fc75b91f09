/*
 * Resolves the effects texts through the language file, which is opened anew on each call.
 * TEffectNames instead translates the built-in kinds once, when it is constructed, and then
 * answers from that array.
 */
#include "effects/plugins/LangText.h"

#include "config/CaptionTranslation.h"
#include "config/SharedConfig.h"
#include "config/SystemIni.h"
#include "effects/plugins/PluginSetup.h"

namespace linkdesk {

TLangIni EffectsLangFile() {
  return TLangIni(LangFileName(ProgramFolder, PluginsSystemIni().GetLangDir()));
}

std::string LangText(const std::string& section, const std::string& key,
                     const std::string& english) {
  const std::string value = EffectsLangFile().ReadString(section, key, "");
  // An empty value counts as missing, so a key with no text gives the English.
  return value.empty() ? english : UnquotedCaption(value);
}

TEffectNames::TEffectNames() {
  const TTranslationMap translations(EffectsLangFile());
  for (const TBuiltInKind& kind : BuiltInKinds()) {
    const std::string english(kind.Name);
    // A kind with no translation keeps its English name, so every slot holds a name.
    builtIn_[BuiltInKindIndex(kind.Kind)] = translations.Translate(english).value_or(english);
  }
}

const std::string& TEffectNames::Shown(const TDSPItemC& item) const {
  if (item.T != dspIntegrated) return item.DispName;
  for (const TBuiltInKind& kind : BuiltInKinds()) {
    // Only a name exactly equal to the kind's English name is replaced, so a renamed built-in item
    // shows its own name.
    if (item.DispName == kind.Name) return builtIn_[BuiltInKindIndex(kind.Kind)];
  }
  return item.DispName;
}

}  // namespace linkdesk
