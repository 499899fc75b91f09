#pragma once
// Connection settings: server, credentials and the playlist column layout, stored in
// settings.ini in the data folder.
//
// Threading: Server, TLS, Port, User and Pass are read and written only while Monitor is held
// (request threads while they build a URL, the settings dialog while it reads or writes them).
// Monitor is never held during network activity or while a message box waits. PlaylistCols
// belongs to the UI thread. Read and Save take Monitor themselves.

#include <cstdint>
#include <mutex>
#include <string>

#include "settings/PasswordProtector.h"
#include "settings/Persistent.h"
#include "settings/PropertySnapshot.h"

namespace linkdesk {

class TMyColumn : public TCollectionItem {
 public:
  int32_t Width = 0;
  int32_t Pos = -1;
  bool Visible = false;

  std::string_view ClassName() const override { return "TMyColumn"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

class TMyColumns : public TOwnedCollection<TMyColumn> {};

class TSettings : public TComponent {
 public:
  std::string Server;
  bool TLS = false;
  int32_t Port = 0;
  std::string User;
  std::string Pass;  // plain text in memory only; the file holds PassProtected
  TMyColumns PlaylistCols;

  // The settings lock.
  mutable std::mutex Monitor;

  std::string_view ClassName() const override { return "TSettings"; }
  void DescribeProperties(PropertyVisitor& visitor) override;

  // Fills the settings from dataFolder + "settings.ini" when that file exists (the program
  // passes DataFolder). A file that can't be read or parsed shows "Error loading settings: %s.".
  // A protected password that protector can't open is ignored (a plain Pass of older files is
  // used then) but kept for the next save; a key file that can't be used shows the same message
  // with the command that repairs it.
  void Read(const std::string& dataFolder,
            const PasswordProtector& protector = *UserPasswordProtector());

  // Writes dataFolder + "settings.ini" (0600 when new) with the password protected; a failure
  // shows "Error saving settings: %s." and is not raised. A file that didn't read is replaced
  // only when the connection settings were changed since (the column layout, stored at every
  // close, alone doesn't replace it). A protected password that Read couldn't open is written
  // back as it was unless a new password was typed.
  void Save(const std::string& dataFolder,
            const PasswordProtector& protector = *UserPasswordProtector());

 private:
  std::string FPassProtected;          // set only while a file is read or written
  TPropertySnapshot FAsRead;           // the settings as read or last saved
  bool FReadFailed = false;            // the file is there but didn't read
  std::string FPassAsRead;             // Pass as read or last saved
  std::string FUnopenedPassProtected;  // a stored password that couldn't be opened
};

}  // namespace linkdesk
