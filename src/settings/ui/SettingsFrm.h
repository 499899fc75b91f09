#pragma once
// TSettingsFrm: the modal dialog for the connection to the station server and the microphone.
// The connection fields go into the settings object in memory only (settings.ini is written when
// the program ends); the microphone goes into the first input record of the system
// configuration, which OK saves at once to system.ini.
//
// The settings lock (TSettings::Monitor) is held only while the fields are read (show) or
// written (OK), never while the dialog waits for the user.
//
// Usage (UI thread): TSettingsFrm dialog(*ConnectionSettings, *SystemIni, DataFolder,
// BASS_WASAPI_GetDeviceInfo, mainWindow); dialog.exec();
// The parent only centres the dialog on it; pass the main window.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/AudioLibrary.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace linkdesk {

class TSettings;
class TSystemIni;

// The capture device list: fills info for device i and returns true, or false past the last
// device; i = 0 starts a new listing. BASS_WASAPI_GetDeviceInfo is the program's source.
using InputDeviceSource = std::function<bool(uint32_t device, TAudioDeviceInfo* info)>;

// Empties items and deviceIds, then appends every enabled input device that is not a loopback
// device: its name to items (with the device index as the item's data) and its identifier to
// deviceIds.
void FillInputDevices(QComboBox* items, std::vector<std::string>& deviceIds,
                      const InputDeviceSource& devices);

class TSettingsFrm : public QDialog {
  Q_OBJECT

 public:
  // settings, systemIni and devices must outlive the dialog; dataFolder ends in "/".
  TSettingsFrm(TSettings& settings, TSystemIni& systemIni, std::string dataFolder,
               InputDeviceSource devices, QWidget* parent = nullptr);

  // Identifiers of the devices in cbInput, item i's identifier at index i.
  const std::vector<std::string>& DeviceIds() const { return DeviceIds_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void btOKClick();

  TSettings& settings_;
  TSystemIni& systemIni_;
  std::string dataFolder_;
  InputDeviceSource devices_;
  std::vector<std::string> DeviceIds_;

  QGroupBox* gbConnection;
  QLabel* Label1;
  QLineEdit* edServer;
  QLabel* Label2;
  QSpinBox* nbPort;
  QCheckBox* chTLS;
  QLabel* Label3;
  QLineEdit* edUser;
  QLabel* Label4;
  QLineEdit* edPass;
  QGroupBox* gbInput;
  QLabel* Label5;
  QComboBox* cbInput;
  QPushButton* btOK;
  QPushButton* btCancel;
};

}  // namespace linkdesk
