/*
 * Paints a take's peak envelope over a seconds scale and hosts two trim handles as child widgets,
 * mapping frames to pixels over WaveRect with XAt and pixels back to frames with FrameAt. SetTake
 * loads a summary and the marks with the handles' signals blocked, then calls OnMarkMoved once.
 * Each later ValueChanged of a handle also lands in OnMarkMoved, which narrows both handles'
 * ranges to keep the marks apart, moves the handle widgets and emits MarksChanged. A press picks
 * the nearer handle and keeps it in dragged_ for the moves that follow.
 */
#include "recorder/ui/WaveformView.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "recorder/ui/TrimMarkHandle.h"

namespace linkdesk {
namespace {

constexpr int kScaleHeight = 16;  // the time scale under the waveform
const QColor kStartColour(40, 140, 230);
const QColor kEndColour(230, 120, 30);

}  // namespace

TWaveformView::TWaveformView(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Waveform"));
  sbTrimStart = new TTrimMarkHandle(kStartColour, this);
  sbTrimStart->setObjectName(QStringLiteral("sbTrimStart"));
  sbTrimStart->setAccessibleName(QStringLiteral("Trim start"));
  sbTrimStart->setToolTip(QStringLiteral("Start of the take (Left/Right 10 ms, Shift 100 ms)"));
  sbTrimEnd = new TTrimMarkHandle(kEndColour, this);
  sbTrimEnd->setObjectName(QStringLiteral("sbTrimEnd"));
  sbTrimEnd->setAccessibleName(QStringLiteral("Trim end"));
  sbTrimEnd->setToolTip(QStringLiteral("End of the take (Left/Right 10 ms, Shift 100 ms)"));
  setTabOrder(sbTrimStart, sbTrimEnd);
  connect(sbTrimStart, &TTrimMarkHandle::ValueChanged, this, &TWaveformView::OnMarkMoved);
  connect(sbTrimEnd, &TTrimMarkHandle::ValueChanged, this, &TWaveformView::OnMarkMoved);
  // With no take both ranges become 0..0 and the handles start hidden.
  SetTake(nullptr, sampleRate_, {});
}

void TWaveformView::SetTake(const TPeakSummary* summary, uint32_t sampleRate,
                            const TTrimMarks& marks) {
  summary_ = summary;
  sampleRate_ = sampleRate;
  playPosition_.reset();
  const uint64_t frames = summary_ ? summary_->Frames() : 0;
  // Blocked so the range and value changes below don't each call OnMarkMoved; it runs once after
  // them.
  const QSignalBlocker blockStart(sbTrimStart);
  const QSignalBlocker blockEnd(sbTrimEnd);
  for (TTrimMarkHandle* handle : {sbTrimStart, sbTrimEnd}) {
    handle->SetSampleRate(sampleRate);
    handle->SetRange(0, frames);
  }
  sbTrimEnd->SetValue(marks.End);
  sbTrimStart->SetValue(marks.Start);
  OnMarkMoved();
  sbTrimStart->setVisible(summary_ != nullptr);
  sbTrimEnd->setVisible(summary_ != nullptr);
}

TTrimMarks TWaveformView::Marks() const { return {sbTrimStart->Value(), sbTrimEnd->Value()}; }

void TWaveformView::SetPlayPosition(std::optional<uint64_t> frame) {
  if (frame == playPosition_) return;
  playPosition_ = frame;
  update();
}

// Each mark keeps at least 10 ms from the other, so the take is never empty.
void TWaveformView::OnMarkMoved() {
  const uint64_t frames = summary_ ? summary_->Frames() : 0;
  // At 48000 Hz the gap is 480 frames (10 ms); it is capped at the take's length so that a shorter
  // take still gets ranges inside 0..frames.
  const uint64_t gap = std::min<uint64_t>(sampleRate_ / 100, frames);
  // Blocked so that narrowing a range cannot call back into this method.
  const QSignalBlocker blockStart(sbTrimStart);
  const QSignalBlocker blockEnd(sbTrimEnd);
  // Compared first because the values are unsigned: an end at 300 with a gap of 480 gives the
  // start a range of 0..0, not a wrapped maximum.
  sbTrimStart->SetRange(0, sbTrimEnd->Value() >= gap ? sbTrimEnd->Value() - gap : 0);
  // A start at 1000 with a gap of 480 lets the end go from 1480 up to frames, the lower limit also
  // capped at frames.
  sbTrimEnd->SetRange(std::min(frames, sbTrimStart->Value() + gap), frames);
  PlaceHandles();
  update();
  emit MarksChanged();
}

// Half a handle's width on either side, so that a mark at the take's first or last frame shows
// whole.
QRect TWaveformView::WaveRect() const {
  const int inset = sbTrimStart->width() / 2;
  return rect().adjusted(inset, 0, -inset, -kScaleHeight);
}

int TWaveformView::XAt(uint64_t frame) const {
  const uint64_t frames = summary_ ? summary_->Frames() : 0;
  const QRect wave = WaveRect();
  // An empty take, or a wave with no width, puts every frame at the left edge and avoids dividing
  // by zero.
  if (frames == 0 || wave.width() <= 0) return wave.left();
  // Frame 24000 of 48000 over a 600-pixel wave lands 300 pixels right of its left edge; the
  // product is taken in 64 bits.
  return wave.left() + static_cast<int>(frame * static_cast<uint64_t>(wave.width()) / frames);
}

uint64_t TWaveformView::FrameAt(int x) const {
  const uint64_t frames = summary_ ? summary_->Frames() : 0;
  const QRect wave = WaveRect();
  if (wave.width() <= 0) return 0;
  // x is clamped to the wave first, so a press left of it gives frame 0 and one right of it gives
  // frames, the take's length.
  return static_cast<uint64_t>(std::clamp(x - wave.left(), 0, wave.width())) * frames /
         static_cast<uint64_t>(wave.width());
}

void TWaveformView::PlaceHandles() {
  for (TTrimMarkHandle* handle : {sbTrimStart, sbTrimEnd}) {
    // Each handle is centred on its mark and spans the wave's height, leaving the time scale free.
    handle->setGeometry(XAt(handle->Value()) - handle->width() / 2, 0, handle->width(),
                        WaveRect().height());
  }
}

void TWaveformView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The frame-to-pixel mapping follows the width, so the handles must move with it.
  PlaceHandles();
}

