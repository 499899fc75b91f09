/*
 * Hands the library the path's own bytes unconverted, with flags 0; wide_ stays empty.
 */
#include "effects/plugins/VstPathArgument.h"

namespace linkdesk {

TVstPathArgument::TVstPathArgument(const std::string& path) : bytes_(path) {}

const void* TVstPathArgument::Path() const { return bytes_.c_str(); }

uint32_t TVstPathArgument::Flags() const { return 0; }

}  // namespace linkdesk
