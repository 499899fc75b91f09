#pragma once
// takebooth's scripted take ("--record-seconds N [--keep]"): one take of a set length in the
// recorder's window, then kept or discarded, by pressing the window's own Record and Keep or
// Discard as a user would. The window shows (or reports) its failures itself.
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
  // The kept take's path; empty when the take was discarded or none could be kept.
  void Done(const QString& path);

 private:
  void Finish();

  TTakeBoothFrm& window_;
  double seconds_;
  bool keep_;
  bool running_ = false;
  QString kept_;
};

}  // namespace linkdesk
