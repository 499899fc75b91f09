#pragma once
// The connection indicator of the status bar: an icon for the state of the connection to the
// station server and a few words (TConnectionMonitor), which are also its tool-tip and its
// accessible description. Its accessible name is "Connection".
//
// Threading: UI thread only.

#include <QIcon>
#include <QWidget>

#include "api/ConnectionStatus.h"

namespace linkdesk {

class TConnectionIndicator : public QWidget {
  Q_OBJECT

 public:
  explicit TConnectionIndicator(QWidget* parent = nullptr);

  // The picture of state; each state has its own.
  static QIcon IconOf(TConnectionState state);

  // A playlist refresh came back, or failed for failure; both now.
  void RefreshSucceeded();
  void RefreshFailed(TFailure failure);

  const TConnectionStatus& Status() const { return monitor_.Status(); }
  const QString& Text() const { return text_; }

  QSize sizeHint() const override;
  // As wide as the longest words of any state, so the window's smallest width keeps them whole
  // whatever comes, and the status bar does not shift when the state changes.
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Show();

  TConnectionMonitor monitor_;
  QString text_;
};

}  // namespace linkdesk
