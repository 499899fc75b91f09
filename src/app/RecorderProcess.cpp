#include "app/RecorderProcess.h"

#include <csignal>
#include <filesystem>

namespace linkdesk {

TRecorderProcess::TRecorderProcess(const QString& program, const QStringList& arguments,
                                   QObject* parent)
    : QProcess(parent) {
  setObjectName(QStringLiteral("RecorderProcess"));
  setProgram(program);
  setArguments(arguments);
  setProcessChannelMode(QProcess::ForwardedErrorChannel);
  setStandardInputFile(QProcess::nullDevice());
  // An ignored signal stays ignored across exec: the recorder survives printing to a pipe whose
  // reader has gone with the window.
  setChildProcessModifier([] { std::signal(SIGPIPE, SIG_IGN); });
}

bool TRecorderProcess::Start() {
  start();
  return waitForStarted();
}

std::string TRecorderProcess::KeptTake() {
  const QByteArray output = readAllStandardOutput();
  if (exitStatus() != QProcess::NormalExit || exitCode() != 0) return {};
  QList<QByteArray> lines = output.split('\n');
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  if (lines.isEmpty()) return {};
  QByteArray path = lines.last();
  if (path.endsWith('\r')) path.chop(1);
  std::error_code ignored;  // a path that can't be examined is no take
  if (!std::filesystem::is_regular_file(path.toStdString(), ignored)) return {};
  return path.toStdString();
}

void TRecorderProcess::Detach() {
  // The destructor kills only a process it believes to be running.
  if (state() != QProcess::NotRunning) setProcessState(QProcess::NotRunning);
}

}  // namespace linkdesk
