#pragma once
// The stopped take's waveform: the peak envelope (lowest and highest sample per pixel, from the
// summary built while recording, so a repaint never reads the file), a time scale under it, the
// part outside the trim marks dimmed, the two marks (TTrimMarkHandle: Tab goes from one to the
// other) and, during Play back, the play position. A press on the waveform moves the nearer mark
// there and gives it the keyboard.
//
// UI thread only. The summary shown must stay unchanged and alive while it is shown.

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "recorder/PeakSummary.h"
#include "recorder/TakeTrim.h"

namespace linkdesk {

class TTrimMarkHandle;

class TWaveformView : public QWidget {
  Q_OBJECT

 public:
  explicit TWaveformView(QWidget* parent = nullptr);

  // Shows a take with its marks; nullptr shows none.
  void SetTake(const TPeakSummary* summary, uint32_t sampleRate, const TTrimMarks& marks);
  TTrimMarks Marks() const;
  // The frame of the take being heard; nothing when it is not played.
  void SetPlayPosition(std::optional<uint64_t> frame);
  // The frame under x (widget coordinates), within the take.
  uint64_t FrameAt(int x) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void MarksChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int XAt(uint64_t frame) const;
  QRect WaveRect() const;
  void OnMarkMoved();
  void PlaceHandles();
  void PaintTimeScale(QPainter& painter) const;

  const TPeakSummary* summary_ = nullptr;
  uint32_t sampleRate_ = 48000;
  std::optional<uint64_t> playPosition_;
  TTrimMarkHandle* dragged_ = nullptr;
  mutable std::vector<TPeakColumn> columns_;  // the paint's buffer, kept between repaints

  TTrimMarkHandle* sbTrimStart;
  TTrimMarkHandle* sbTrimEnd;
};

}  // namespace linkdesk
