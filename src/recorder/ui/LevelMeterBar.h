#pragma once
// The level meter's bar: the RMS level as a filled bar, the peak as a thinner bar over it, the
// peak hold as a line and a red clip mark at the right end, on a scale from -60 to 0 dBFS.
// Its accessible value is the text of the reading. UI thread only.

#include <QWidget>

#include "recorder/LevelMeter.h"

namespace linkdesk {

class TLevelMeterBar : public QWidget {
  Q_OBJECT

 public:
  explicit TLevelMeterBar(QWidget* parent = nullptr);

  void SetReading(const TLevelReading& reading);
  const TLevelReading& Reading() const { return reading_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TLevelReading reading_;
};

// "Peak -12.3 dBFS, RMS -18.0 dBFS, hold -6.0 dBFS" with ", clipped" when the clip mark is on;
// levels at the floor read "-inf".
QString LevelText(const TLevelReading& reading);

}  // namespace linkdesk
