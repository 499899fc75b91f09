#pragma once
// TPluginFoldersFrm: the plug-in folders dialog ("Plugin Location"). It shows the Winamp DSP
// plug-in folder (fixed) and lets the user type or pick the VST folder; "open folder" opens
// either one in the desktop's file manager, offering to create a missing VST folder. OK stores
// the VST folder in the system configuration (one trimmed line ending in "/"), Cancel nothing.
//
// UI thread only. Created for one use and released afterwards. Needs InitPlugins.

#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;

namespace linkdesk {

// Asks the user for a folder, starting in start; an empty text when the user cancelled.
using TFolderChooser = std::function<QString(QWidget* parent, const QString& start)>;

// The desktop's folder picker, file-system folders only.
QString ChooseExistingFolder(QWidget* parent, const QString& start);

class TPluginFoldersFrm : public QDialog {
  Q_OBJECT

 public:
  explicit TPluginFoldersFrm(QWidget* parent = nullptr);

  TFolderChooser ChooseFolder = ChooseExistingFolder;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void Button2Click();
  void Button3Click();

  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Label27 = nullptr;
  QPushButton* Label2 = nullptr;
};

}  // namespace linkdesk
