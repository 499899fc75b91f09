#pragma once
// Protection of the stored password for the current user on this machine: libsodium secretbox
// (XSalsa20-Poly1305) under a key derived from a random per-user key file, readable only by its
// owner, and the machine's id, so a copied settings file opens neither for another user nor on
// another machine. The stored text is base64 of a version byte, the nonce and the ciphertext.

#include <optional>
#include <string>

#include "settings/PasswordProtector.h"

namespace linkdesk {

class KeyFileProtector : public PasswordProtector {
 public:
  // keyFile is created on first use (folder 0700, file 0600, atomically, so two programs
  // starting together agree on one key); machineIdFile names the machine. A key file of this
  // user that others may read is made 0600 when it is used; one of another user is refused.
  explicit KeyFileProtector(std::string keyFile = DefaultKeyFile(),
                            std::string machineIdFile = "/etc/machine-id");

  // $XDG_CONFIG_HOME (else ~/.config) + "Quillmark/Linkdesk/protect.key"; empty when the home
  // folder is unknown.
  static std::string DefaultKeyFile();

  // The protected form of plain. Raises EProtectionError.
  std::string Protect(const std::string& plain) const override;

  // The password behind stored, or nothing when stored is damaged, was made with another key or
  // on another machine, or there is no key file. Raises EProtectionError when the key file is
  // there but can't be used: the password is then unknown only until the file is repaired.
  std::optional<std::string> Unprotect(const std::string& stored) const override;

 private:
  std::string keyFile_;
  std::string machineIdFile_;
};

}  // namespace linkdesk
