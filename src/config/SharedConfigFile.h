#pragma once
// Reading and saving one of the configuration files shared with the station's other programs
// (system.ini, player.ini), with their backup copy.

#include <string>

#include "settings/Persistent.h"

namespace linkdesk {

// Restores dataFolder + fileName from its ".bak" copy when it is missing or empty, then loads it
// into object. A file that cannot be opened, read or parsed leaves the object as it is, silently;
// any other error is raised.
void ReadSharedConfigFile(TComponent& object, const std::string& dataFolder,
                          const std::string& fileName);

// Writes object to dataFolder + fileName and refreshes the ".bak" copy. A failure is shown as
// "Error saving file (<fileName>): <message>." and never raised.
void SaveSharedConfigFile(TComponent& object, const std::string& dataFolder,
                          const std::string& fileName);

}  // namespace linkdesk
