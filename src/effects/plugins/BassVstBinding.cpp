/*
 * Binds the VST library at run time. LoadBassVST fills a module handle and a table of entry
 * points; BassVSTLoaded reports only the handle, and BassVst returns the table.
 */
#include "effects/plugins/BassVstBinding.h"

#include "config/SharedConfig.h"

namespace linkdesk {
namespace {

void* BassVstModule = nullptr;
TBassVstApi BassVstEntries;

void* OpenBassVst() {
  // The copy beside the program wins over one on the search path; an empty ProgramFolder skips it.
  if (!ProgramFolder.empty()) {
    const std::string beside = ProgramFolder + kBassVstLibraryName;
    if (void* module = OpenLibrary(beside)) return module;
  }
  return OpenLibrary(kBassVstLibraryName);
}

template <class Fn>
bool Resolve(void* module, const char* name, Fn*& entry) {
  entry = reinterpret_cast<Fn*>(LibraryEntry(module, name));
  return entry != nullptr;
}

bool ResolveAll(void* module, TBassVstApi& api) {
  // && stops at the first export that is missing, and the later members of api keep their values.
  return Resolve(module, "BASS_VST_ChannelSetDSP", api.ChannelSetDSP) &&
         Resolve(module, "BASS_VST_ChannelRemoveDSP", api.ChannelRemoveDSP) &&
         Resolve(module, "BASS_VST_EmbedEditor", api.EmbedEditor) &&
         Resolve(module, "BASS_VST_GetInfo", api.GetInfo) &&
         Resolve(module, "BASS_VST_GetParam", api.GetParam) &&
         Resolve(module, "BASS_VST_SetParam", api.SetParam) &&
         Resolve(module, "BASS_VST_GetParamCount", api.GetParamCount) &&
         Resolve(module, "BASS_VST_GetParamInfo", api.GetParamInfo);
}

}  // namespace

bool LoadBassVST() {
  BassVstModule = OpenBassVst();
  if (BassVstModule == nullptr) return false;
  // Resolving into a local table means a failed binding leaves BassVstEntries unchanged.
  TBassVstApi api;
  if (!ResolveAll(BassVstModule, api)) {
    CloseLibrary(BassVstModule);
    BassVstModule = nullptr;
    return false;
  }
  BassVstEntries = api;
  return true;
}

bool BassVSTLoaded() { return BassVstModule != nullptr; }

const TBassVstApi& BassVst() { return BassVstEntries; }

}  // namespace linkdesk
