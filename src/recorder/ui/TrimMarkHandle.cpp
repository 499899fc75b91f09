/*
 * A narrow, focusable marker widget that holds one frame position of a take, always clamped into
 * its range. Arrow keys move it by 10 ms, or by 100 ms with Shift, and Home and End jump to the
 * ends. Dragging asks the parent waveform view which frame lies under the pointer. Every real
 * change of the value sends an accessibility value event and emits ValueChanged. Assistive
 * technology sees the handle as a slider in seconds, through a factory that the first handle
 * constructed installs.
 */
#include "recorder/ui/TrimMarkHandle.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "recorder/ui/WaveformView.h"

namespace linkdesk {
namespace {

constexpr int kHandleWidth = 13;

double Seconds(uint64_t frames, uint32_t sampleRate) {
  return static_cast<double>(frames) / static_cast<double>(sampleRate);
}

// The handle as assistive technology sees it: a slider whose value is a time.
class TTrimMarkAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TTrimMarkAccessible(TTrimMarkHandle* handle)
      : QAccessibleWidget(handle, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Value) return Handle()->ValueText();
    return QAccessibleWidget::text(type);
  }

  QVariant currentValue() const override {
    return Seconds(Handle()->Value(), Handle()->SampleRate());
  }
  // Negative seconds become 0, then the value is rounded to the nearest frame. For example, 1.5 s
  // at 48000 Hz gives 72000, which SetValue still clamps into the range.
  void setCurrentValue(const QVariant& value) override {
    Handle()->SetValue(static_cast<uint64_t>(
        std::llround(std::max(0.0, value.toDouble()) * Handle()->SampleRate())));
  }
  QVariant maximumValue() const override {
    return Seconds(Handle()->Maximum(), Handle()->SampleRate());
  }
  QVariant minimumValue() const override {
    return Seconds(Handle()->Minimum(), Handle()->SampleRate());
  }
  QVariant minimumStepSize() const override { return 0.01; }

 private:
  TTrimMarkHandle* Handle() const { return static_cast<TTrimMarkHandle*>(widget()); }
};

// Returns nullptr for any other object, so Qt's other factories or its default interface handle
// it.
QAccessibleInterface* TrimMarkAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(TTrimMarkHandle::staticMetaObject.className()) &&
      object->isWidgetType()) {
    return new TTrimMarkAccessible(static_cast<TTrimMarkHandle*>(object));
  }
  return nullptr;
}

}  // namespace

QString MarkTimeText(uint64_t frames, uint32_t sampleRate) {
  // Rounds to the nearest hundredth of a second. At 48000 Hz, 150000 frames give (15000000 +
  // 24000) / 48000 = 313, shown as "0:03.13". A zero sample rate shows "0:00.00".
  const uint64_t hundredths = sampleRate == 0 ? 0 : (frames * 100 + sampleRate / 2) / sampleRate;
  return QStringLiteral("%1:%2.%3")
      .arg(hundredths / 6000)
      .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
      .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

TTrimMarkHandle::TTrimMarkHandle(QColor colour, QWidget* parent)
    : QWidget(parent), colour_(colour) {
  // As a function-local static this runs only once per process, on the first handle built. The
  // comma operator yields the bool that the static needs.
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(&TrimMarkAccessibleFactory), true);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::SizeHorCursor);
  setFixedWidth(kHandleWidth);
}

QString TTrimMarkHandle::ValueText() const { return MarkTimeText(value_, sampleRate_); }

void TTrimMarkHandle::SetRange(uint64_t minimum, uint64_t maximum) {
  minimum_ = minimum;
  // Raising maximum to at least minimum keeps std::clamp's lo <= hi precondition. SetValue then
  // pulls the current value into the new range, emitting only if it moved.
  maximum_ = std::max(minimum, maximum);
  SetValue(value_);
}

void TTrimMarkHandle::SetValue(uint64_t frames) {
  const uint64_t value = std::clamp(frames, minimum_, maximum_);
  // Returning here keeps ValueChanged and the accessibility event to real changes, for example
  // when a clamp leaves the value where it was.
  if (value == value_) return;
  value_ = value;
  QAccessibleValueChangeEvent event(this, Seconds(value_, sampleRate_));
  QAccessible::updateAccessibility(&event);
  emit ValueChanged();
}

void TTrimMarkHandle::MoveBy(double milliseconds) {
  // Milliseconds become whole frames, so at 48000 Hz, 10 ms is 480 frames. A value of 300 moved
  // left gives -180, which becomes 0 before the unsigned cast, and SetValue then clamps it to
  // minimum.
  const double frames = std::round(milliseconds * sampleRate_ / 1000.0);
  const double moved = static_cast<double>(value_) + frames;
  SetValue(moved <= 0 ? 0 : static_cast<uint64_t>(moved));
}

void TTrimMarkHandle::keyPressEvent(QKeyEvent* event) {
  const double step = event->modifiers() & Qt::ShiftModifier ? 100.0 : 10.0;
  switch (event->key()) {
    case Qt::Key_Left:
      MoveBy(-step);
      break;
    case Qt::Key_Right:
      MoveBy(step);
      break;
    case Qt::Key_Home:
      SetValue(minimum_);
      break;
    case Qt::Key_End:
      SetValue(maximum_);
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void TTrimMarkHandle::DragTo(int x) {
  // Dragging does nothing unless the parent is a TWaveformView. FrameAt takes x in that view's
  // coordinates.
  auto* view = qobject_cast<TWaveformView*>(parentWidget());
  if (view != nullptr) SetValue(view->FrameAt(x));
}

void TTrimMarkHandle::mousePressEvent(QMouseEvent* event) {
  // The press is accepted, so it does not pass on to the waveform view beneath. Its only effect is
  // taking the keyboard focus.
  setFocus(Qt::MouseFocusReason);
  event->accept();
}

void TTrimMarkHandle::mouseMoveEvent(QMouseEvent* event) {
  // Maps to the parent because FrameAt expects view coordinates, not handle coordinates.
  if (event->buttons() & Qt::LeftButton) DragTo(mapToParent(event->position().toPoint()).x());
}

void TTrimMarkHandle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int middle = width() / 2;
  painter.fillRect(QRect(middle - 1, 0, 2, height()), colour_);
  // A flag at the top to grab, filled while the mark has the keyboard.
  const QPolygon flag({QPoint(0, 0), QPoint(width() - 1, 0), QPoint(middle, width() - 2)});
  painter.setPen(colour_);
  // With the focus the flag is filled with the mark's colour. Otherwise it is filled with the
  // palette's Base colour, leaving only its outline in the mark's colour.
  painter.setBrush(hasFocus() ? QBrush(colour_) : QBrush(palette().color(QPalette::Base)));
  painter.drawPolygon(flag);
  if (hasFocus()) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour_, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace linkdesk
