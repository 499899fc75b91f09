// A stand-in for the VST library, built by the tests and loaded in its place. Its "plug-ins" are
// text files whose lines script the behaviour:
//
//   fake vst plug-in      first line; a file without it is no plug-in (handle 0)
//   effect=<name>         effect name of the information record
//   vendor=<name>         vendor name of the information record
//   params=<v0> <v1> ...  the parameters' values when an instance starts
//   fault=<text>          loading throws std::runtime_error(text), as a plug-in fault does
//   helper=<text>         loading throws TVstHelperFailure(text), as a missing probe helper does
//   editor=<w>x<h>        the plug-in has an editor of that size (none without this line)
//
// A parameter's name is "P<index>", its display text the value with three decimals.
//
// Besides the eight entry points it exports controls for the tests (FakeVst_*). Built once more
// with FAKE_VST_LACKS_AN_EXPORT, it lacks BASS_VST_GetParamInfo.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/VstLibraryApi.h"

namespace {

using linkdesk::TBassVstInfo;
using linkdesk::TBassVstParamInfo;

struct Instance {
  std::vector<float> params;
  TBassVstInfo info;
};

// The program's scan calls from threads of its own.
std::mutex stateMutex;
std::map<uint32_t, Instance> instances;
uint32_t lastHandle = 0;
std::string callLog;
std::string takenLog;

std::string PathText(const void* path, uint32_t flags) {
  if ((flags & linkdesk::kVstUnicodePath) == 0) return static_cast<const char*>(path);
  std::string text;
  for (const char16_t* unit = static_cast<const char16_t*>(path); *unit != 0; ++unit) {
    // The tests use ASCII paths; anything else shows as '?'.
    text += *unit < 0x80 ? static_cast<char>(*unit) : '?';
  }
  return text;
}

std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

void CopyName(char (&target)[80], const std::string& name) {
  std::snprintf(target, sizeof target, "%s", name.c_str());
}

void Log(const std::string& line) { callLog += line + "\n"; }

}  // namespace

extern "C" {

uint32_t BASS_VST_ChannelSetDSP(uint32_t channel, const void* path, uint32_t flags,
                                int32_t priority) {
  const std::lock_guard<std::mutex> lock(stateMutex);
  const std::string file = PathText(path, flags);
  Log("set " + std::to_string(channel) + " " + std::to_string(priority) + " " + FileName(file));
  std::ifstream in(file);
  std::string line;
  if (!std::getline(in, line) || line != "fake vst plug-in") return 0;
  Instance instance;
  while (std::getline(in, line)) {
    const std::string key = line.substr(0, line.find('='));
    const std::string value = line.substr(line.find('=') + 1);
    if (key == "fault") throw std::runtime_error(value);
    if (key == "helper") throw linkdesk::TVstHelperFailure(value);
    if (key == "effect") CopyName(instance.info.effectName, value);
    if (key == "vendor") CopyName(instance.info.vendorName, value);
    if (key == "editor") {
      instance.info.hasEditor = 1;
      std::sscanf(value.c_str(), "%ux%u", &instance.info.editorWidth, &instance.info.editorHeight);
    }
    if (key == "params") {
      std::istringstream values(value);
      for (float v = 0; values >> v;) instance.params.push_back(v);
    }
  }
  instance.info.numParams = static_cast<uint32_t>(instance.params.size());
  instances[++lastHandle] = instance;
  return lastHandle;
}

bool BASS_VST_ChannelRemoveDSP(uint32_t channel, uint32_t vst) {
  const std::lock_guard<std::mutex> lock(stateMutex);
  Log("remove " + std::to_string(channel) + " " + std::to_string(vst));
  return instances.erase(vst) == 1;
}

bool BASS_VST_EmbedEditor(uint32_t vst, uintptr_t /*window*/) { return instances.count(vst) == 1; }

bool BASS_VST_GetInfo(uint32_t vst, TBassVstInfo* info) {
  const std::lock_guard<std::mutex> lock(stateMutex);
  const auto it = instances.find(vst);
  if (it == instances.end()) return false;
  *info = it->second.info;
  return true;
}

float BASS_VST_GetParam(uint32_t vst, int32_t index) {
  const std::lock_guard<std::mutex> lock(stateMutex);
  const auto it = instances.find(vst);
  if (it == instances.end() || index < 0 ||
      static_cast<size_t>(index) >= it->second.params.size()) {
    return 0;
  }
  return it->second.params[static_cast<size_t>(index)];
}

bool BASS_VST_SetParam(uint32_t vst, int32_t index, float value) {
  const std::lock_guard<std::mutex> lock(stateMutex);
  char text[64];
  std::snprintf(text, sizeof text, "setparam %u %d %.9g", vst, index, value);
  Log(text);
  const auto it = instances.find(vst);
  if (it == instances.end() || index < 0 ||
      static_cast<size_t>(index) >= it->second.params.size()) {
    return false;
  }
  it->second.params[static_cast<size_t>(index)] = value;
  return true;
}

int32_t BASS_VST_GetParamCount(uint32_t vst) {
  const std::lock_guard<std::mutex> lock(stateMutex);
  const auto it = instances.find(vst);
  return it == instances.end() ? 0 : static_cast<int32_t>(it->second.params.size());
}

#ifndef FAKE_VST_LACKS_AN_EXPORT
bool BASS_VST_GetParamInfo(uint32_t vst, int32_t index, TBassVstParamInfo* info) {
  const std::lock_guard<std::mutex> lock(stateMutex);
  const auto it = instances.find(vst);
  if (it == instances.end() || index < 0 ||
      static_cast<size_t>(index) >= it->second.params.size()) {
    return false;
  }
  std::snprintf(info->name, sizeof info->name, "P%d", index);
  std::snprintf(info->display, sizeof info->display, "%.3f",
                static_cast<double>(it->second.params[static_cast<size_t>(index)]));
  return true;
}
#endif

// Test controls.

// The calls since the last FakeVst_TakeLog, one line each; valid until the next call.
const char* FakeVst_TakeLog() {
  const std::lock_guard<std::mutex> lock(stateMutex);
  takenLog = callLog;
  callLog.clear();
  return takenLog.c_str();
}

// Instances created and not removed.
int FakeVst_LiveInstances() { return static_cast<int>(instances.size()); }

// The instance stops on its own, as a crashed plug-in does: its information says why.
void FakeVst_Fail(uint32_t vst, const char* text) {
  const std::lock_guard<std::mutex> lock(stateMutex);
  const auto it = instances.find(vst);
  if (it != instances.end())
    std::snprintf(it->second.info.faultText, sizeof it->second.info.faultText, "%s", text);
}

// Forgets every instance and the log; handles count from 1 again.
void FakeVst_Reset() {
  const std::lock_guard<std::mutex> lock(stateMutex);
  instances.clear();
  lastHandle = 0;
  callLog.clear();
}

}  // extern "C"
