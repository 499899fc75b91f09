#pragma once
// What starting the recorder differs in from one system to the other: its file name in the
// program folder and the settings of its process.

#include <QProcess>
#include <QString>
#include <string>

namespace linkdesk {

// The recorder program in the program folder (which ends in a separator).
QString RecorderProgramPath(const std::string& programFolder);

// Sets up the process before it starts.
void PrepareRecorderStart(QProcess& process);

}  // namespace linkdesk
