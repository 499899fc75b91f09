#pragma once
// The image module: the button pictures of the effects windows by name ("settings", "Plus",
// "minus", "up", "down"), each one of our own SVG icons. The program creates the module right
// after the main window and keeps it to its end; while it exists, dmCommon() returns it, and the
// effects windows created meanwhile show its pictures (without it their buttons show their hints
// as text).
//
// UI thread only (QIcon needs the application). At most one module exists at a time.

#include <QIcon>
#include <QString>
#include <QStringList>

namespace linkdesk {

class TImageList {
 public:
  // The names of the pictures, in collection order.
  QStringList Names() const;
  // The picture of that name; a null icon for a name the list does not hold.
  QIcon Icon(const QString& name) const;
};

class TdmCommon {
 public:
  TdmCommon();
  ~TdmCommon();
  TdmCommon(const TdmCommon&) = delete;
  TdmCommon& operator=(const TdmCommon&) = delete;

  const TImageList icImages{};
};

// The module while it exists, else null.
TdmCommon* dmCommon();

}  // namespace linkdesk
