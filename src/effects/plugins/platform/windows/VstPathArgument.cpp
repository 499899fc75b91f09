/*
 * Converts the UTF-8 path to UTF-16 once at construction; Path returns that buffer and Flags marks
 * it as wide.
 */
#include "effects/plugins/VstPathArgument.h"

#include "audio/VstLibraryApi.h"
#include "util/text/TextCodec.h"

namespace linkdesk {

TVstPathArgument::TVstPathArgument(const std::string& path) : wide_(Utf8ToUtf16(path)) {}

const void* TVstPathArgument::Path() const { return wide_.c_str(); }

uint32_t TVstPathArgument::Flags() const { return kVstUnicodePath; }

}  // namespace linkdesk
