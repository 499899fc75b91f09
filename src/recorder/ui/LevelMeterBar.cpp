/*
 * Paints a level reading on a -60 to 0 dB scale as a full-height RMS bar, a middle-third peak bar,
 * a hold line and a clip box at the right; SetReading stores each reading, keeps the accessible
 * description equal to its LevelText and schedules a repaint.
 */
#include "recorder/ui/LevelMeterBar.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>

namespace linkdesk {
namespace {

constexpr float kScaleBottomDb = -60.0f;

QString DbText(float db) {
  return db <= kMeterFloorDb ? QStringLiteral("-inf") : QString::number(db, 'f', 1);
}

// Share of the width that a level fills.
double Fraction(float db) {
  // Maps -60 dB or less to 0, -30 dB to 0.5, and 0 dB or more to 1.
  return std::clamp((db - kScaleBottomDb) / -kScaleBottomDb, 0.0f, 1.0f);
}

}  // namespace

QString LevelText(const TLevelReading& reading) {
  QString text = QStringLiteral("Peak %1 dBFS, RMS %2 dBFS, hold %3 dBFS")
                     .arg(DbText(reading.PeakDb), DbText(reading.RmsDb), DbText(reading.HoldDb));
  if (reading.Clipped) text += QStringLiteral(", clipped");
  return text;
}

TLevelMeterBar::TLevelMeterBar(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Level"));
  setAccessibleDescription(LevelText(reading_));
  setMinimumHeight(24);
}

void TLevelMeterBar::SetReading(const TLevelReading& reading) {
  reading_ = reading;
  const QString text = LevelText(reading);
  // The description is set only when its text changes, not on every refresh.
  if (text != accessibleDescription()) setAccessibleDescription(text);
  update();
}

QSize TLevelMeterBar::sizeHint() const { return {360, 28}; }

void TLevelMeterBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int clipWidth = 12;
  // The scale stops clipWidth + 2 pixels short of the right edge, which leaves a gap and then the
  // clip box.
  const QRect scale = rect().adjusted(0, 0, -(clipWidth + 2), 0);
  painter.fillRect(rect(), palette().color(QPalette::Base).darker(115));
  const auto width = [&](float db) { return static_cast<int>(Fraction(db) * scale.width()); };

  painter.fillRect(QRect(scale.left(), scale.top(), width(reading_.RmsDb), scale.height()),
                   QColor(40, 160, 70));
  const int peakTop = scale.top() + scale.height() / 3;
  // Peaks above -6 dB turn amber.
  const QColor peakColour = reading_.PeakDb > -6.0f ? QColor(230, 170, 30) : QColor(90, 200, 110);
  painter.fillRect(QRect(scale.left(), peakTop, width(reading_.PeakDb), scale.height() / 3),
                   peakColour);
  const int hold = scale.left() + width(reading_.HoldDb);
  // The hold line is 2 pixels wide and ends at the hold level, kept inside the scale's left edge.
  painter.fillRect(QRect(std::max(scale.left(), hold - 2), scale.top(), 2, scale.height()),
                   palette().color(QPalette::Text));
  painter.fillRect(QRect(scale.right() + 3, scale.top(), clipWidth, scale.height()),
                   reading_.Clipped ? QColor(220, 30, 30) : QColor(90, 30, 30));
}

}  // namespace linkdesk
