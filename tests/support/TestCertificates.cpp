/*
 * Produces a throwaway certificate chain by running openssl three times. First comes a self-signed
 * P-256 authority, then a server key with a signing request, then the authority signing that
 * request with the extensions from server.ext. Each step reads files the previous one wrote, so
 * the order is fixed; a nonzero exit at any step throws with openssl's output.
 */
#include "support/TestCertificates.h"

#include <stdexcept>

#include "HelperProcess.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace linkdesk::test {
namespace {

// Runs the machine's openssl command; file arguments are helper paths (HelperPath).
void OpenSsl(std::vector<std::string> args) {
  args.insert(args.begin(), "/usr/bin/openssl");
  HelperProcess openssl(args);
  if (ExitCode(openssl.Wait()) != 0)
    throw std::runtime_error("openssl failed: " + openssl.Output());
}

}  // namespace

TestCertificates MakeTestCertificates(const std::string& folder) {
  TestCertificates files{folder + "ca.pem", folder + "server.pem", folder + "server.key"};
  // Paths given to openssl go through HelperPath, while the returned struct keeps the paths as the
  // tests see them.
  const auto helper = [&](const std::string& name) { return HelperPath(folder + name); };
  OpenSsl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
           "-keyout", helper("ca.key"), "-out", helper("ca.pem"), "-days", "2", "-subj",
           "/CN=Linkdesk Test CA"});
  OpenSsl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
           "-keyout", helper("server.key"), "-out", helper("server.csr"), "-subj",
           "/CN=127.0.0.1"});
  WriteFile(folder + "server.ext",
            "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
            "basicConstraints=CA:FALSE\n"
            "extendedKeyUsage=serverAuth\n");
  // -CAcreateserial makes openssl create the authority's serial file, since no earlier step wrote
  // one.
  OpenSsl({"x509", "-req", "-in", helper("server.csr"), "-CA", helper("ca.pem"), "-CAkey",
           helper("ca.key"), "-CAcreateserial", "-out", helper("server.pem"), "-days", "2",
           "-extfile", helper("server.ext")});
  return files;
}

}  // namespace linkdesk::test
