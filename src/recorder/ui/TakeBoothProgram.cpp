/*
 * Parses the command line, then, inside the Qt program, fills the recorder window's environment
 * from the shared configuration and runs one of two paths. A scripted run presses Record through
 * TTakeBoothScript and turns its Done into the exit code. A normal run shows the window, offers
 * interrupted takes once the event loop runs, and with "-linkdesk" prints the kept path and
 * closes.
 */
#include "recorder/ui/TakeBoothProgram.h"

#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "config/SharedConfig.h"
#include "effects/plugins/PluginSetup.h"
#include "recorder/MicChain.h"
#include "recorder/ui/TakeBoothFrm.h"
#include "recorder/ui/TakeBoothScript.h"
#include "util/MessageBox.h"
#include "util/ui/QtProgram.h"

namespace linkdesk {
namespace {

struct TCommandLine {
  bool Linkdesk = false;
  std::optional<double> RecordSeconds;
  bool Keep = false;
};

// Returns nullopt for any unknown argument, for "--record-seconds" as the last argument, or for a
// value that is not wholly a number or lies outside (0, 24 hours]. For example, "5x" leaves end at
// 'x', so it is refused.
std::optional<TCommandLine> ParseCommandLine(int argc, char** argv) {
  TCommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "-linkdesk") {
      line.Linkdesk = true;
    } else if (argument == "--keep") {
      line.Keep = true;
    } else if (argument == "--record-seconds" && i + 1 < argc) {
      char* end = nullptr;
      const double seconds = std::strtod(argv[++i], &end);
      // Written as !(seconds > 0) so that a parsed "nan" is refused as well, since every
      // comparison with NaN is false.
      if (end == argv[i] || *end != '\0' || !(seconds > 0) || seconds > 24 * 3600) {
        return std::nullopt;
      }
      line.RecordSeconds = seconds;
    } else {
      return std::nullopt;
    }
  }
  return line;
}

// Shared configuration for the program's life; the files are only read.
class TSharedConfigScope {
 public:
  // Ties InitSharedConfig and DoneSharedConfig to one scope, so they always come in pairs.
  TSharedConfigScope() { InitSharedConfig(); }
  ~TSharedConfigScope() { DoneSharedConfig(); }
  TSharedConfigScope(const TSharedConfigScope&) = delete;
  TSharedConfigScope& operator=(const TSharedConfigScope&) = delete;
};

void PrintLine(const QString& text) {
  std::cout << text.toStdString() << std::endl;  // flushed: Linkdesk reads it at once
}

}  // namespace

int RunTakeBooth(int argc, char** argv) {
  const std::optional<TCommandLine> line = ParseCommandLine(argc, argv);
  if (!line) {
    std::cerr << "Usage: takebooth [-linkdesk] [--record-seconds N [--keep]]\n";
    return 2;
  }
  // A scripted run reports on standard error, where its caller reads it, not in message boxes.
  const bool scripted = line->RecordSeconds.has_value();
  return RunQtProgram(argc, argv, !scripted, [&line](const TQtProgram& program) {
    // Declared before the window, so it is destroyed after the window, which is destroyed with the
    // configuration still up.
    TSharedConfigScope sharedConfig;
    TTakeBoothEnvironment environment;
    InitPlugins(*SystemIni, DataFolder, ProgramFolder + "Plugins/", 0, {});
    environment.Recorder.Capture.DeviceId = SystemIni->Inputs.Items(0).DeviceID;
    environment.Recorder.MakeChain = MakeMicChain(PlayerIni->MicDSPList);
    environment.ChainNotes = MicChainNotes(PlayerIni->MicDSPList, *SystemIni);
    // Reads PlayerIni at each call rather than once, so every refresh sees the current fault
    // notes.
    environment.ChainFaults = [] { return MicChainFaultNotes(PlayerIni->MicDSPList); };
    environment.VoiceTracksFolder = GetVoiceTracksFolder();
    environment.WindowPosFile = DataFolder + "windowpos.ini";
    environment.SettingsFile = DataFolder + kTakeBoothSettingsFile;
    environment.Settings = ReadTakeBoothSettings(environment.SettingsFile);
    environment.Dispatcher = program.Dispatcher;
    TTakeBoothFrm window(std::move(environment));
    QApplication& application = program.Application;

    if (line->RecordSeconds) {
      // Without a microphone the script could not start a take, so it fails before the event loop
      // runs.
      if (!window.MicrophoneReady()) {
        std::cerr << window.StatusText().toStdString() << '\n';
        return 1;
      }
      TTakeBoothScript script(window, *line->RecordSeconds, line->Keep);
      int exitCode = 1;
      QObject::connect(&script, &TTakeBoothScript::Done, [&](const QString& path, bool failed) {
        if (!path.isEmpty()) PrintLine(path);
        // A failure gives 1 even when a salvaged take was kept and printed, and so does "--keep"
        // with nothing kept. A discarded take with no failure gives 0.
        exitCode = failed || (path.isEmpty() && line->Keep) ? 1 : 0;
        application.quit();
      });
      window.show();
      script.Start();
      application.exec();
      return exitCode;
    }

    QObject::connect(&window, &TTakeBoothFrm::Kept, [&](const QString& path) {
      // Without "-linkdesk" a kept take ends nothing, and the window waits for the next take.
      if (!line->Linkdesk) return;  // stays open for the next take
      PrintLine(path);
      window.close();
    });
    window.show();
    // Asked once the window is up, so that the questions stand over it.
    QTimer::singleShot(0, &window, &TTakeBoothFrm::OfferInterruptedTakes);
    return application.exec();
  });
}

}  // namespace linkdesk
