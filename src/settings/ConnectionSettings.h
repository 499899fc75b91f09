#pragma once
// The process-wide connection settings.

#include <memory>

#include "settings/TSettings.h"

namespace linkdesk {

// The one TSettings of the program. Shared, so that a request still running when the program
// shuts down keeps the object alive instead of reading a freed one.
extern std::shared_ptr<TSettings> ConnectionSettings;

// Creates the empty settings (module start-up, after the shared configuration).
void InitConnectionSettings();

// Releases them without saving (module shut-down).
void DoneConnectionSettings();

}  // namespace linkdesk
