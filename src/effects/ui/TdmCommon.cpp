#include "effects/ui/TdmCommon.h"

#include <array>
#include <stdexcept>

// The icons live in a static library; its resources must be registered by hand.
static void InitEffectsUiResources() { Q_INIT_RESOURCE(effects_ui); }

namespace linkdesk {
namespace {

struct TPicture {
  const char* name;      // the name the buttons use
  const char* resource;  // our own icon
};

constexpr std::array<TPicture, 5> kPictures{{
    {"settings", ":/linkdesk/effects/settings"},
    {"Plus", ":/linkdesk/effects/plus"},
    {"minus", ":/linkdesk/effects/minus"},
    {"up", ":/linkdesk/effects/up"},
    {"down", ":/linkdesk/effects/down"},
}};

TdmCommon* Module = nullptr;

}  // namespace

QStringList TImageList::Names() const {
  QStringList names;
  for (const TPicture& picture : kPictures) names.append(QString::fromLatin1(picture.name));
  return names;
}

QIcon TImageList::Icon(const QString& name) const {
  for (const TPicture& picture : kPictures) {
    if (name == QLatin1String(picture.name)) return QIcon(QString::fromLatin1(picture.resource));
  }
  return {};
}

TdmCommon::TdmCommon() {
  if (Module != nullptr) throw std::logic_error("the image module exists already");
  InitEffectsUiResources();
  Module = this;
}

TdmCommon::~TdmCommon() { Module = nullptr; }

TdmCommon* dmCommon() { return Module; }

}  // namespace linkdesk
