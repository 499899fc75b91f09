#include "settings/platform/linux/KeyFileProtector.h"

#include <fcntl.h>
#include <pwd.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "settings/FileIo.h"
#include "settings/platform/linux/PosixFile.h"
#include "util/SpecialFolders.h"

namespace linkdesk {
namespace {

constexpr unsigned char kVersion = 1;
constexpr std::string_view kDerivationContext = "Linkdesk password key v1\n";

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Wipes the key material when it goes out of scope.
struct SecretKey {
  Key Bytes{};
  ~SecretKey() { sodium_memzero(Bytes.data(), Bytes.size()); }
};

[[noreturn]] void Fail(const std::string& what, const std::string& path, int errorNumber) {
  std::string message = what;
  message += " \"";
  message += path;
  message += "\"";
  if (errorNumber != 0) {
    message += ": ";
    message += std::strerror(errorNumber);
  }
  throw EProtectionError(message);
}

void InitSodium() {
  if (sodium_init() < 0) throw EProtectionError("The cryptography library could not start");
}

// The name of the user this program runs as, for the commands that repair a key file.
std::string CurrentUserName() {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr) {
    return entry.pw_name;
  }
  return std::to_string(::geteuid());
}

// A key file must be this user's own and readable by nobody else, as ssh demands of its keys.
// Our own file that others may read is made private; anything else is refused with the fix.
void CheckPrivate(int fd, const struct stat& status, const std::string& path) {
  const std::string quoted = "\"" + path + "\"";
  if (status.st_uid != ::geteuid()) {
    throw EProtectionError("The key file " + quoted +
                           " belongs to another user. Make it this user's and private: chown " +
                           CurrentUserName() + " " + quoted + " && chmod 600 " + quoted);
  }
  if ((status.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0) {
    throw EProtectionError("The key file " + quoted +
                           " can be read by other users. Make it private: chmod 600 " + quoted);
  }
}

// Reads the key; false when the file does not exist. A file that is not private (see
// CheckPrivate) or has the wrong size is refused.
bool ReadKey(const std::string& path, Key& key) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (file.Get() < 0) {
    if (errno == ENOENT) return false;
    Fail("Cannot open the key file", path, errno);
  }
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) Fail("Cannot read the key file", path, errno);
  if (!S_ISREG(status.st_mode) || status.st_size != static_cast<off_t>(key.size())) {
    Fail("The key file is not valid", path, 0);
  }
  CheckPrivate(file.Get(), status, path);
  size_t done = 0;
  while (done < key.size()) {
    const ssize_t got = ::read(file.Get(), key.data() + done, key.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) Fail("Cannot read the key file", path, got < 0 ? errno : 0);
    done += static_cast<size_t>(got);
  }
  return true;
}

// Creates every missing folder of path's parent with mode 0700 and makes the parent itself 0700.
void MakePrivateFolder(const std::string& keyFile) {
  const size_t last = keyFile.rfind('/');
  if (last == std::string::npos || last == 0) return;
  const std::string folder = keyFile.substr(0, last);
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      Fail("Cannot create the folder", part, errno);
    }
    if (slash == std::string::npos) break;
  }
  if (::chmod(folder.c_str(), 0700) != 0) Fail("Cannot protect the folder", folder, errno);
}

// Writes a new random key to a private temporary file and links it to path, which fails if
// another program created the key first; that key is then used.
void CreateKey(const std::string& path, Key& key) {
  MakePrivateFolder(path);
  randombytes_buf(key.data(), key.size());
  std::string tempPath;
  FileDescriptor file(CreateTempFileBeside(path, 0600, tempPath));
  if (file.Get() < 0) Fail("Cannot create the key file", path, errno);
  int error =
      WriteAll(file.Get(), std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
  if (error == 0 && (::fsync(file.Get()) != 0 || file.Close() != 0)) error = errno;
  if (error == 0 && ::link(tempPath.c_str(), path.c_str()) != 0 && errno != EEXIST) error = errno;
  ::unlink(tempPath.c_str());
  if (error != 0) Fail("Cannot create the key file", path, error);
  if (!ReadKey(path, key)) Fail("Cannot read the key file", path, ENOENT);
}

std::string MachineId(const std::string& path) {
  // Without a machine id the key file alone protects the password.
  try {
    std::string id = ReadWholeFile(path);
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' '))
      id.pop_back();
    return id;
  } catch (const EFileStreamError&) {
    return {};
  }
}

// The secretbox key: the per-user key file's bytes as the key of a hash over the machine id.
void DeriveKey(const Key& fileKey, const std::string& machineId, SecretKey& derived) {
  std::string input(kDerivationContext);
  input += machineId;
  crypto_generichash(derived.Bytes.data(), derived.Bytes.size(),
                     reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                     fileKey.data(), fileKey.size());
}

}  // namespace

KeyFileProtector::KeyFileProtector(std::string keyFile, std::string machineIdFile)
    : keyFile_(std::move(keyFile)), machineIdFile_(std::move(machineIdFile)) {}

std::string KeyFileProtector::DefaultKeyFile() {
  const std::string folder = GetSpecialFolder(CSIDL_APPDATA);
  if (folder.empty()) return {};
  return folder + "Quillmark/Linkdesk/protect.key";
}

std::string KeyFileProtector::Protect(const std::string& plain) const {
  InitSodium();
  if (keyFile_.empty()) throw EProtectionError("No folder for the password key is known");
  SecretKey fileKey;
  if (!ReadKey(keyFile_, fileKey.Bytes)) CreateKey(keyFile_, fileKey.Bytes);
  SecretKey key;
  DeriveKey(fileKey.Bytes, MachineId(machineIdFile_), key);

  std::vector<unsigned char> blob(1 + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                  plain.size());
  blob[0] = kVersion;
  unsigned char* nonce = blob.data() + 1;
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                        key.Bytes.data());
  std::string text(sodium_base64_ENCODED_LEN(blob.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), blob.data(), blob.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::optional<std::string> KeyFileProtector::Unprotect(const std::string& stored) const {
  InitSodium();
  SecretKey fileKey;
  if (keyFile_.empty() || !ReadKey(keyFile_, fileKey.Bytes)) return std::nullopt;
  std::vector<unsigned char> blob(stored.size());
  size_t length = 0;
  if (sodium_base642bin(blob.data(), blob.size(), stored.data(), stored.size(), nullptr, &length,
                        nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length < 1 + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES || blob[0] != kVersion) {
    return std::nullopt;
  }
  SecretKey key;
  DeriveKey(fileKey.Bytes, MachineId(machineIdFile_), key);
  const unsigned char* nonce = blob.data() + 1;
  const unsigned char* cipher = nonce + crypto_secretbox_NONCEBYTES;
  const size_t cipherLength = length - 1 - crypto_secretbox_NONCEBYTES;
  std::string plain(cipherLength - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), cipher,
                                 cipherLength, nonce, key.Bytes.data()) != 0) {
    return std::nullopt;
  }
  return plain;
}

std::unique_ptr<PasswordProtector> UserPasswordProtector() {
  return std::make_unique<KeyFileProtector>();
}

}  // namespace linkdesk
