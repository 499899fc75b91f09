#include "effects/ui/PresetButton.h"

#include <QGuiApplication>
#include <QStyle>

namespace linkdesk {

TPresetButton::TPresetButton(QWidget* parent)
    : QPushButton("Preset", parent), pmPreset(new QMenu(this)), FPopup(*pmPreset) {
  setObjectName("btPreset");
  pmPreset->setObjectName("pmPreset");
  setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  // The arrow goes on the right of the text; the menu, a child, keeps the program's direction, so
  // that its submenus open to the right in a left-to-right language.
  setLayoutDirection(Qt::RightToLeft);
  pmPreset->setLayoutDirection(QGuiApplication::layoutDirection());
  connect(this, &QPushButton::clicked, this, [this] { btPresetClick(); });
  connect(pmPreset, &QMenu::aboutToHide, this,
          [this] { FReopenGuard.MenuClosed(TMenuReopenGuard::Clock::now()); });
}

void TPresetButton::CreatePresetManager(const std::string& presetFolder,
                                        const std::string& presetExt,
                                        TPresetManager::TLoadPresetHandler onLoadPreset,
                                        std::function<void()> onSave) {
  FPresetManager.reset();
  FPopup.Clear();
  const TPresetSubmenus submenus = FillPresetPopup(FPopup, std::move(onSave));
  FPresetManager = std::make_unique<TPresetManager>(presetFolder, submenus.Load, submenus.Delete,
                                                    std::move(onLoadPreset), presetExt);
  FPresetManager->UpdateMenus();
}

void TPresetButton::ReleasePresetManager() { FPresetManager.reset(); }

void TPresetButton::btPresetClick() {
  if (!FReopenGuard.MayOpen(TMenuReopenGuard::Clock::now())) return;
  pmPreset->popup(mapToGlobal(QPoint(0, height())));
}

}  // namespace linkdesk
