/*
 * Loads the VST library by path with dlopen and binds its eight entry points by name, keeping one
 * shared copy for the whole test process. The other functions are test helpers: converting a UTF-8
 * path to UTF-16, locating the probe cache file and reading its probe count, and finding this
 * process's children by program name through /proc.
 */
#include "VstLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace linkdesk::test {
namespace {

// Throws with the export's name when dlsym finds nothing, so a library missing an entry point
// fails at load time instead of at its first call.
template <typename Function>
Function* Bind(void* Library, const char* Name) {
  void* symbol = dlsym(Library, Name);
  if (symbol == nullptr) throw std::runtime_error(std::string("missing export ") + Name);
  return reinterpret_cast<Function*>(symbol);
}

}  // namespace

TVstLibrary LoadVstLibrary(const std::string& Path) {
  // RTLD_NOW resolves every symbol at once, and RTLD_LOCAL keeps each copy's symbols apart from
  // other copies loaded from other paths.
  void* library = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) throw std::runtime_error(dlerror());
  return TVstLibrary{
      Bind<BassVstChannelSetDSPFn>(library, "BASS_VST_ChannelSetDSP"),
      Bind<BassVstChannelRemoveDSPFn>(library, "BASS_VST_ChannelRemoveDSP"),
      Bind<BassVstEmbedEditorFn>(library, "BASS_VST_EmbedEditor"),
      Bind<BassVstGetInfoFn>(library, "BASS_VST_GetInfo"),
      Bind<BassVstGetParamFn>(library, "BASS_VST_GetParam"),
      Bind<BassVstSetParamFn>(library, "BASS_VST_SetParam"),
      Bind<BassVstGetParamCountFn>(library, "BASS_VST_GetParamCount"),
      Bind<BassVstGetParamInfoFn>(library, "BASS_VST_GetParamInfo"),
  };
}

const TVstLibrary& VstLibrary() {
  // A function-local static, so the library is loaded on the first call only.
  static const TVstLibrary library = LoadVstLibrary(LINKDESK_BASS_VST_BUILT);
  return library;
}

std::u16string WidePath(const std::string& Utf8) {
  std::u16string wide;
  for (size_t i = 0; i < Utf8.size();) {
    const auto lead = static_cast<unsigned char>(Utf8[i]);
    // The lead byte gives the sequence length, for example 0xC3 gives 2.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // For "é" (C3 A9): 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length; ++k) code = (code << 6) | (Utf8[i + k] & 0x3F);
    i += length;
    // Splits into a surrogate pair: U+1F600 gives 0xF600, so 0xD83D and 0xDE00.
    if (code >= 0x10000) {
      wide += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      wide += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      wide += static_cast<char16_t>(code);
    }
  }
  return wide;
}

std::string ProbeCacheFile(const std::string& CacheHome) {
  return CacheHome + "/Quillmark/Linkdesk/vst-probes.txt";
}

uint64_t ProbeCount(const std::string& CacheHome) {
  std::ifstream cache(ProbeCacheFile(CacheHome));
  std::string line;
  while (std::getline(cache, line)) {
    // Skips the seven-character "probes\t" prefix; with no such line or no file, the count is 0.
    if (line.rfind("probes\t", 0) == 0) return std::stoull(line.substr(7));
  }
  return 0;
}

std::vector<pid_t> ChildProcessesNamed(const std::string& Name) {
  std::vector<pid_t> children;
  for (const std::filesystem::directory_entry& process :
       std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(process.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "<pid> (<program>) <state> <parent> ...": the program's name may hold blanks.
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    // Only direct children match; std::stoi reads the leading pid.
    if (parent == getpid() && line.substr(open + 1, close - open - 1) == Name)
      children.push_back(std::stoi(line));
  }
  return children;
}

}  // namespace linkdesk::test
