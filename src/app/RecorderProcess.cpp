/*
 * Starts the recorder as a child process with its errors forwarded to ours and no input. After it
 * ends, the path of the kept take is read from the last non-blank line of its standard output.
 */
#include "app/RecorderProcess.h"

#include <filesystem>

#include "api/VoiceTrackCheck.h"
#include "app/RecorderPlatform.h"

namespace linkdesk {

TRecorderProcess::TRecorderProcess(const QString& program, const QStringList& arguments,
                                   QObject* parent)
    : QProcess(parent) {
  setObjectName(QStringLiteral("RecorderProcess"));
  setProgram(program);
  setArguments(arguments);
  setProcessChannelMode(QProcess::ForwardedErrorChannel);
  setStandardInputFile(QProcess::nullDevice());
  PrepareRecorderStart(*this);
}

bool TRecorderProcess::Start() {
  start();
  return waitForStarted();
}

std::string TRecorderProcess::StartFailure() const {
  const std::string path = program().toStdString();
  std::error_code ignored;  // what can't be examined is reported by the start's own error
  // Not found is reported only when exists says so without an error; when existence can't be
  // checked, errorString explains the failed start.
  if (!std::filesystem::exists(path, ignored) && !ignored) {
    return "The recorder was not found. It was looked for at " + path + ".";
  }
  return "The recorder " + path + " could not be started: " + errorString().toStdString();
}

std::string TRecorderProcess::KeptTake() {
  const QByteArray output = readAllStandardOutput();
  QList<QByteArray> lines = output.split('\n');
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  // No output, or only blank lines, gives an empty path.
  if (lines.isEmpty()) return {};
  QByteArray path = lines.last();
  // A line ended by "\r\n" keeps its "\r" after splitting on "\n", so it is cut off here.
  if (path.endsWith('\r')) path.chop(1);
  CheckVoiceTrack(path.toStdString());
  return path.toStdString();
}

void TRecorderProcess::Detach() {
  // The destructor kills only a process it believes to be running.
  if (state() != QProcess::NotRunning) setProcessState(QProcess::NotRunning);
}

}  // namespace linkdesk
