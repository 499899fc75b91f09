#pragma once
// Certificates of a PEM file trusted for https beside the system's store. WinHTTP can only be
// told to trust the system's store or to skip its unknown-authority check, so the exchange skips
// that check and asks this one before any request data leaves: the server's chain must end in a
// root of the system's store or in one of the file's certificates, and be valid for the host
// (names, dates, usage) by the system's own TLS server policy.
//
// Threading: built on the calling thread before the exchange starts; Refusal may then run on
// any thread (WinHTTP's callbacks), any number of times at once. The constructor throws
// THttpError when the file can't be read or holds no certificate.

#include <windows.h>
#include <wincrypt.h>

#include <string>

namespace linkdesk {

class TExtraTrust {
 public:
  explicit TExtraTrust(const std::string& pemFile);
  ~TExtraTrust();
  TExtraTrust(const TExtraTrust&) = delete;
  TExtraTrust& operator=(const TExtraTrust&) = delete;

  // Empty when the server's certificate is trusted for host; otherwise why it is not.
  std::string Refusal(PCCERT_CONTEXT certificate, const std::wstring& host) const;

 private:
  HCERTSTORE FStore;  // the file's certificates
};

}  // namespace linkdesk
