#include "app/RecorderPlatform.h"

namespace linkdesk {

QString RecorderProgramPath(const std::string& programFolder) {
  return QString::fromStdString(programFolder + "takebooth.exe");
}

// A write to a pipe whose reader has gone fails on Windows rather than ending the writer: nothing
// to set up.
void PrepareRecorderStart(QProcess& /*process*/) {}

}  // namespace linkdesk
