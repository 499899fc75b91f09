/*
 * Sets up the effects subsystem for one test and gives the test access to the scripted VST
 * library's controls. FakeVst opens the same library file the program binds and turns its four
 * FakeVst_* exports into function pointers. EffectsEnvironment creates the data, Plugins and VST
 * folders under a temporary directory, names the VST folder in the system configuration, runs
 * InitPlugins and points ProgramFolder at the scripted library. It then clears that library's
 * instances and log. The destructor switches both plug-in kinds off, rebuilds the process-wide
 * lists, and only then puts ProgramFolder back.
 */
#include "EffectsEnvironment.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "config/SharedConfig.h"
#include "effects/chain/PluginLists.h"
#include "effects/plugins/BassVstBinding.h"
#include "effects/plugins/PluginSetup.h"

namespace linkdesk::test {
namespace {

// Resolves one exported control by name and casts it to the function type Fn. It throws instead of
// returning null, so a library built without the control fails the test at construction.
template <class Fn>
Fn* Control(void* module, const char* name) {
  void* entry = dlsym(module, name);
  if (entry == nullptr) throw std::runtime_error(std::string("fake VST library lacks ") + name);
  return reinterpret_cast<Fn*>(entry);
}

}  // namespace

std::string ScriptedVstLibraryFolder() { return LINKDESK_SCRIPTED_VST_DIR "/"; }

std::string LackingExportVstLibraryFolder() { return LINKDESK_LACKING_VST_DIR "/"; }

// Opening the file by the same path returns the object the program already loaded, so the controls
// act on the instances the program created.
FakeVst::FakeVst() {
  // The same file as the program binds, so the same loaded object.
  const std::string path = ScriptedVstLibraryFolder() + kBassVstLibraryName;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) throw std::runtime_error("cannot load " + path);
  takeLog_ = Control<const char*()>(module, "FakeVst_TakeLog");
  liveInstances_ = Control<int()>(module, "FakeVst_LiveInstances");
  reset_ = Control<void()>(module, "FakeVst_Reset");
  fail_ = Control<void(uint32_t, const char*)>(module, "FakeVst_Fail");
}

std::string FakeVst::TakeLog() const { return takeLog_(); }

int FakeVst::LiveInstances() const { return liveInstances_(); }

void FakeVst::Reset() const { reset_(); }

void FakeVst::Fail(uint32_t handle, const std::string& text) const { fail_(handle, text.c_str()); }

// Members are built in declaration order: temp_, then ini_, which needs the temporary paths, then
// savedProgramFolder_, then vst_. So vst_ already holds its pointers when the body calls Reset.
EffectsEnvironment::EffectsEnvironment()
    : ini_(temp_.File("program/"), temp_.Path()), savedProgramFolder_(ProgramFolder) {
  std::filesystem::create_directories(DataFolder());
  std::filesystem::create_directories(PluginsFolder());
  std::filesystem::create_directories(VstFolder());
  // InitPlugins reads the configuration, so the VST folder must be named before the call.
  ini_.VSTFolder = {VstFolder()};
  InitPlugins(ini_, DataFolder(), PluginsFolder(), 0, nullptr);
  UseVstLibraryIn(ScriptedVstLibraryFolder());
  // The library's instances, handle counter and log live for the whole process. Resetting makes
  // handles count from 1 in every test.
  vst_.Reset();
}

// The lists are rebuilt with both kinds switched off so that no plug-in from this test outlives
// it. ProgramFolder is restored last, after those calls.
EffectsEnvironment::~EffectsEnvironment() {
  ini_.AllowVstPlugins = false;
  ini_.AllowWinampPlugins = false;
  UpdateVSTPluginList();
  UpdateDSPPluginList();
  ProgramFolder = savedProgramFolder_;
}

void EffectsEnvironment::UseVstLibraryIn(const std::string& folder) { ProgramFolder = folder; }

// Writes exactly the line format the scripted library parses: the marker line first, then
// key=value lines. params is a space-separated list of values.
void EffectsEnvironment::WriteVstPlugin(const std::string& relativePath, const std::string& vendor,
                                        const std::string& effect,
                                        const std::string& params) const {
  WriteAnyFile(VstFolder() + relativePath, "fake vst plug-in\nvendor=" + vendor +
                                               "\neffect=" + effect + "\nparams=" + params + "\n");
}

// The fault line makes loading throw std::runtime_error with the given text.
void EffectsEnvironment::WriteFaultyVstPlugin(const std::string& relativePath,
                                              const std::string& fault) const {
  WriteAnyFile(VstFolder() + relativePath, "fake vst plug-in\nfault=" + fault + "\n");
}

// Creates any missing parent folders first, so relative paths with subfolders work.
void EffectsEnvironment::WriteAnyFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteFile(path, content);
}

}  // namespace linkdesk::test
