#pragma once
// The effects subsystem set up for one test: a data folder, a program folder with its Plugins/
// folder, a VST folder and a system configuration naming it, handed to InitPlugins; the VST
// library found beside the program is the scripted stand-in (FakeVstLibrary.cpp). At the end both
// plug-in kinds are switched off and the process-wide lists discarded, and ProgramFolder is
// restored.

#include <string>
#include <vector>

#include "config/SystemIni.h"
#include "support/TempDir.h"

namespace linkdesk::test {

// Folders that hold a stand-in VST library named libbass_vst.so.
std::string ScriptedVstLibraryFolder();       // the eight entry points and the test controls
std::string LackingExportVstLibraryFolder();  // one entry point missing

// The test controls of the scripted stand-in.
class FakeVst {
 public:
  FakeVst();
  // The calls since the last take, one line each: "set <channel> <priority> <file>",
  // "remove <channel> <handle>", "setparam <handle> <index> <value>".
  std::string TakeLog() const;
  int LiveInstances() const;
  // Forgets every instance and the log; handles count from 1 again.
  void Reset() const;
  // The instance stops on its own as a crashed plug-in does, with text as its fault.
  void Fail(uint32_t handle, const std::string& text) const;

 private:
  const char* (*takeLog_)() = nullptr;
  int (*liveInstances_)() = nullptr;
  void (*reset_)() = nullptr;
  void (*fail_)(uint32_t, const char*) = nullptr;
};

class EffectsEnvironment {
 public:
  EffectsEnvironment();
  ~EffectsEnvironment();
  EffectsEnvironment(const EffectsEnvironment&) = delete;
  EffectsEnvironment& operator=(const EffectsEnvironment&) = delete;

  TSystemIni& Ini() { return ini_; }
  const FakeVst& Vst() const { return vst_; }
  std::string DataFolder() const { return temp_.File("data/"); }
  std::string PluginsFolder() const { return temp_.File("program/Plugins/"); }
  std::string VstFolder() const { return temp_.File("vst/"); }

  // Makes LoadBassVST find the library in folder.
  void UseVstLibraryIn(const std::string& folder);

  // Writes a scripted plug-in file below the VST folder (subfolders are created).
  void WriteVstPlugin(const std::string& relativePath, const std::string& vendor,
                      const std::string& effect, const std::string& params) const;
  void WriteFaultyVstPlugin(const std::string& relativePath, const std::string& fault) const;
  // Any file below folder (subfolders are created).
  static void WriteAnyFile(const std::string& path, const std::string& content);

 private:
  TempDir temp_;
  TSystemIni ini_;
  std::string savedProgramFolder_;
  FakeVst vst_;
};

}  // namespace linkdesk::test
