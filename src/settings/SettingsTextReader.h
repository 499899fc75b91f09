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

// Applies an already parsed text to component with the rules above.
void ApplyComponentText(TComponent& component, const TextObject& text);

// What an empty collection in the text does: the tolerant reader keeps the items the object has;
// a text that is the whole truth about the object (another program's save, merged into ours)
// empties the collection.
enum class EmptyCollectionRule { KeepItems, ClearItems };

// Applies parsed properties to object with the rules above.
void ApplyTextProperties(TPersistent& object, const std::vector<TextProperty>& properties,
                         EmptyCollectionRule emptyCollections = EmptyCollectionRule::KeepItems);

}  // namespace linkdesk
