#pragma once
// Connection settings: server, credentials and the playlist column layout, stored in
// settings.ini in the data folder.
//
// Threading: Server, TLS, Port, User and Pass are read and written only while Monitor is held
// (request threads while they build a URL, the settings dialog while it reads or writes them).
// Monitor is never held during network activity. PlaylistCols belongs to the UI thread.

#include <cstdint>
#include <mutex>
#include <string>

#include "settings/Persistent.h"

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
};

}  // namespace linkdesk
