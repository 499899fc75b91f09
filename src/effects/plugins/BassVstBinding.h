#pragma once
// The run-time binding of the VST library (libbass_vst.so; bass_vst.dll on Windows), which hosts
// VST plug-ins for the effects chain. The program loads it by name when the plug-in lists are built
// and when a chain restarts; until then, and after a failed binding, VST items are neither started
// nor stopped.
//
// Thread: UI thread only; the binding is process-wide and unsynchronised.

#include <string>

#include "audio/VstLibraryApi.h"
#include "util/DynamicLibrary.h"

namespace linkdesk {

inline const std::string kBassVstLibraryName = LibraryFileName("bass_vst");

// The library's eight entry points, resolved by their export names.
struct TBassVstApi {
  BassVstChannelSetDSPFn* ChannelSetDSP = nullptr;
  BassVstChannelRemoveDSPFn* ChannelRemoveDSP = nullptr;
  BassVstEmbedEditorFn* EmbedEditor = nullptr;
  BassVstGetInfoFn* GetInfo = nullptr;
  BassVstGetParamFn* GetParam = nullptr;
  BassVstSetParamFn* SetParam = nullptr;
  BassVstGetParamCountFn* GetParamCount = nullptr;
  BassVstGetParamInfoFn* GetParamInfo = nullptr;
};

// Loads the library from ProgramFolder, else by name from the system's search path, and resolves
// the eight entry points anew; true on success. Every call loads the library again (the loader
// counts the references); only a failed call gives up the binding: a library lacking an entry
// point is unloaded again, and the library stays unbound. Shows no message.
bool LoadBassVST();

// True while the library is bound.
bool BassVSTLoaded();

// The bound entry points. Only valid while BassVSTLoaded().
const TBassVstApi& BassVst();

}  // namespace linkdesk
