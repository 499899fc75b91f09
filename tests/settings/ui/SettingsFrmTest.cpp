/*
 * Tests TSettingsFrm, the settings dialog, against a TSettings and a TSystemIni over a temporary
 * folder, with the input devices supplied as an InputDeviceSource callback. The fixture fills the
 * connection fields and the stored device id. Open builds and shows a dialog over those objects,
 * and Control finds its widgets by object name. Tests type into or set the widgets, click OK or
 * Cancel, then check TSettings, the in-memory input record and system.ini as reread from disk. A
 * derived fixture runs the dialog over a private sound server with the program's own device
 * source.
 */
#include "settings/ui/SettingsFrm.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "config/SystemIni.h"
#include "settings/TSettings.h"
#include "support/PrivatePulseServer.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::TempDir;

// The flags a listed microphone needs: a device must be both an input and enabled to be offered.
constexpr uint32_t kMic = kDeviceFlagInput | kDeviceFlagEnabled;

// One device as the fake source reports it; the strings live here and are handed out as c_str
// pointers.
struct FakeDevice {
  std::string name;
  std::string id;
  uint32_t flags;
};

// A device list with a fixed content, in the audio layer's calling convention.
InputDeviceSource FixedDevices(const std::vector<FakeDevice>& devices) {
  // Captures the vector by value, so the c_str pointers stay valid as long as the callback lives;
  // an index past the end returns false, which ends the list.
  return [devices](uint32_t i, TAudioDeviceInfo* info) {
    if (i >= devices.size()) return false;
    info->name = devices[i].name.c_str();
    info->id = devices[i].id.c_str();
    info->flags = devices[i].flags;
    return true;
  };
}

// Two enabled inputs; the fixture stores "Mic-B", the second one's id.
const std::vector<FakeDevice> kTwoMicrophones = {{"Desk Mic", "mic-a", kMic},
                                                 {"Headset", "Mic-B", kMic}};

class SettingsFrmTest : public testing::Test {
 protected:
  // The server keeps a leading space to show that the dialog displays and stores text untrimmed.
  SettingsFrmTest() : systemIni_(dir_.Path(), "") {
    settings_.Server = " 192.0.2.10";
    settings_.Port = 9000;
    settings_.TLS = true;
    settings_.User = "studio";
    settings_.Pass = "secret";
    systemIni_.Inputs.Items(0).DeviceID = "Mic-B";
  }

  // A shown dialog over the given devices.
  std::unique_ptr<TSettingsFrm> Open(const std::vector<FakeDevice>& devices = kTwoMicrophones) {
    // Wraps the fixed list in FixedDevices; the overload below takes any source, such as the
    // program's own.
    return Open(FixedDevices(devices));
  }
  std::unique_ptr<TSettingsFrm> Open(InputDeviceSource devices) {
    auto dialog =
        std::make_unique<TSettingsFrm>(settings_, systemIni_, dir_.Path(), std::move(devices));
    // The tests read the fields right after show(), where the dialog has already filled them.
    dialog->show();
    return dialog;
  }

