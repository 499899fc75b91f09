#pragma once
// Protection of the stored password so that only the same user on the same machine can recover
// it. Each operating system's facility is in platform/<system>/: on Linux a per-user key file
// (KeyFileProtector.h), on Windows the user-scoped data protection of the system
// (CryptProtectData).

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace linkdesk {

// Raised when the protection facility cannot be used at all (on Linux: the key file can't be
// made or read, or it is not this user's own and private; the message then names the command
// that repairs it). The message never contains the password or the key.
class EProtectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PasswordProtector {
 public:
  virtual ~PasswordProtector() = default;

  // The protected form of plain, as base64 text. Raises EProtectionError.
  virtual std::string Protect(const std::string& plain) const = 0;

  // The password behind stored, or nothing when stored is damaged or was made by another user,
  // on another machine or by the other operating system's facility. Raises EProtectionError when
  // the facility is there but can't be used: the password is then unknown only until it is
  // repaired.
  virtual std::optional<std::string> Unprotect(const std::string& stored) const = 0;
};

// A protector for the current user with this system's facility.
std::unique_ptr<PasswordProtector> UserPasswordProtector();

}  // namespace linkdesk
