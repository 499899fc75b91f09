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
  SetTake(nullptr, sampleRate_, {});
}

void TWaveformView::SetTake(const TPeakSummary* summary, uint32_t sampleRate,
                            const TTrimMarks& marks) {
  summary_ = summary;
  sampleRate_ = sampleRate;
  playPosition_.reset();
  const uint64_t frames = summary_ ? summary_->Frames() : 0;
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
  const uint64_t gap = std::min<uint64_t>(sampleRate_ / 100, frames);
  const QSignalBlocker blockStart(sbTrimStart);
  const QSignalBlocker blockEnd(sbTrimEnd);
  sbTrimStart->SetRange(0, sbTrimEnd->Value() >= gap ? sbTrimEnd->Value() - gap : 0);
  sbTrimEnd->SetRange(std::min(frames, sbTrimStart->Value() + gap), frames);
  PlaceHandles();
  update();
  emit MarksChanged();
}

QRect TWaveformView::WaveRect() const { return rect().adjusted(0, 0, 0, -kScaleHeight); }

int TWaveformView::XAt(uint64_t frame) const {
  const uint64_t frames = summary_ ? summary_->Frames() : 0;
  if (frames == 0) return 0;
  return static_cast<int>(frame * static_cast<uint64_t>(width()) / frames);
}

uint64_t TWaveformView::FrameAt(int x) const {
  const uint64_t frames = summary_ ? summary_->Frames() : 0;
  if (width() <= 0) return 0;
  return static_cast<uint64_t>(std::clamp(x, 0, width())) * frames /
         static_cast<uint64_t>(width());
}

void TWaveformView::PlaceHandles() {
  for (TTrimMarkHandle* handle : {sbTrimStart, sbTrimEnd}) {
    handle->setGeometry(XAt(handle->Value()) - handle->width() / 2, 0, handle->width(),
                        WaveRect().height());
  }
}

void TWaveformView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceHandles();
}

void TWaveformView::mousePressEvent(QMouseEvent* event) {
  if (!summary_ || event->button() != Qt::LeftButton) return;
  const int x = event->position().toPoint().x();
  dragged_ = std::abs(x - XAt(sbTrimStart->Value())) <= std::abs(x - XAt(sbTrimEnd->Value()))
                 ? sbTrimStart
                 : sbTrimEnd;
  dragged_->setFocus(Qt::MouseFocusReason);
  dragged_->DragTo(x);
}

void TWaveformView::mouseMoveEvent(QMouseEvent* event) {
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
  if (!summary_ || summary_->Frames() == 0 || wave.width() <= 0) return;

  columns_.resize(static_cast<size_t>(wave.width()));
  summary_->Columns(0, summary_->Frames(), columns_);
  const double middle = wave.top() + wave.height() / 2.0;
  const double half = wave.height() / 2.0 - 1;
  const int startX = XAt(sbTrimStart->Value());
  const int endX = XAt(sbTrimEnd->Value());
  const QColor kept(40, 160, 70);
  const QColor trimmed = palette().color(QPalette::Mid);
  for (int x = 0; x < wave.width(); ++x) {
    const TPeakColumn& column = columns_[static_cast<size_t>(x)];
    const int top = static_cast<int>(middle - std::clamp(column.Max, -1.0f, 1.0f) * half);
    const int bottom = static_cast<int>(middle - std::clamp(column.Min, -1.0f, 1.0f) * half);
    painter.fillRect(x, top, 1, std::max(1, bottom - top + 1),
                     x >= startX && x < endX ? kept : trimmed);
  }
  if (playPosition_) {
    painter.fillRect(XAt(*playPosition_), wave.top(), 2, wave.height(), QColor(220, 30, 30));
  }
  PaintTimeScale(painter);
}

// A tick and a time every whole number of seconds that leaves room for the text.
void TWaveformView::PaintTimeScale(QPainter& painter) const {
  const QRect scale(0, height() - kScaleHeight, width(), kScaleHeight);
  painter.setPen(palette().color(QPalette::Text));
  const double seconds = static_cast<double>(summary_->Frames()) / sampleRate_;
  const int labelWidth = painter.fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 12;
  uint64_t step = 1;
  for (const uint64_t candidate : {1, 2, 5, 10, 15, 30, 60, 120, 300, 600}) {
    step = candidate;
    if (width() * static_cast<double>(candidate) / std::max(seconds, 0.001) >= labelWidth) break;
  }
  for (uint64_t second = 0; second <= static_cast<uint64_t>(seconds); second += step) {
    const int x = XAt(second * sampleRate_);
    painter.drawLine(x, scale.top(), x, scale.top() + 3);
    painter.drawText(x + 2, scale.bottom() - 1,
                     QStringLiteral("%1:%2").arg(second / 60).arg(second % 60, 2, 10, QLatin1Char('0')));
  }
}

}  // namespace linkdesk
