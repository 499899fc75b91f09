#pragma once
// The recorder program as the main window runs it: started without a shell, its standard output
// collected until it exits (it prints the kept take's path there), its standard error passed
// through to ours.
//
// A recorder outlives the window that started it: Detach lets it go, so that destroying this
// object neither kills it nor waits for it. A path printed after its reader has gone is lost
// without ending the recorder.
//
// Threading: the thread that created it (the UI thread). Only KeptTake throws.

#include <QProcess>
#include <QStringList>
#include <string>

namespace linkdesk {

class TRecorderProcess : public QProcess {
  Q_OBJECT

 public:
  TRecorderProcess(const QString& program, const QStringList& arguments, QObject* parent);

  // Starts the program and waits until it runs; false when it could not be started.
  bool Start();
  // Why Start failed, naming where the program was looked for.
  std::string StartFailure() const;
  // The path on the last line the recorder printed, whatever its exit status: a take it kept
  // and printed stays kept when the recorder then fails or crashes on its way out. Empty when
  // it printed nothing. Throws as CheckVoiceTrack does when the path names no FLAC take of a
  // stated length. Call once, after it has finished.
  std::string KeptTake();
  // Lets a running recorder go on by itself.
  void Detach();
};

}  // namespace linkdesk
