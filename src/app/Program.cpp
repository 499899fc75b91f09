#include "app/Program.h"

#include <memory>

#include "app/QuitOnSignal.h"
#include "app/TLinkdeskApplication.h"
#include "app/TMainFrm.h"
#include "app/TagLibrary.h"
#include "audio/AudioLibrary.h"
#include "config/SharedConfig.h"
#include "effects/ui/TdmCommon.h"
#include "settings/ConnectionSettings.h"
#include "util/MessageBox.h"
#include "util/ui/DpiScaling.h"
#include "util/ui/QtMessageBox.h"
#include "util/ui/QtUiDispatcher.h"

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
  // The application object comes first: every module may need a message box.
  TLinkdeskApplication application(argc, argv);
  auto dispatcher = std::make_shared<QtUiDispatcher>();
  SetMessageBoxHandler(MakeQtMessageBoxHandler(dispatcher));
  try {
    TModules modules;
    TMainFrmEnvironment environment;
    environment.Settings = ConnectionSettings;
    environment.Dispatcher = dispatcher;
    environment.ProgramFolder = ProgramFolder;
    environment.DataFolder = DataFolder;
    environment.SystemIni = SystemIni.get();
    environment.PlayerIni = PlayerIni.get();
    TMainFrm MainFrm(std::move(environment));
    const TdmCommon dmCommon;  // the effects windows' pictures, used from the first show on
    TQuitOnSignal quitOnSignal([&MainFrm] { MainFrm.close(); });
    MainFrm.show();
    return application.exec();
  } catch (...) {
    dispatcher->Shutdown();
    ShowUnhandledException();
    return 1;
  }
}

}  // namespace linkdesk
