/*
 * Translates the captions of a window's widgets and actions. It collects the window's components
 * depth first, replaces every caption that the language file's translation table knows, then
 * applies the window's own section, whose entries name one component or the window title. Captions
 * are read and written through whichever of five Qt classes a component is, tried in the same
 * order in CaptionOf and SetCaption, so components of any other class are skipped in both passes.
 */
#include "effects/ui/CaptionsProc.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>
#include <optional>
#include <vector>

#include "config/CaptionTranslation.h"
#include "effects/plugins/LangText.h"
#include "util/text/NameCompare.h"

namespace linkdesk {
namespace {

constexpr char kFrameProperty[] = "linkdeskFrame";

// A widget without the property reads as an invalid variant, which converts to false, so only
// widgets explicitly marked true count as frames.
bool IsFrame(const QObject* object) { return object->property(kFrameProperty).toBool(); }

// The window's components in creation order, depth first.
void CollectComponents(const QObject* parent, bool frames, std::vector<QObject*>& components) {
  for (QObject* child : parent->children()) {
    // A menu's own action carries the menu's title, which the menu itself stands for.
    if (const auto* menu = qobject_cast<const QMenu*>(parent); menu && child == menu->menuAction())
      continue;
    components.push_back(child);
    // A frame is listed itself, so its own caption is still translated; only its children are
    // skipped when frames is false.
    if (frames || !IsFrame(child)) CollectComponents(child, frames, components);
  }
}

std::optional<QString> CaptionOf(const QObject* component) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(component)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(component)) return label->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(component)) return group->title();
  if (const auto* menu = qobject_cast<const QMenu*>(component)) return menu->title();
  if (const auto* action = qobject_cast<const QAction*>(component)) return action->text();
  return std::nullopt;
}

void SetCaption(QObject* component, const QString& caption) {
  if (auto* button = qobject_cast<QAbstractButton*>(component)) {
    button->setText(caption);
  } else if (auto* label = qobject_cast<QLabel*>(component)) {
    label->setText(caption);
  } else if (auto* group = qobject_cast<QGroupBox*>(component)) {
    group->setTitle(caption);
  } else if (auto* menu = qobject_cast<QMenu*>(component)) {
    menu->setTitle(caption);
  } else if (auto* action = qobject_cast<QAction*>(component)) {
    action->setText(caption);
  }
}

// With several components of the same name, the first in creation order wins.
QObject* FindComponent(const std::vector<QObject*>& components, const std::string& name) {
  for (QObject* component : components) {
    if (SameTextIgnoringCase(component->objectName().toStdString(), name)) return component;
  }
  return nullptr;
}

}  // namespace

void CaptionsProc(void* window, const std::string& section, int frames) {
  auto* form = static_cast<QWidget*>(window);
  const TLangIni ini = EffectsLangFile();
  std::vector<QObject*> components;
  CollectComponents(form, frames != 0, components);

  const TTranslationMap translations(ini);
  for (QObject* component : components) {
    const std::optional<QString> caption = CaptionOf(component);
    if (!caption) continue;
    if (const auto translated = translations.Translate(caption->toStdString())) {
      SetCaption(component, QString::fromStdString(*translated));
    }
  }

  // Runs after the translation pass, so a section entry overrides a translation of the same
  // caption.
  for (const TNamedCaption& named : NamedCaptions(ini, section)) {
    if (named.WindowCaption) {
      // The "@" entry is ignored for a window placed inside another and for an entry that carries
      // no caption.
      if (form->isWindow() && named.Caption) {
        form->setWindowTitle(QString::fromStdString(*named.Caption));
      }
    } else if (QObject* component = FindComponent(components, named.Name)) {
      if (CaptionOf(component)) SetCaption(component, QString::fromStdString(*named.Caption));
    }
  }
}

}  // namespace linkdesk
