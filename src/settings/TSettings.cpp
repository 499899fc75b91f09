/*
 * Persists the connection settings and the column layout as component text, with the password
 * written only in protected form. Read and Save work under Monitor and collect error text, showing
 * message boxes only after the lock is released. FPassAsRead and the FAsRead snapshot record what
 * was last read or saved. Save uses them to tell typed changes apart from an unreadable file it
 * must not overwrite.
 */
#include "settings/TSettings.h"

#include <optional>
#include <set>

#include "settings/ComponentFile.h"
#include "settings/FileIo.h"
#include "util/MessageBox.h"

namespace linkdesk {
namespace {

constexpr const char* kFileName = "settings.ini";
// The column layout as the property snapshot names it.
constexpr const char* kColumnsProperty = "playlistcols";

void ShowError(const std::string& prefix, const std::string& message) {
  MyMessageBox(prefix + message + ".", "Error", MB_ICONERROR);
}

}  // namespace

void TMyColumn::DescribeProperties(PropertyVisitor& visitor) {
  visitor.Integer("Width", Width);
  visitor.Integer("Pos", Pos);
  visitor.Boolean("Visible", Visible);
}

void TSettings::DescribeProperties(PropertyVisitor& visitor) {
  visitor.String("Server", Server);
  visitor.Boolean("TLS", TLS);
  visitor.Integer("Port", Port);
  visitor.String("User", User);
  visitor.String("Pass", Pass, Stored::No);
  visitor.String("PassProtected", FPassProtected);
  visitor.Collection("PlaylistCols", PlaylistCols);
}

void TSettings::Read(const std::string& dataFolder, const PasswordProtector& protector) {
  const std::string path = dataFolder + kFileName;
  std::string error;
  std::string keyError;
  {
    std::lock_guard lock(Monitor);
    // Whatever a previous read left is cleared first, since loading keeps any value the file
    // doesn't mention.
    FReadFailed = false;
    FUnopenedPassProtected.clear();
    FPassProtected.clear();
    // A missing file is not an error; the settings keep their current values.
    if (LookAt(path, SymlinkRule::Follow) != PathState::Missing) {
      try {
        LoadComponentFromFile(*this, path);
      } catch (const std::exception& e) {
        error = e.what();
        FReadFailed = true;
      }
    }
    if (!FPassProtected.empty()) {
      std::optional<std::string> plain;
      try {
        plain = protector.Unprotect(FPassProtected);
      } catch (const EProtectionError& e) {
        keyError = e.what();
      }
      if (plain) {
        Pass = std::move(*plain);
      } else {
        // A stored password that couldn't be opened is kept to be written back. Pass then holds
        // whatever the file's plain Pass gave.
        FUnopenedPassProtected = FPassProtected;
      }
      FPassProtected.clear();
    }
    FPassAsRead = Pass;
    FAsRead.Take(*this);
  }
  if (!error.empty()) ShowError("Error loading settings: ", error);
  if (!keyError.empty()) ShowError("Error loading settings: ", keyError);
}

void TSettings::Save(const std::string& dataFolder, const PasswordProtector& protector) {
  std::string error;
  {
    std::lock_guard lock(Monitor);
    const bool passwordTyped = Pass != FPassAsRead;
    if (FReadFailed && !passwordTyped) {
      std::set<std::string> changed = FAsRead.Changed(*this);
      changed.erase(kColumnsProperty);
      // Only the column layout changed, or nothing did, so the unreadable file is left as it is.
      if (changed.empty()) return;
    }
    // With an unopened stored password, no typed password and an empty Pass, the old protected
    // form is written back unchanged. Otherwise Pass is protected, or nothing is stored when Pass
    // is empty.
    const bool keepStored = !FUnopenedPassProtected.empty() && !passwordTyped && Pass.empty();
    try {
      FPassProtected = keepStored     ? FUnopenedPassProtected
                       : Pass.empty() ? std::string()
                                      : protector.Protect(Pass);
      SaveComponentToFile(*this, dataFolder + kFileName, kPrivateFileMode);
      FPassProtected.clear();
      if (!keepStored) FUnopenedPassProtected.clear();
      FReadFailed = false;
      FPassAsRead = Pass;
      FAsRead.Take(*this);
    } catch (const std::exception& e) {
      error = e.what();
    }
    // Cleared again for the failure path, so the protected form doesn't outlive the save.
    FPassProtected.clear();
  }
  if (!error.empty()) ShowError("Error saving settings: ", error);
}

}  // namespace linkdesk
