#pragma once
// A plug-in file's path as the VST library is given it. On Linux a file name is bytes, UTF-8 as
// a rule but not always: the path goes as the name's own bytes, so that a file whose name is not
// UTF-8 is still found. On Windows it goes as UTF-16 with the wide-path flag.
// (platform/<system>/VstPathArgument.cpp)
//
// Thread: any.

#include <cstdint>
#include <string>

namespace linkdesk {

class TVstPathArgument {
 public:
  explicit TVstPathArgument(const std::string& path);

  // For BASS_VST_ChannelSetDSP's path and flags; valid while this object lives.
  const void* Path() const;
  uint32_t Flags() const;

 private:
  std::string bytes_;
  std::u16string wide_;
};

}  // namespace linkdesk
