/*
 * Returns a query that captures only the parent and builds a fresh modal QInputDialog on each
 * call, so the dialog lives exactly as long as the call.
 */
#include "effects/ui/PresetNameDialog.h"

#include <QInputDialog>

namespace linkdesk {

TPresetNameQuery AskPresetName(QWidget* parent) {
  return [parent](const std::string& caption, const std::string& prompt,
                  const std::string& value) -> std::optional<std::string> {
    QInputDialog dialog(parent);
    dialog.setObjectName("PresetNameDialog");
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextValue(QString::fromStdString(value));
    // Cancel, Escape and the close box give nullopt; an accepted empty text comes back as an empty
    // string.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
  };
}

}  // namespace linkdesk
