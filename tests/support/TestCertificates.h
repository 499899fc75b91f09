#pragma once
// A test certificate authority and a server certificate for 127.0.0.1 and localhost signed by
// it, made with the openssl command in a folder of the caller's.

#include <string>

namespace linkdesk::test {

struct TestCertificates {
  std::string CAFile;      // the authority's certificate (PEM)
  std::string ServerCert;  // the server's certificate (PEM)
  std::string ServerKey;   // the server's private key (PEM)
};

// Writes the files into folder (ending in the path delimiter); throws when openssl fails.
TestCertificates MakeTestCertificates(const std::string& folder);

}  // namespace linkdesk::test
