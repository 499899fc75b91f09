/*
 * Draws the status bar's connection indicator. Each refresh outcome goes to the monitor together
 * with the current wall-clock time. Show then turns the monitor's status into words, keeps them in
 * text_ as tool-tip and accessible description, and asks for a new layout and a repaint.
 * paintEvent draws the state's icon, vertically centred, at the left edge and the words after it.
 * sizeHint measures the current words, while minimumSizeHint measures the widest words of all
 * states.
 */
#include "app/TConnectionIndicator.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "app/TImageCollection.h"

namespace linkdesk {
namespace {

constexpr int kIconSize = 16;
constexpr int kGap = 4;  // between the icon and the words, and after the words

constexpr std::array<const char*, 5> kIcons{
    ":/linkdesk/icons/connecting",   ":/linkdesk/icons/connected",
    ":/linkdesk/icons/unreachable",  ":/linkdesk/icons/unauthorized",
    ":/linkdesk/icons/server-error",
};
// IconOf indexes this array by the state's numeric value, so this fails to compile when the count
// of pictures differs from csFailing + 1.
static_assert(kIcons.size() == csFailing + 1, "one picture per state");

}  // namespace

TConnectionIndicator::TConnectionIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ConnectionIndicator"));
  setAccessibleName(QStringLiteral("Connection"));
  Show();
}

QIcon TConnectionIndicator::IconOf(TConnectionState state) {
  // The static's initializer runs the registration on the first call only, before any icon path is
  // resolved.
  [[maybe_unused]] static const bool registered = (RegisterAppResources(), true);
  return QIcon(QString::fromLatin1(kIcons.at(static_cast<size_t>(state))));
}

void TConnectionIndicator::RefreshSucceeded() {
  monitor_.Succeeded(TWallClock::now());
  Show();
}

void TConnectionIndicator::RefreshFailed(TFailure failure) {
  monitor_.Failed(failure, TWallClock::now());
  Show();
}

void TConnectionIndicator::Show() {
  text_ = QString::fromStdString(ConnectionText(monitor_.Status()));
  setToolTip(text_);
  setAccessibleDescription(text_);
  updateGeometry();
  update();
}

QSize TConnectionIndicator::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  return {kIconSize + kGap + metrics.horizontalAdvance(text_) + kGap,
          std::max(kIconSize, metrics.height())};
}

QSize TConnectionIndicator::minimumSizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  int widest = 0;
  for (int state = csConnecting; state <= csFailing; ++state) {
    // Builds a status for each state from csConnecting to csFailing, only to measure the words
    // that state would show.
    const TConnectionStatus sample{static_cast<TConnectionState>(state), TWallClock::now()};
    widest =
        std::max(widest, metrics.horizontalAdvance(QString::fromStdString(ConnectionText(sample))));
  }
  return {kIconSize + kGap + widest + kGap, std::max(kIconSize, metrics.height())};
}

void TConnectionIndicator::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // Example: a 22-pixel-high indicator puts the icon's top at (22 - 16) / 2 = 3.
  const int iconTop = (height() - kIconSize) / 2;
  IconOf(Status().State).paint(&painter, QRect(0, iconTop, kIconSize, kIconSize));
  const QRect words(kIconSize + kGap, 0, width() - kIconSize - kGap, height());
  painter.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, text_);
}

}  // namespace linkdesk
