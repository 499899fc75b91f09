#include "api/CertificateFile.h"

#include <fstream>
#include <sstream>

#include "api/HttpExchange.h"
#include "util/Utf8Path.h"

namespace linkdesk {

std::string ReadCertificateFile(const std::string& path) {
  std::ifstream file(Utf8Path(path), std::ios::binary);
  if (!file) throw THttpError("Cannot open the certificate file \"" + path + "\"", TFailure::Other);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace linkdesk
