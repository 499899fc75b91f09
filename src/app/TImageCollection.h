#pragma once
// The main window's pictures by name. Each picture is one of our own SVG icons; when the desktop
// theme has an icon for the same purpose, the theme's icon is preferred so the tool bar matches
// the desktop.
//
// Threading: UI thread only (QIcon needs the application).

#include <QIcon>
#include <QString>
#include <QStringList>

namespace linkdesk {

// Makes the program's own pictures (":/linkdesk/icons/...") available; repeating it is harmless.
void RegisterAppResources();

class TImageCollection {
 public:
  TImageCollection();

  // The names of the pictures the collection holds, in collection order.
  QStringList Names() const;
  // The picture of that name; a null icon for a name the collection does not hold.
  QIcon Icon(const QString& name) const;
};

}  // namespace linkdesk
