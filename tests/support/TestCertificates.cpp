#include "support/TestCertificates.h"

#include <stdexcept>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace linkdesk::test {
namespace {

void OpenSsl(std::vector<std::string> args) {
  args.insert(args.begin(), "/usr/bin/openssl");
  std::string output;
  if (RunProgram(args, &output) != 0) throw std::runtime_error("openssl failed: " + output);
}

}  // namespace

TestCertificates MakeTestCertificates(const std::string& folder) {
  TestCertificates files{folder + "ca.pem", folder + "server.pem", folder + "server.key"};
  const std::string caKey = folder + "ca.key";
  const std::string request = folder + "server.csr";
  const std::string extensions = folder + "server.ext";
  OpenSsl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
           "-keyout", caKey, "-out", files.CAFile, "-days", "2", "-subj",
           "/CN=Linkdesk Test CA"});
  OpenSsl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
           "-keyout", files.ServerKey, "-out", request, "-subj", "/CN=127.0.0.1"});
  WriteFile(extensions,
            "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
            "basicConstraints=CA:FALSE\n"
            "extendedKeyUsage=serverAuth\n");
  OpenSsl({"x509", "-req", "-in", request, "-CA", files.CAFile, "-CAkey", caKey,
           "-CAcreateserial", "-out", files.ServerCert, "-days", "2", "-extfile", extensions});
  return files;
}

}  // namespace linkdesk::test
