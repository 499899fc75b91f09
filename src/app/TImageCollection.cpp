#include "app/TImageCollection.h"

#include <array>

// The icons live in a static library; its resources must be registered by hand.
static void InitAppResources() { Q_INIT_RESOURCE(app); }

namespace linkdesk {

void RegisterAppResources() { InitAppResources(); }
namespace {

struct TPicture {
  const char* name;       // the name the buttons use
  const char* themeName;  // freedesktop icon name with the same purpose
  const char* resource;   // our own icon
};

// "record broadcast " keeps its trailing blank: the buttons look pictures up by that name.
constexpr std::array<TPicture, 6> kPictures{{
    {"Add File", "list-add", ":/linkdesk/icons/add-file"},
    {"record broadcast ", "media-record", ":/linkdesk/icons/record"},
    {"settings", "preferences-system", ":/linkdesk/icons/settings"},
    {"Delete", "edit-delete", ":/linkdesk/icons/delete"},
    {"insert", "insert-object", ":/linkdesk/icons/insert"},
    {"FX", "audio-card", ":/linkdesk/icons/fx"},
}};

}  // namespace

TImageCollection::TImageCollection() { RegisterAppResources(); }

QStringList TImageCollection::Names() const {
  QStringList names;
  for (const TPicture& picture : kPictures) names.append(QString::fromLatin1(picture.name));
  return names;
}

QIcon TImageCollection::Icon(const QString& name) const {
  for (const TPicture& picture : kPictures) {
    if (name == QLatin1String(picture.name))
      return QIcon::fromTheme(QString::fromLatin1(picture.themeName),
                              QIcon(QString::fromLatin1(picture.resource)));
  }
  return {};
}

}  // namespace linkdesk
