/*
 * Reads the certificate file whole and turns a file error into a THttpError of kind Other that
 * names the path.
 */
#include "api/CertificateFile.h"

#include "api/HttpExchange.h"
#include "settings/FileIo.h"

namespace linkdesk {

std::string ReadCertificateFile(const std::string& path) {
  try {
    return ReadWholeFile(path);
  } catch (const EFileIoError&) {
    throw THttpError("Cannot open the certificate file \"" + path + "\"", TFailure::Other);
  }
}

}  // namespace linkdesk
