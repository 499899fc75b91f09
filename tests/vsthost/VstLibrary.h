#pragma once
// The VST library as the program sees it: the built libbass_vst.so loaded by path and its eight
// entry points bound by name. Loaded once per test process and never unloaded.

#include <sys/types.h>

#include <string>
#include <vector>

#include "audio/VstLibraryApi.h"

namespace linkdesk::test {

struct TVstLibrary {
  BassVstChannelSetDSPFn* ChannelSetDSP;
  BassVstChannelRemoveDSPFn* ChannelRemoveDSP;
  BassVstEmbedEditorFn* EmbedEditor;
  BassVstGetInfoFn* GetInfo;
  BassVstGetParamFn* GetParam;
  BassVstSetParamFn* SetParam;
  BassVstGetParamCountFn* GetParamCount;
  BassVstGetParamInfoFn* GetParamInfo;
};

const TVstLibrary& VstLibrary();
// A further copy of the library, loaded from path and never unloaded.
TVstLibrary LoadVstLibrary(const std::string& Path);

// Path as the program passes it: UTF-16 with the wide-path flag.
std::u16string WidePath(const std::string& Utf8);

// The probe cache file below CacheHome.
std::string ProbeCacheFile(const std::string& CacheHome);

// The number of files probed so far, read from the probe cache below CacheHome.
uint64_t ProbeCount(const std::string& CacheHome);

// The running child processes of this process whose program is Name ("vst-probe").
std::vector<pid_t> ChildProcessesNamed(const std::string& Name);

}  // namespace linkdesk::test
