/*
 * Holds the shared settings object; Init creates a fresh one, Done drops this reference.
 */
#include "settings/ConnectionSettings.h"

namespace linkdesk {

std::shared_ptr<TSettings> ConnectionSettings;

void InitConnectionSettings() { ConnectionSettings = std::make_shared<TSettings>(); }

void DoneConnectionSettings() { ConnectionSettings.reset(); }

}  // namespace linkdesk
