#include "vsthost/PluginModule.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace linkdesk::vsthost {
namespace {

using EntryPoint = AEffect* (*)(audioMasterCallback);

// "main" is the older entry name; a library that has none may still find one in a library it
// depends on, so take it only when it belongs to the file itself.
EntryPoint FindEntryPoint(void* library) {
  if (void* entry = dlsym(library, "VSTPluginMain")) return reinterpret_cast<EntryPoint>(entry);
  void* entry = dlsym(library, "main");
  if (entry == nullptr) return nullptr;
  link_map* map = nullptr;
  Dl_info where{};
  if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || dladdr(entry, &where) == 0) return nullptr;
  if (where.dli_fname == nullptr || std::strcmp(where.dli_fname, map->l_name) != 0) return nullptr;
  return reinterpret_cast<EntryPoint>(entry);
}

// The loader maps a library's segments as its headers describe them; a file cut short (an
// interrupted copy) makes it crash with a bus error instead of failing. Such a file is no plug-in.
bool IsCompleteLibrary(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const auto size = static_cast<uint64_t>(file.tellg());
  ElfW(Ehdr) header{};
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(&header), sizeof header)) return false;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_phentsize != sizeof(ElfW(Phdr)) ||
      header.e_phoff + uint64_t{header.e_phnum} * sizeof(ElfW(Phdr)) > size)
    return false;
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  file.seekg(static_cast<std::streamoff>(header.e_phoff));
  if (!file.read(reinterpret_cast<char*>(segments.data()),
                 static_cast<std::streamsize>(segments.size() * sizeof(ElfW(Phdr)))))
    return false;
  for (const ElfW(Phdr) & segment : segments) {
    if (segment.p_type == PT_LOAD && segment.p_offset + segment.p_filesz > size) return false;
  }
  return true;
}

std::string ExceptionText(std::exception_ptr raised) {
  try {
    std::rethrow_exception(raised);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

// Under AddressSanitizer a plug-in's code stays mapped after it is closed, so that leaks of its own
// keep the plug-in's name and can be told apart from ours.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kPluginOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
#else
constexpr int kPluginOpenFlags = RTLD_NOW | RTLD_LOCAL;
#endif

std::unique_ptr<TPluginModule> TPluginModule::Open(const std::string& path, THostContext& context) {
  if (!IsCompleteLibrary(path)) return nullptr;
  void* library = dlopen(path.c_str(), kPluginOpenFlags);
  if (library == nullptr) return nullptr;
  EntryPoint entry = FindEntryPoint(library);
  if (entry == nullptr) {
    dlclose(library);
    return nullptr;
  }
  AEffect* effect = nullptr;
  try {
    TLoadingScope scope(&context);
    effect = entry(HostCallback);
    if (effect != nullptr && effect->magic == kEffectMagic) {
      BindHostContext(effect, &context);
      effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    }
  } catch (...) {
    // The library stays loaded: code of it may still be referenced by what it left behind.
    throw std::runtime_error(ExceptionText(std::current_exception()));
  }
  if (effect == nullptr || effect->magic != kEffectMagic) {
    dlclose(library);
    return nullptr;
  }
  return std::unique_ptr<TPluginModule>(new TPluginModule(library, effect));
}

TPluginModule::~TPluginModule() {
  try {
    Dispatch(effClose);
  } catch (...) {
    // A plug-in that raises while closing is left as it is; it is unloaded all the same.
  }
  if (!keepLibraryLoaded_) dlclose(library_);
}

VstIntPtr TPluginModule::Dispatch(int opcode, int index, VstIntPtr value, void* ptr, float opt) {
  return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

std::string TPluginModule::ReadText(int opcode, int index) {
  // Plug-ins often write past the short limits of the interface: give them room.
  char buffer[512] = {};
  Dispatch(opcode, index, 0, buffer);
  buffer[sizeof buffer - 1] = '\0';
  return buffer;
}

bool TPluginModule::EditorRect(int32_t& width, int32_t& height) {
  ERect* rect = nullptr;
  Dispatch(effEditGetRect, 0, 0, &rect);
  if (rect == nullptr) return false;
  width = rect->right - rect->left;
  height = rect->bottom - rect->top;
  return true;
}

TPluginDescription TPluginModule::Describe(bool askEditorRect) {
  TPluginDescription description;
  description.UniqueId = effect_->uniqueID;
  description.Version = effect_->version;
  description.NumInputs = effect_->numInputs;
  description.NumOutputs = effect_->numOutputs;
  description.NumParams = effect_->numParams;
  description.HasEditor = (effect_->flags & effFlagsHasEditor) != 0;
  if (description.HasEditor && askEditorRect)
    EditorRect(description.EditorWidth, description.EditorHeight);
  description.EffectName = ReadText(effGetEffectName);
  description.VendorName = ReadText(effGetVendorString);
  description.ProductName = ReadText(effGetProductString);
  return description;
}

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && display[0] != '\0';
}

}  // namespace linkdesk::vsthost
