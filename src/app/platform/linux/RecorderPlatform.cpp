#include "app/RecorderPlatform.h"

#include <csignal>

namespace linkdesk {

QString RecorderProgramPath(const std::string& programFolder) {
  return QString::fromStdString(programFolder + "takebooth");
}

void PrepareRecorderStart(QProcess& process) {
  // An ignored signal stays ignored across exec: the recorder survives printing to a pipe whose
  // reader has gone with the window.
  process.setChildProcessModifier([] { std::signal(SIGPIPE, SIG_IGN); });
}

}  // namespace linkdesk
