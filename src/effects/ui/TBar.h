#pragma once
// TTBar: an accessible track bar (TDKTrackBar) that reports mouse activity after its own
// handling: OnMouseDown and OnMouseUp for the left button, OnMouseRight when the right button
// goes down, OnMouseMove for every move it receives.
//
// UI thread only.

#include <QMouseEvent>
#include <functional>

#include "effects/ui/DKTrackBar.h"

namespace linkdesk {

class TTBar : public TDKTrackBar {
  Q_OBJECT

 public:
  using TMouseHandler = std::function<void(TTBar& sender, const QMouseEvent& event)>;

  explicit TTBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  TMouseHandler OnMouseDown;
  TMouseHandler OnMouseUp;
  TMouseHandler OnMouseMove;
  TMouseHandler OnMouseRight;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace linkdesk
