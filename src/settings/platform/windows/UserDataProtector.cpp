// The password protected with the user-scoped data protection of Windows (CryptProtectData):
// only the same user on the same machine can unprotect it. The stored text is the protected blob
// in base64.
#include "settings/PasswordProtector.h"

#include <windows.h>

#include <wincrypt.h>

#include <vector>

namespace linkdesk {
namespace {

// Frees a blob that the data protection calls allocated, and wipes it first when it held the
// password.
class SystemBlob {
 public:
  SystemBlob() = default;
  ~SystemBlob() {
    if (blob_.pbData == nullptr) return;
    if (secret_) SecureZeroMemory(blob_.pbData, blob_.cbData);
    LocalFree(blob_.pbData);
  }
  SystemBlob(const SystemBlob&) = delete;
  SystemBlob& operator=(const SystemBlob&) = delete;
  explicit SystemBlob(bool secret) : secret_(secret) {}
  DATA_BLOB* Get() { return &blob_; }

 private:
  DATA_BLOB blob_{};
  bool secret_ = false;
};

DATA_BLOB BlobOf(const std::string& bytes) {
  DATA_BLOB blob;
  blob.cbData = static_cast<DWORD>(bytes.size());
  blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
  return blob;
}

std::string ToBase64(const DATA_BLOB& blob) {
  constexpr DWORD kFlags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
  DWORD size = 0;
  CryptBinaryToStringA(blob.pbData, blob.cbData, kFlags, nullptr, &size);
  std::string text(size, '\0');
  if (!CryptBinaryToStringA(blob.pbData, blob.cbData, kFlags, text.data(), &size)) {
    throw EProtectionError("The password could not be encoded");
  }
  text.resize(size);
  return text;
}

// The bytes of base64 text, or nothing when the text is not base64.
std::optional<std::string> FromBase64(const std::string& text) {
  const DWORD length = static_cast<DWORD>(text.size());
  DWORD size = 0;
  if (text.empty() || !CryptStringToBinaryA(text.data(), length, CRYPT_STRING_BASE64, nullptr,
                                            &size, nullptr, nullptr)) {
    return std::nullopt;
  }
  std::string bytes(size, '\0');
  if (!CryptStringToBinaryA(text.data(), length, CRYPT_STRING_BASE64,
                            reinterpret_cast<BYTE*>(bytes.data()), &size, nullptr, nullptr)) {
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

class UserDataProtector : public PasswordProtector {
 public:
  std::string Protect(const std::string& plain) const override {
    DATA_BLOB input = BlobOf(plain);
    SystemBlob output;
    if (!CryptProtectData(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          output.Get())) {
      throw EProtectionError("The password could not be protected (error " +
                             std::to_string(GetLastError()) + ")");
    }
    return ToBase64(*output.Get());
  }

  std::optional<std::string> Unprotect(const std::string& stored) const override {
    const std::optional<std::string> bytes = FromBase64(stored);
    if (!bytes) return std::nullopt;
    DATA_BLOB input = BlobOf(*bytes);
    SystemBlob output(true);
    // Another user's, another machine's or the Linux form, and damaged text, all fail here.
    if (!CryptUnprotectData(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            output.Get())) {
      return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(output.Get()->pbData), output.Get()->cbData);
  }
};

}  // namespace

std::unique_ptr<PasswordProtector> UserPasswordProtector() {
  return std::make_unique<UserDataProtector>();
}

}  // namespace linkdesk
