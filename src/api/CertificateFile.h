#pragma once
// The extra certificate file of an https exchange, read whole by every system's transport.

#include <string>

namespace linkdesk {

// The file's bytes; throws THttpError (Other) when it can't be opened or read.
std::string ReadCertificateFile(const std::string& path);

}  // namespace linkdesk