  template <class Widget>
  static Widget* Control(TSettingsFrm& dialog, const char* name) {
    // Looks the widget up by type and object name; EXPECT_NE reports a missing name and lets the
    // test go on, so the caller may then get null.
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  static std::vector<std::string> ComboTexts(QComboBox* combo) {
    std::vector<std::string> texts;
    for (int i = 0; i < combo->count(); ++i) texts.push_back(combo->itemText(i).toStdString());
    return texts;
  }

  // What the combo box shows: its entry, or its placeholder while none is selected.
  static std::string Shown(const QComboBox& combo) {
    // An index of -1 means no entry is selected, and then the placeholder is what the user sees.
    return (combo.currentIndex() >= 0 ? combo.currentText() : combo.placeholderText())
        .toStdString();
  }

  // The first input record as system.ini holds it now.
  TInputDevice SavedMicrophone() {
    // Reads system.ini afresh from the folder, so the result shows what was written and not the
    // fixture's object; only Method, DeviceID and KeepAlive are copied.
    TSystemIni reread(dir_.Path(), "");
    reread.Read(dir_.Path());
    const TInputDevice& saved = reread.Inputs.Items(0);
    TInputDevice copy;
    copy.Method = saved.Method;
    copy.DeviceID = saved.DeviceID;
    copy.KeepAlive = saved.KeepAlive;
    return copy;
  }

  // Names are relative to the temporary folder, the same folder the dialog saves to.
  bool Exists(const char* name) const { return std::filesystem::exists(dir_.File(name)); }

  TempDir dir_;
  TSettings settings_;
  TSystemIni systemIni_;
};

// Of five devices, only the enabled inputs that are not loopback are listed. An extra flag bit on
// a device doesn't stop it from being listed.
TEST_F(SettingsFrmTest, ShowFillsTheFieldsAndListsEnabledInputsOnly) {
  const auto dialog = Open({{"Desk Mic", "mic-a", kMic},
                            {"Speakers", "out", kDeviceFlagEnabled},
                            {"Unplugged", "off", kDeviceFlagInput},
                            {"Monitor of Speakers", "out.monitor", kMic | kDeviceFlagLoopback},
                            {"Caf\xE9 Mic", "mic-c", kMic | 0x4}});

  EXPECT_EQ(Control<QLineEdit>(*dialog, "edServer")->text(), QStringLiteral(" 192.0.2.10"));
  EXPECT_EQ(Control<QSpinBox>(*dialog, "nbPort")->value(), 9000);
  EXPECT_TRUE(Control<QCheckBox>(*dialog, "chTLS")->isChecked());
  EXPECT_EQ(Control<QLineEdit>(*dialog, "edUser")->text(), QStringLiteral("studio"));
  auto* pass = Control<QLineEdit>(*dialog, "edPass");
  EXPECT_EQ(pass->text(), QStringLiteral("secret"));
  EXPECT_EQ(pass->echoMode(), QLineEdit::Password);

  auto* input = Control<QComboBox>(*dialog, "cbInput");
  // A byte that is not UTF-8 is the Windows-1252 character it stands for.
  EXPECT_EQ(ComboTexts(input), (std::vector<std::string>{"Desk Mic", "Caf\xC3\xA9 Mic"}));
  // Each entry's data is the device's index in the source: 0 for Desk Mic and 4 for the fifth
  // device, past the three skipped ones.
  EXPECT_EQ(input->itemData(0).toUInt(), 0u);
  EXPECT_EQ(input->itemData(1).toUInt(), 4u);
  // DeviceIds keeps the ids in entry order, so entry i's id is DeviceIds()[i].
  EXPECT_EQ(dialog->DeviceIds(), (std::vector<std::string>{"mic-a", "mic-c"}));
  EXPECT_EQ(input->currentIndex(), -1);  // "Mic-B" is gone
  // The box is not editable, so only a listed device can be chosen.
  EXPECT_FALSE(input->isEditable());
}

TEST_F(SettingsFrmTest, FormHasTheDesignCaptionSizeAndButtons) {
  const auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Settings"));
  // The offscreen screen has 96 logical DPI, so the design size is the size.
  EXPECT_EQ(dialog->size(), QSize(302, 316));
  // Equal minimum and maximum sizes keep the dialog from being resized.
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  // OK is the default button, so Enter accepts the dialog.
  EXPECT_TRUE(Control<QPushButton>(*dialog, "btOK")->isDefault());
  for (const char* name :
       {"gbConnection", "gbInput", "Label1", "Label2", "Label3", "Label4", "Label5", "btCancel"}) {
    EXPECT_NE(dialog->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
  }
}

TEST_F(SettingsFrmTest, ThePortBoxTakesPortNumbersOnly) {
  const struct {
    const char* typed;
    int value;
  } cases[] = {
      {"-5", 5},        // the sign can't be typed
      {"0", 9000},      // refused: the box keeps the stored port
      {"70000", 7000},  // the last digit is refused
      {"1", 1},        {"65535", 65535},
  };
  // Each case types over the selected port and clicks OK; the stored port shows what the spin box
  // accepted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Reset before each case, since OK writes the port back into the shared settings_.
    settings_.Port = 9000;
    const auto dialog = Open();
    auto* port = Control<QSpinBox>(*dialog, "nbPort");
    port->selectAll();
    QTest::keyClicks(port, QString::fromLatin1(c.typed));
    QTest::mouseClick(Control<QPushButton>(*dialog, "btOK"), Qt::LeftButton);
    EXPECT_EQ(settings_.Port, c.value);
  }
}

// OK copies every field untrimmed into TSettings and writes the chosen device into system.ini,
// while settings.ini stays unwritten.
TEST_F(SettingsFrmTest, OkStoresTheFieldsAsTypedAndSavesSystemIniOnly) {
  const auto dialog = Open();
  Control<QLineEdit>(*dialog, "edServer")->setText(QStringLiteral(" studio.example "));
  Control<QSpinBox>(*dialog, "nbPort")->setValue(65535);
  Control<QCheckBox>(*dialog, "chTLS")->setChecked(false);
  Control<QLineEdit>(*dialog, "edUser")->setText(QStringLiteral("night"));
  Control<QLineEdit>(*dialog, "edPass")->setText(QString::fromUtf8("p\xC3\xA4ss"));
  Control<QComboBox>(*dialog, "cbInput")->setCurrentIndex(0);

  QTest::mouseClick(Control<QPushButton>(*dialog, "btOK"), Qt::LeftButton);

  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(settings_.Server, " studio.example ");
  EXPECT_EQ(settings_.Port, 65535);
  EXPECT_FALSE(settings_.TLS);
  EXPECT_EQ(settings_.User, "night");
  EXPECT_EQ(settings_.Pass, "p\xC3\xA4ss");
  ASSERT_TRUE(Exists("system.ini"));
  const TInputDevice saved = SavedMicrophone();
  EXPECT_EQ(saved.Method, 1);
  EXPECT_EQ(saved.DeviceID, "mic-a");
  EXPECT_TRUE(saved.KeepAlive);  // the rest of the record is carried through
  EXPECT_FALSE(Exists("settings.ini"));
}

// Cancel leaves the connection fields, the device id and both files alone; only the in-memory
// Method goes from -2 to 1.
TEST_F(SettingsFrmTest, CancelChangesNothingButTheCaptureMethod) {
  systemIni_.Inputs.Items(0).Method = -2;
  const auto dialog = Open();
  Control<QLineEdit>(*dialog, "edServer")->setText(QStringLiteral("other"));
  Control<QSpinBox>(*dialog, "nbPort")->setValue(1);
  Control<QLineEdit>(*dialog, "edPass")->setText(QStringLiteral("other"));
  Control<QComboBox>(*dialog, "cbInput")->setCurrentIndex(0);

  QTest::mouseClick(Control<QPushButton>(*dialog, "btCancel"), Qt::LeftButton);

  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(settings_.Server, " 192.0.2.10");
  EXPECT_EQ(settings_.Port, 9000);
  EXPECT_EQ(settings_.Pass, "secret");
  EXPECT_EQ(systemIni_.Inputs.Items(0).Method, 1);
  EXPECT_EQ(systemIni_.Inputs.Items(0).DeviceID, "Mic-B");
  EXPECT_FALSE(Exists("system.ini"));
  EXPECT_FALSE(Exists("settings.ini"));
}

TEST_F(SettingsFrmTest, StoredDeviceIdSelectsTheEntryAndOkStoresTheSelection) {
  struct Case {
    std::string stored;
    std::vector<FakeDevice> devices;
    int selected;
    std::string savedOnOk;
    std::string shown;  // the entry, or with none the device the recorder takes, or why none
  };
  // Ids match without regard to case, and OK saves the device's own spelling: "mic-b" becomes
  // "Mic-B". ":default" selects the first device. An id with no match is shown as not connected,
  // and OK then stores an empty id.
  const std::vector<Case> cases = {
      {":default", kTwoMicrophones, 0, "mic-a", "Desk Mic"},
      {":default", {{"Headset", "Mic-B", kMic}}, 0, "Mic-B", "Headset"},
      {"MIC-A", kTwoMicrophones, 0, "mic-a", "Desk Mic"},
      {"mic-b", kTwoMicrophones, 1, "Mic-B", "Headset"},
      // only the exact marker means the default
      {":DEFAULT", kTwoMicrophones, -1, "", "Not connected: :DEFAULT"},
      {"unplugged", kTwoMicrophones, -1, "", "Not connected: unplugged"},
      {":default", {}, -1, "", "No microphone found"},
      {"", kTwoMicrophones, -1, "", "Default: Desk Mic"},
      {"", {}, -1, "", "No microphone found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Each case opens a new dialog but reuses systemIni_, so the stored id is set again before
    // Open.
    systemIni_.Inputs.Items(0).DeviceID = c.stored;
    const auto dialog = Open(c.devices);
    auto* input = Control<QComboBox>(*dialog, "cbInput");
    EXPECT_EQ(input->currentIndex(), c.selected);
    EXPECT_EQ(Shown(*input), c.shown);
    QTest::mouseClick(Control<QPushButton>(*dialog, "btOK"), Qt::LeftButton);
    EXPECT_EQ(systemIni_.Inputs.Items(0).DeviceID, c.savedOnOk);
    // The same id must be in memory and in the reread file.
    EXPECT_EQ(SavedMicrophone().DeviceID, c.savedOnOk);
  }
}

// The open dialog doesn't hold Monitor. It takes the lock only when OK writes the fields, and it
// waits for another thread that holds it.
TEST_F(SettingsFrmTest, SettingsLockIsHeldOnlyToReadAndWriteTheFields) {
  const auto dialog = Open();
  // While the dialog waits for the user, a request thread gets the lock at once.
  std::thread([&] {
    // try_to_lock fails at once instead of waiting, so a lock held by the dialog fails the test
    // rather than hanging it.
    std::unique_lock lock(settings_.Monitor, std::try_to_lock);
    EXPECT_TRUE(lock.owns_lock());
  }).join();

  Control<QLineEdit>(*dialog, "edServer")->setText(QStringLiteral("new"));
  // A request thread holding the lock keeps OK from writing until it lets go.
  std::atomic<bool> locked{false};
  std::string seenWhileLocked;
  std::thread request([&] {
    const std::lock_guard lock(settings_.Monitor);
    // Set only once the lock is taken, so the main thread clicks OK while Monitor is surely held.
    locked = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Read after 50 ms under the lock: had OK written without taking the lock, this could already
    // see "new".
    seenWhileLocked = settings_.Server;
  });
  while (!locked) std::this_thread::yield();
  QTest::mouseClick(Control<QPushButton>(*dialog, "btOK"), Qt::LeftButton);
  request.join();
  EXPECT_EQ(seenWhileLocked, " 192.0.2.10");
  EXPECT_EQ(settings_.Server, "new");
}

// The program's own device source over a private sound server with one microphone and one
// output, whose monitor must not be offered.
class SettingsFrmSoundServerTest : public SettingsFrmTest {
 protected:
  // Skips the test when the sound server program is not installed; otherwise starts a private
  // session that lasts as long as the test.
  void SetUp() override {
    if (!test::PrivatePulseServer::Installed())
      GTEST_SKIP() << "pulseaudio is not installed; scripts/setup.sh installs it";
    session_.emplace();
  }

  // Optional, so the session starts only after the install check has passed.
  std::optional<test::PrivatePulseSession> session_;
};

TEST_F(SettingsFrmSoundServerTest, OffersTheServersMicrophoneAndStoresItsIdentifier) {
  // Stored in upper case to check that matching against the server's own id ignores case.
  systemIni_.Inputs.Items(0).DeviceID = "TEST_MIC";
  const auto dialog = Open(BASS_WASAPI_GetDeviceInfo);
  auto* input = Control<QComboBox>(*dialog, "cbInput");
  EXPECT_EQ(ComboTexts(input), std::vector<std::string>{"Test Microphone"});
  EXPECT_EQ(dialog->DeviceIds(), std::vector<std::string>{"test_mic"});
  EXPECT_EQ(input->currentIndex(), 0);

  QTest::mouseClick(Control<QPushButton>(*dialog, "btOK"), Qt::LeftButton);
  // The saved id has the server's spelling, not the stored upper-case one.
  EXPECT_EQ(SavedMicrophone().DeviceID, "test_mic");
}

}  // namespace
}  // namespace linkdesk
