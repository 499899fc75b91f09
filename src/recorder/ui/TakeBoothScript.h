#pragma once
// takebooth's scripted take ("--record-seconds N [--keep]"): one take of a set length in the
// recorder's window, then kept or discarded, by pressing the window's own Record and Keep or
// Discard as a user would (Discard without its question: the script's caller has decided). The
// window shows (or reports) its failures itself; Done says whether there was one.
//
// UI thread only. The window must outlive the script.

#include <QObject>
#include <QString>

namespace linkdesk {

class TTakeBoothFrm;

class TTakeBoothScript : public QObject {
  Q_OBJECT

 public:
  TTakeBoothScript(TTakeBoothFrm& window, double seconds, bool keep);

  // Presses Record. Done follows from the event loop: after the take has ended and was kept or
  // discarded, or at once when no take could start.
  void Start();

 signals:
  // The kept take's path, empty when the take was discarded or none could be kept; failed when
  // the window reported a failure (a take salvaged after one is kept, and still failed).
  void Done(const QString& path, bool failed);

 private:
  void Finish();

  TTakeBoothFrm& window_;
  double seconds_;
  bool keep_;
  bool running_ = false;
  QString kept_;
  bool failed_ = false;
};

}  // namespace linkdesk
