#pragma once
// The reading half of the settings text format.

#include <string_view>

#include "settings/Persistent.h"
#include "settings/SettingsTextTree.h"

namespace linkdesk {

// Parses bytes completely (see ParseSettingsText), then applies them to component: the header's
// object name becomes Name, and every property is applied through the component's property
// description. Properties the component doesn't have and values that don't fit are skipped;
// properties the text doesn't mention keep their values. Raises EParserError before anything is
// applied when the text is not valid.
void ReadComponentText(TComponent& component, std::string_view bytes);

// Applies parsed properties to object with the rules above.
void ApplyTextProperties(TPersistent& object, const std::vector<TextProperty>& properties);

}  // namespace linkdesk
