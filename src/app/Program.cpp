#include "app/Program.h"

#include <QGuiApplication>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/QuitOnSignal.h"
#include "app/TMainFrm.h"
#include "app/TagLibrary.h"
#include "audio/AudioLibrary.h"
#include "config/SharedConfig.h"
#include "effects/ui/TdmCommon.h"
#include "settings/ConnectionSettings.h"
#include "util/MessageBox.h"
#include "util/ui/DpiScaling.h"
#include "util/ui/QtProgram.h"

namespace linkdesk {
namespace {

// The process-wide modules, started in dependency order and shut down in reverse order by the
// destructor, also when start-up fails half way.
class TModules {
 public:
  TModules() {
    GetCurrentDPI();  // creates the per-monitor DPI cache
    tagLibrary_ = std::make_unique<TTagLibrary>();
    InitSharedConfig();
    sharedConfig_ = true;
    BASS_FX_GetVersion();  // the audio library's effects add-on
    BASS_SetConfig(kAudioOptionDefaultDevice, 1);
    InitConnectionSettings();
    connectionSettings_ = true;
  }
  ~TModules() {
    if (connectionSettings_) DoneConnectionSettings();
    if (sharedConfig_) DoneSharedConfig();
    tagLibrary_.reset();
  }
  TModules(const TModules&) = delete;
  TModules& operator=(const TModules&) = delete;

 private:
  std::unique_ptr<TTagLibrary> tagLibrary_;
  bool sharedConfig_ = false;
  bool connectionSettings_ = false;
};

}  // namespace

int RunLinkdesk(int argc, char** argv) {
  // Before the application object, which needs a display.
  const TCommandLineOutcome options =
      ReadCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (options.Exit) {
    (options.ExitCode == 0 ? std::cout : std::cerr) << options.Output << std::flush;
    return options.ExitCode;
  }
  return RunQtProgram(argc, argv, true, [](const TQtProgram& program) {
    // Lets Wayland compositors give the windows the desktop entry's name and icon.
    QGuiApplication::setDesktopFileName(LINKDESK_APP_ID);
    TModules modules;
    TMainFrmEnvironment environment;
    environment.Settings = ConnectionSettings;
    environment.Dispatcher = program.Dispatcher;
    environment.ProgramFolder = ProgramFolder;
    environment.DataFolder = DataFolder;
    environment.SystemIni = SystemIni.get();
    environment.PlayerIni = PlayerIni.get();
    TMainFrm MainFrm(std::move(environment));
    const TdmCommon dmCommon;  // the effects windows' pictures, used from the first show on
    // Where the process ends as soon as the windows have closed, the main window's last step
    // (saving the connection settings) is taken right then.
    const TQuitOnSignal quitOnSignal([&MainFrm] { MainFrm.FormDestroy(); });
    MainFrm.show();
    return program.Application.exec();
  });
}

}  // namespace linkdesk