void TWaveformView::mousePressEvent(QMouseEvent* event) {
  if (!summary_ || event->button() != Qt::LeftButton) return;
  const int x = event->position().toPoint().x();
  // A press exactly between the marks, or with both marks on one pixel, picks the start mark.
  dragged_ = std::abs(x - XAt(sbTrimStart->Value())) <= std::abs(x - XAt(sbTrimEnd->Value()))
                 ? sbTrimStart
                 : sbTrimEnd;
  // The chosen mark takes the keyboard, so the arrow keys move it after the press.
  dragged_->setFocus(Qt::MouseFocusReason);
  dragged_->DragTo(x);
}

void TWaveformView::mouseMoveEvent(QMouseEvent* event) {
  // Moves follow only while the left button is held; dragged_ keeps the mark picked by the last
  // press.
  if (dragged_ != nullptr && (event->buttons() & Qt::LeftButton)) {
    dragged_->DragTo(event->position().toPoint().x());
  }
}

QSize TWaveformView::sizeHint() const { return {600, 140}; }
QSize TWaveformView::minimumSizeHint() const { return {200, 80}; }

void TWaveformView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect wave = WaveRect();
  painter.fillRect(rect(), palette().color(QPalette::Base).darker(115));
  // A placeholder text replaces the drawing when there is no take, an empty one, or no room for
  // the wave.
  if (!summary_ || summary_->Frames() == 0 || wave.width() <= 0) {
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("The take is shown here after Stop"));
    return;
  }

  // One peak column per pixel of the wave, over the whole take; the buffer is reused between
  // repaints.
  columns_.resize(static_cast<size_t>(wave.width()));
  summary_->Columns(0, summary_->Frames(), columns_);
  const double middle = wave.top() + wave.height() / 2.0;
  // One pixel less than half the height, so a full-scale peak stays inside the wave.
  const double half = wave.height() / 2.0 - 1;
  const int startX = XAt(sbTrimStart->Value());
  const int endX = XAt(sbTrimEnd->Value());
  const QColor kept(40, 160, 70);
  const QColor trimmed = palette().color(QPalette::Mid);
  for (int column = 0; column < wave.width(); ++column) {
    const TPeakColumn& peaks = columns_[static_cast<size_t>(column)];
    // Peaks are clamped to -1..1 and the maximum goes up: with middle 62 and half 61, a maximum of
    // 0.5 gives top 31.
    const int top = static_cast<int>(middle - std::clamp(peaks.Max, -1.0f, 1.0f) * half);
    const int bottom = static_cast<int>(middle - std::clamp(peaks.Min, -1.0f, 1.0f) * half);
    const int x = wave.left() + column;
    // Every column is at least one pixel tall; columns from the start mark's x up to, but not
    // including, the end mark's x are drawn as kept.
    painter.fillRect(x, top, 1, std::max(1, bottom - top + 1),
                     x >= startX && x < endX ? kept : trimmed);
  }
  if (playPosition_) {
    // The play position is a red bar two pixels wide over the wave's height.
    painter.fillRect(XAt(*playPosition_), wave.top(), 2, wave.height(), QColor(220, 30, 30));
  }
  PaintTimeScale(painter);
}

// A tick and a time every whole number of seconds that leaves room for the text.
void TWaveformView::PaintTimeScale(QPainter& painter) const {
  const QRect scale(0, height() - kScaleHeight, width(), kScaleHeight);
  painter.setPen(palette().color(QPalette::Text));
  const double seconds = static_cast<double>(summary_->Frames()) / sampleRate_;
  // Room for one label plus 12 pixels of space between labels.
  const int labelWidth = painter.fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 12;
  uint64_t step = 1;
  // Takes the first step whose labels would be at least labelWidth apart, or 600 s when none is;
  // with a width of 600, 120 s and labelWidth 50 the spacing runs 5, 10, 25, then 50 pixels, so
  // the step is 10 s. The 0.001 keeps a zero-length take from dividing by zero.
  for (const uint64_t candidate : {1, 2, 5, 10, 15, 30, 60, 120, 300, 600}) {
    step = candidate;
    if (width() * static_cast<double>(candidate) / std::max(seconds, 0.001) >= labelWidth) break;
  }
  // Ticks go up to the last whole second the take reaches.
  for (uint64_t second = 0; second <= static_cast<uint64_t>(seconds); second += step) {
    const int x = XAt(second * sampleRate_);
    painter.drawLine(x, scale.top(), x, scale.top() + 3);
    const QString text =
        QStringLiteral("%1:%2").arg(second / 60).arg(second % 60, 2, 10, QLatin1Char('0'));
    // The first label that would run past the right edge ends the scale, after its tick is drawn.
    if (x + 2 + painter.fontMetrics().horizontalAdvance(text) > width()) break;
    painter.drawText(x + 2, scale.bottom() - 1, text);
  }
}

}  // namespace linkdesk
