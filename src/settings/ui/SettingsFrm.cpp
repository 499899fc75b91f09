/*
 * Builds the settings dialog for the server connection and the microphone. The constructor creates
 * the widgets and layouts once, and each program-initiated show runs FormShow, which copies
 * TSettings under its Monitor lock into the fields and refills the device list. OK runs btOKClick
 * before accept, which writes the fields back under the same lock, stores the chosen microphone in
 * the first input of TSystemIni and saves it to the data folder. DeviceIds_ runs parallel to the
 * combo box items, so a selected index maps to an identifier only after FormShow has filled both
 * from the same enumeration.
 */
#include "settings/ui/SettingsFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <mutex>

#include "config/SystemIni.h"
#include "settings/TSettings.h"
#include "util/text/TextCodec.h"
#include "util/ui/DpiScaling.h"
#include "util/ui/FormFont.h"

namespace linkdesk {
namespace {

// Logical pixels, scaled by ScaleForDPI when the form's fixed size is set.
constexpr int kClientWidth = 302;
constexpr int kClientHeight = 316;
// Port 0 is excluded, and QSpinBox clamps any stored value outside 1–65535 to the nearest bound.
constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;

// Returns the same pointer, so creating a widget, naming it and storing it fit in one assignment.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Device texts come from the audio layer as 8-bit text: UTF-8, or Windows-1252 where a byte is
// not valid UTF-8.
QString FromDeviceText(const char* text) {
  // A null name gives an empty QString.
  return text == nullptr ? QString() : QString::fromStdU16String(Utf8ToUtf16(text));
}

// Index of the entry that deviceId selects: ":default" the first one, otherwise the one whose
// identifier equals it without regard to case; -1 for none.
int SelectedDevice(const std::vector<std::string>& deviceIds, const std::string& deviceId) {
  // The default identifier selects the first entry, or nothing when the list is empty. With ids
  // {"Mic-A", "mic-b"}, "MIC-B" matches index 1 because the comparison ignores case.
  if (deviceId == kDefaultDeviceID) return deviceIds.empty() ? -1 : 0;
  const QString wanted = FromUtf8(deviceId);
  for (size_t i = 0; i < deviceIds.size(); ++i) {
    if (FromUtf8(deviceIds[i]).compare(wanted, Qt::CaseInsensitive) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

// What the microphone box shows while no entry is selected: the device the recorder takes then
// (the first of the list is the sound server's default), or why there is none.
QString MicrophonePlaceholder(const QComboBox& items, const std::string& deviceId) {
  // Only used when no entry is selected. A stored id "usb-1" that is absent shows "Not connected:
  // usb-1". An empty or default id shows "No microphone found" for an empty list, otherwise
  // "Default: " followed by the first item's text.
  if (!deviceId.empty() && deviceId != kDefaultDeviceID)
    return QStringLiteral("Not connected: %1").arg(FromUtf8(deviceId));
  if (items.count() == 0) return QStringLiteral("No microphone found");
  return QStringLiteral("Default: %1").arg(items.itemText(0));
}

}  // namespace

// Enumerates devices(i, ...) until it returns false. Only enabled, non-loopback input devices are
// kept. Each item's data is the source index i, not its position in the box, while deviceIds gets
// one entry per item, so deviceIds[k] belongs to item k. A null id is stored as an empty string.
void FillInputDevices(QComboBox* items, std::vector<std::string>& deviceIds,
                      const InputDeviceSource& devices) {
  deviceIds.clear();
  items->clear();
  TAudioDeviceInfo info;
  for (uint32_t i = 0; devices(i, &info); ++i) {
    const bool taken = (info.flags & kDeviceFlagInput) != 0 &&
                       (info.flags & kDeviceFlagEnabled) != 0 &&
                       (info.flags & kDeviceFlagLoopback) == 0;
    if (!taken) continue;
    items->addItem(FromDeviceText(info.name), QVariant::fromValue(i));
    deviceIds.emplace_back(info.id == nullptr ? "" : info.id);
  }
}

TSettingsFrm::TSettingsFrm(TSettings& settings, TSystemIni& systemIni, std::string dataFolder,
                           InputDeviceSource devices, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      systemIni_(systemIni),
      dataFolder_(std::move(dataFolder)),
      devices_(std::move(devices)) {
  setObjectName(QStringLiteral("SettingsFrm"));
  setWindowTitle(QStringLiteral("Settings"));
  ApplyFormFont(this);

  // Every widget is parented to the dialog or a group box, so Qt deletes it with the dialog.
  gbConnection = Named(new QGroupBox(QStringLiteral("Airvox"), this), "gbConnection");
  Label1 = Named(new QLabel(QStringLiteral("Hostname/IP address"), gbConnection), "Label1");
  edServer = Named(new QLineEdit(gbConnection), "edServer");
  Label2 = Named(new QLabel(QStringLiteral("Port"), gbConnection), "Label2");
  nbPort = Named(new QSpinBox(gbConnection), "nbPort");
  nbPort->setRange(kLowestPort, kHighestPort);
  chTLS = Named(new QCheckBox(QStringLiteral("SSL/TLS"), gbConnection), "chTLS");
  Label3 = Named(new QLabel(QStringLiteral("Username"), gbConnection), "Label3");
  edUser = Named(new QLineEdit(gbConnection), "edUser");
  Label4 = Named(new QLabel(QStringLiteral("Password"), gbConnection), "Label4");
  edPass = Named(new QLineEdit(gbConnection), "edPass");
  edPass->setEchoMode(QLineEdit::Password);
  edPass->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // '*'
  Label1->setBuddy(edServer);
  Label2->setBuddy(nbPort);
  Label3->setBuddy(edUser);
  Label4->setBuddy(edPass);

  auto* connection = new QGridLayout(gbConnection);
  connection->addWidget(Label1, 0, 0);
  connection->addWidget(edServer, 0, 1);
  connection->addWidget(Label2, 1, 0);
  connection->addWidget(nbPort, 1, 1);
  connection->addWidget(chTLS, 2, 1);
  connection->addWidget(Label3, 3, 0);
  connection->addWidget(edUser, 3, 1);
  connection->addWidget(Label4, 4, 0);
  connection->addWidget(edPass, 4, 1);
  connection->setColumnStretch(1, 1);

  gbInput = Named(new QGroupBox(QStringLiteral("Microphone"), this), "gbInput");
  Label5 = Named(new QLabel(QStringLiteral("Device"), gbInput), "Label5");
  cbInput = Named(new QComboBox(gbInput), "cbInput");
  cbInput->setEditable(false);
  // Long device names must not widen the fixed-size form; the open list shows them whole.
  cbInput->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbInput->setMinimumContentsLength(8);
  Label5->setBuddy(cbInput);
  auto* input = new QGridLayout(gbInput);
  input->addWidget(Label5, 0, 0);
  input->addWidget(cbInput, 0, 1);
  input->setColumnStretch(1, 1);

  btOK = Named(new QPushButton(QStringLiteral("OK"), this), "btOK");
  // Enter in any field triggers OK.
  btOK->setDefault(true);
  btCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "btCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);

  auto* form = new QVBoxLayout(this);
  form->addWidget(gbConnection);
  form->addWidget(gbInput);
  form->addStretch(1);
  form->addLayout(buttons);

  // Logical pixels: Qt applies the monitor's scale factor itself (see DpiScaling.h).
  setFixedSize(ScaleForDPI(kClientWidth), ScaleForDPI(kClientHeight));

  // Saving runs before accept, so the dialog closes only after the values are stored.
  connect(btOK, &QPushButton::clicked, this, [this] {
    btOKClick();
    accept();
  });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSettingsFrm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows, such as the window system restoring a minimized dialog, skip FormShow, so
  // unsaved edits stay in the fields.
  if (!event->spontaneous()) FormShow();
}

void TSettingsFrm::FormShow() {
  std::string server, user, pass;
  int32_t port = 0;
  bool tls = false;
  {
    // The lock is held only while copying. The widgets are filled after it is released.
    const std::lock_guard lock(settings_.Monitor);
    server = settings_.Server;
    port = settings_.Port;
    tls = settings_.TLS;
    user = settings_.User;
    pass = settings_.Pass;
  }
  edServer->setText(FromUtf8(server));
  nbPort->setValue(port);
  chTLS->setChecked(tls);
  edUser->setText(FromUtf8(user));
  edPass->setText(FromUtf8(pass));

  // Refilled on every show so the list matches the devices present now. It must run before
  // SelectedDevice and the placeholder, which read the new list.
  FillInputDevices(cbInput, DeviceIds_, devices_);

  TInputDevice& microphone = systemIni_.Inputs.Items(0);
  microphone.Method = kMethodWasapi;  // kept even when the dialog is cancelled
  // A stored device that is absent gives -1, which leaves the box empty with the placeholder.
  cbInput->setCurrentIndex(SelectedDevice(DeviceIds_, microphone.DeviceID));
  cbInput->setPlaceholderText(MicrophonePlaceholder(*cbInput, microphone.DeviceID));
}

void TSettingsFrm::btOKClick() {
  const std::string server = edServer->text().toStdString();
  const bool tls = chTLS->isChecked();
  const int32_t port = nbPort->value();
  const std::string user = edUser->text().toStdString();
  const std::string pass = edPass->text().toStdString();
  {
    const std::lock_guard lock(settings_.Monitor);
    settings_.Server = server;
    settings_.TLS = tls;
    settings_.Port = port;
    settings_.User = user;
    settings_.Pass = pass;
  }

  TInputDevice& microphone = systemIni_.Inputs.Items(0);
  microphone.Method = kMethodWasapi;
  const int selected = cbInput->currentIndex();
  // No selection (-1) stores an empty id, which the next show treats like the default device. The
  // index is valid in DeviceIds_ only because FormShow filled it together with cbInput.
  microphone.DeviceID = selected >= 0 ? DeviceIds_[static_cast<size_t>(selected)] : std::string();
  // Only the system ini is saved here. TSettings has only been updated in memory.
  systemIni_.Save(dataFolder_);
}

}  // namespace linkdesk
