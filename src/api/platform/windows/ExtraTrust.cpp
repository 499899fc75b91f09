#include "api/platform/windows/ExtraTrust.h"

#include <winhttp.h>

#include <memory>
#include <string_view>

#include "api/CertificateFile.h"
#include "api/HttpExchange.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk {
namespace {

// Decodes one PEM block and adds its certificate to store; false with the system's error set
// when that fails.
bool AddPemBlock(HCERTSTORE store, std::string_view block) {
  const auto length = static_cast<DWORD>(block.size());
  DWORD size = 0;
  if (!CryptStringToBinaryA(block.data(), length, CRYPT_STRING_BASE64HEADER, nullptr, &size,
                            nullptr, nullptr)) {
    return false;
  }
  std::string der(size, '\0');
  auto* bytes = reinterpret_cast<BYTE*>(der.data());
  return CryptStringToBinaryA(block.data(), length, CRYPT_STRING_BASE64HEADER, bytes, &size,
                              nullptr, nullptr) &&
         CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, bytes, size,
                                          CERT_STORE_ADD_USE_EXISTING, nullptr);
}

// Adds every certificate block of pem to store and returns how many there were.
int AddPemCertificates(HCERTSTORE store, std::string_view pem, const std::string& path) {
  static constexpr std::string_view kBegin = "-----BEGIN CERTIFICATE-----";
  static constexpr std::string_view kEnd = "-----END CERTIFICATE-----";
  int count = 0;
  for (size_t begin = pem.find(kBegin); begin != std::string_view::npos;
       begin = pem.find(kBegin, begin + kBegin.size())) {
    const size_t end = pem.find(kEnd, begin);
    if (end == std::string_view::npos) break;
    if (!AddPemBlock(store, pem.substr(begin, end + kEnd.size() - begin))) {
      throw THttpError("The certificate file \"" + path +
                           "\" holds a certificate that can't be read: " +
                           WindowsErrorText(GetLastError()),
                       TFailure::Other);
    }
    ++count;
  }
  return count;
}

struct TChainFree {
  void operator()(PCCERT_CHAIN_CONTEXT chain) const { CertFreeCertificateChain(chain); }
};

std::string NotTrusted(unsigned long code) {
  return "The server's certificate is not trusted: " + WindowsErrorText(code);
}

}  // namespace

TExtraTrust::TExtraTrust(const std::string& pemFile)
    : FStore(CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr)) {
  if (!FStore) throw THttpError(WindowsErrorText(GetLastError()), TFailure::Other);
  try {
    if (AddPemCertificates(FStore, ReadCertificateFile(pemFile), pemFile) == 0) {
      throw THttpError("The certificate file \"" + pemFile + "\" holds no certificate",
                       TFailure::Other);
    }
  } catch (...) {
    CertCloseStore(FStore, 0);
    throw;
  }
}

TExtraTrust::~TExtraTrust() { CertCloseStore(FStore, 0); }

std::string TExtraTrust::Refusal(PCCERT_CONTEXT certificate, const std::wstring& host) const {
  char serverAuth[] = szOID_PKIX_KP_SERVER_AUTH;
  LPSTR usages[] = {serverAuth};
  CERT_CHAIN_PARA chainPara{};
  chainPara.cbSize = sizeof chainPara;
  chainPara.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
  chainPara.RequestedUsage.Usage.cUsageIdentifier = 1;
  chainPara.RequestedUsage.Usage.rgpszUsageIdentifier = usages;
  // The file's certificates take part in building the chain; the system's roots stay the
  // system's.
  PCCERT_CHAIN_CONTEXT built = nullptr;
  if (!CertGetCertificateChain(nullptr, certificate, nullptr, FStore, &chainPara, 0, nullptr,
                               &built)) {
    return NotTrusted(GetLastError());
  }
  const std::unique_ptr<const CERT_CHAIN_CONTEXT, TChainFree> chain(built);
  if (chain->cChain == 0 || chain->rgpChain[0]->cElement == 0) {
    return NotTrusted(static_cast<unsigned long>(CERT_E_CHAINING));
  }

  // A root the system doesn't know is accepted only when it is one of the file's; a chain
  // that stops at one of the file's certificates has it for its root.
  const CERT_SIMPLE_CHAIN& simple = *chain->rgpChain[0];
  PCCERT_CONTEXT root = simple.rgpElement[simple.cElement - 1]->pCertContext;
  PCCERT_CONTEXT inFile =
      CertFindCertificateInStore(FStore, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, root, nullptr);
  const bool rootFromFile = inFile != nullptr;
  if (inFile) CertFreeCertificateContext(inFile);
  const DWORD unknownRoot = CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_IS_PARTIAL_CHAIN;
  const DWORD errors = chain->TrustStatus.dwErrorStatus & ~(rootFromFile ? unknownRoot : 0);

  // Names, dates and usage by the system's TLS server policy, which names them best.
  SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
  ssl.cbSize = sizeof ssl;
  ssl.dwAuthType = AUTHTYPE_SERVER;
  ssl.fdwChecks = rootFromFile ? SECURITY_FLAG_IGNORE_UNKNOWN_CA : 0;
  ssl.pwszServerName = const_cast<wchar_t*>(host.c_str());
  CERT_CHAIN_POLICY_PARA policyPara{};
  policyPara.cbSize = sizeof policyPara;
  policyPara.pvExtraPolicyPara = &ssl;
  CERT_CHAIN_POLICY_STATUS status{};
  status.cbSize = sizeof status;
  if (!CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain.get(), &policyPara, &status)) {
    return NotTrusted(GetLastError());
  }
  if (status.dwError != 0) return NotTrusted(status.dwError);
  // The chain's own verdict as well: not every system's policy refuses a chain without a root.
  if (errors & unknownRoot) {
    return "The server's certificate is not trusted: it was issued by an authority neither the "
           "system nor the certificate file knows";
  }
  if (errors != CERT_TRUST_NO_ERROR) return NotTrusted(static_cast<unsigned long>(TRUST_E_FAIL));
  return {};
}

}  // namespace linkdesk
