/*
 * Lays out the plug-in folders dialog as a grid in which each folder has a label, an "open folder"
 * link, a line edit and a "..." button, with OK and Cancel below. FormShow refills both edits
 * whenever the program shows the dialog. Button2Click replaces the VST edit with a folder picked
 * through the replaceable ChooseFolder, and Button3Click converts the edit's text through
 * VSTFolderLines into the system configuration before accepting. The DSP row is read-only and its
 * button is disabled, so only the VST folder can change.
 */
#include "effects/ui/PluginFoldersFrm.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "config/SystemIni.h"
#include "effects/plugins/LangText.h"
#include "effects/plugins/PluginFiles.h"
#include "effects/plugins/PluginFolderActions.h"
#include "effects/plugins/PluginSetup.h"
#include "util/text/TextHelpers.h"

namespace linkdesk {
namespace {

// Minimum client size; setFixedSize grows it to the layout's size hint when that is larger.
constexpr int kClientWidth = 422;
constexpr int kClientHeight = 134;

// "open folder": a link-styled button, so that the keyboard reaches it too.
QPushButton* NewFolderLink(const char* name, QWidget* parent) {
  auto* link = new QPushButton(QStringLiteral("open folder"), parent);
  link->setObjectName(QString::fromLatin1(name));
  // Flat and borderless with a pointing cursor, so it looks like a link while staying in the focus
  // chain.
  link->setFlat(true);
  link->setCursor(Qt::PointingHandCursor);
  link->setStyleSheet(
      QStringLiteral("QPushButton { color: navy; text-decoration: underline; border: none; }"));
  return link;
}

QLabel* NewLabel(const char* name, const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

QString ChooseExistingFolder(QWidget* parent, const QString& start) {
  // Returns an empty string when the user cancels, which Button2Click relies on.
  return QFileDialog::getExistingDirectory(parent, QString(), start, QFileDialog::ShowDirsOnly);
}

TPluginFoldersFrm::TPluginFoldersFrm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Plugin Location"));
  auto* grid = new QGridLayout;
  QLabel* dspLabel = NewLabel("Label1", "Winamp DSP plugins", this);
  Label27 = NewFolderLink("Label27", this);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // The DSP folder is fixed: its edit can be read and copied but not typed into, and its "..."
  // button stays disabled.
  Edit1->setReadOnly(true);
  dspLabel->setBuddy(Edit1);
  Button1 = new QPushButton(QStringLiteral("..."), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setEnabled(false);
  QLabel* vstLabel = NewLabel("Label3", "VST plugins", this);
  Label2 = NewFolderLink("Label2", this);
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  vstLabel->setBuddy(Edit2);
  Button2 = new QPushButton(QStringLiteral("..."), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  // The caption "..." says nothing to a screen reader, so the button gets a spoken name.
  Button2->setAccessibleName(QStringLiteral("Choose the VST plugins folder"));
  for (QPushButton* pick : {Button1, Button2}) pick->setFixedWidth(32);

  // Rows 0 and 2 hold a label and its link; rows 1 and 3 hold the edit across two columns with its
  // button in the third. The stretch on column 1 keeps the links left, next to their labels.
  grid->addWidget(dspLabel, 0, 0);
  grid->addWidget(Label27, 0, 1, Qt::AlignLeft);
  grid->addWidget(Edit1, 1, 0, 1, 2);
  grid->addWidget(Button1, 1, 2);
  grid->addWidget(vstLabel, 2, 0);
  grid->addWidget(Label2, 2, 1, Qt::AlignLeft);
  grid->addWidget(Edit2, 3, 0, 1, 2);
  grid->addWidget(Button2, 3, 2);
  grid->setColumnStretch(1, 1);

  Button3 = new QPushButton(QStringLiteral("OK"), this);
  Button3->setObjectName(QStringLiteral("Button3"));
  Button3->setDefault(true);
  Button4 = new QPushButton(QStringLiteral("Cancel"), this);
  Button4->setObjectName(QStringLiteral("Button4"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button3);
  buttons->addWidget(Button4);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addLayout(buttons);
  // A fixed dialog border: the size does not change.
  setFixedSize(QSize(kClientWidth, kClientHeight).expandedTo(layout->sizeHint()));

  connect(Label27, &QPushButton::clicked, this,
          [] { OpenFolderInFileManager(GetPluginsFolder()); });
  connect(Label2, &QPushButton::clicked, this,
          [this] { OpenVSTFolder(TrimBlanks(Edit2->text().toStdString())); });
  connect(Button2, &QPushButton::clicked, this, &TPluginFoldersFrm::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TPluginFoldersFrm::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
}

void TPluginFoldersFrm::showEvent(QShowEvent* event) {
  // A restore from the window system keeps what the user typed; only a show by the program reloads
  // the stored values.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TPluginFoldersFrm::FormShow() {
  // Captions are applied only when a captions procedure has been set.
  if (const TCaptionsProc& captions = PluginsCaptionsProc())
    captions(static_cast<QWidget*>(this), kPluginFoldersSection, 0);
  Edit1->setText(QString::fromStdString(GetPluginsFolder()));
  Edit2->setText(QString::fromStdString(VSTFolderText(PluginsSystemIni().VSTFolder)));
}

void TPluginFoldersFrm::Button2Click() {
  // The picker starts at the edit's trimmed text; an empty result means it was cancelled and
  // leaves the edit unchanged.
  const QString chosen = ChooseFolder(this, Edit2->text().trimmed());
  if (!chosen.isEmpty()) Edit2->setText(chosen);
}

void TPluginFoldersFrm::Button3Click() {
  // Only OK reaches this point, so Cancel leaves the configuration untouched.
  PluginsSystemIni().VSTFolder = VSTFolderLines(Edit2->text().toStdString());
  accept();
}

}  // namespace linkdesk
