#pragma once
// One trim mark of the waveform: a handle over the waveform that the mouse drags and the
// keyboard moves (Left/Right 10 ms, with Shift 100 ms, Home/End to its limits). To assistive
// technology it is a slider whose value is a time: the value interface gives seconds, the value
// text reads "0:01.15". The waveform view sets its limits and puts it in place.
//
// UI thread only.

#include <QWidget>
#include <cstdint>

namespace linkdesk {

class TTrimMarkHandle : public QWidget {
  Q_OBJECT

 public:
  explicit TTrimMarkHandle(QColor colour, QWidget* parent = nullptr);

  uint32_t SampleRate() const { return sampleRate_; }
  uint64_t Value() const { return value_; }
  uint64_t Minimum() const { return minimum_; }
  uint64_t Maximum() const { return maximum_; }
  // The value as a time, "m:ss.cc".
  QString ValueText() const;

  void SetSampleRate(uint32_t sampleRate) { sampleRate_ = sampleRate; }
  void SetRange(uint64_t minimum, uint64_t maximum);
  // Moves the mark within its range; ValueChanged when it moved.
  void SetValue(uint64_t frames);
  // Moves the mark to the frame under x, a position in the parent's coordinates.
  void DragTo(int x);

 signals:
  void ValueChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void MoveBy(double milliseconds);

  QColor colour_;
  uint32_t sampleRate_ = 48000;
  uint64_t value_ = 0;
  uint64_t minimum_ = 0;
  uint64_t maximum_ = 0;
};

// "m:ss.cc" for a number of frames at a sample rate.
QString MarkTimeText(uint64_t frames, uint32_t sampleRate);

}  // namespace linkdesk
