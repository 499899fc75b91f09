// TrustedTestAuthority on Windows: the authority joins the machine's root store for the test's
// time. The user's root store is not used, since adding to it asks the user in a dialog.

#include "support/TrustedTestAuthority.h"

#include <windows.h>
#include <wincrypt.h>

#include <memory>

#include "settings/FileIo.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk::test {
namespace {

struct TStoreClose {
  void operator()(HCERTSTORE store) const { CertCloseStore(store, 0); }
};
struct TChainFree {
  void operator()(PCCERT_CHAIN_CONTEXT chain) const { CertFreeCertificateChain(chain); }
};

std::string LastError(const std::string& what) {
  return what + ": " + WindowsErrorText(GetLastError());
}

// The DER bytes of the PEM certificate in file; empty when there is none.
std::string CertificateBytes(const std::string& file) {
  const std::string pem = ReadWholeFile(file);
  DWORD size = 0;
  if (!CryptStringToBinaryA(pem.data(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                            nullptr, &size, nullptr, nullptr)) {
    return {};
  }
  std::string der(size, '\0');
  if (!CryptStringToBinaryA(pem.data(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                            reinterpret_cast<BYTE*>(der.data()), &size, nullptr, nullptr)) {
    return {};
  }
  return der;
}

// Whether the system's certificate chains now end in certificate as a trusted root.
bool TrustedBySystem(PCCERT_CONTEXT certificate) {
  CERT_CHAIN_PARA para{};
  para.cbSize = sizeof para;
  PCCERT_CHAIN_CONTEXT built = nullptr;
  if (!CertGetCertificateChain(nullptr, certificate, nullptr, nullptr, &para, 0, nullptr,
                               &built)) {
    return false;
  }
  const std::unique_ptr<const CERT_CHAIN_CONTEXT, TChainFree> chain(built);
  return !(chain->TrustStatus.dwErrorStatus &
           (CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_IS_PARTIAL_CHAIN));
}

}  // namespace

TrustedTestAuthority::TrustedTestAuthority(const std::string& caFile) {
  std::string der = CertificateBytes(caFile);
  if (der.empty()) {
    whyNot_ = LastError("Cannot read the certificate in " + caFile);
    return;
  }
  const std::unique_ptr<void, TStoreClose> roots(CertOpenStore(
      CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root"));
  PCCERT_CONTEXT added = nullptr;
  if (!roots || !CertAddEncodedCertificateToStore(roots.get(), X509_ASN_ENCODING,
                                                  reinterpret_cast<BYTE*>(der.data()),
                                                  static_cast<DWORD>(der.size()),
                                                  CERT_STORE_ADD_REPLACE_EXISTING, &added)) {
    whyNot_ = LastError("Cannot add the test authority to the machine's root store "
                        "(administrator rights needed)");
    return;
  }
  added_ = const_cast<CERT_CONTEXT*>(added);
  if (!TrustedBySystem(added)) {
    whyNot_ = "The system's certificate chains don't take the test authority from the machine's "
              "root store (Wine's take only the host's authorities)";
  }
}

TrustedTestAuthority::~TrustedTestAuthority() {
  // Deleting frees the context as well.
  if (added_) CertDeleteCertificateFromStore(static_cast<PCCERT_CONTEXT>(added_));
}

}  // namespace linkdesk::test
