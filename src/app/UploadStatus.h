#pragma once
// One upload in the status bar: what goes where and how far it is ("Uploading VT 14-03.flac
// (3:25): 42%"), with a Cancel button that the keyboard reaches too.
//
// Threading: UI thread only.

#include <QWidget>
#include <functional>

class QPushButton;

namespace linkdesk {

class TElidedLabel;

class TUploadStatus : public QWidget {
  Q_OBJECT

 public:
  // fileName without its folder; duration as the playlist shows it.
  TUploadStatus(const QString& fileName, const QString& duration, QWidget* parent = nullptr);

  // The body is built and goes out: percent of it sent so far.
  void SetPercent(int percent);
  QString Text() const;

  // Wide enough for the longest progress text and the button: the status bar gives it that
  // width before any to the status text.
  QSize sizeHint() const override;

  // The Cancel button was pressed.
  std::function<void()> Cancel;

 private:
  QString subject_;  // "VT 14-03.flac (3:25)"
  TElidedLabel* label_;
  QPushButton* cancel_;
};

}  // namespace linkdesk
