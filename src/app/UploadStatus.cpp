/*
 * Shows one upload as a row in the status bar: a label that takes the whole stretch beside a
 * Cancel button. The constructor fixes subject_ once, so later texts change only the prefix and
 * the percent. The text reads "Preparing …" until the first SetPercent call, then "Uploading …:
 * n%". sizeHint reserves room for the 100% text.
 */
#include "app/UploadStatus.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "app/TElidedLabel.h"

namespace linkdesk {

TUploadStatus::TUploadStatus(const QString& fileName, const QString& duration, QWidget* parent)
    : QWidget(parent),
      subject_(QStringLiteral("%1 (%2)").arg(fileName, duration)),
      label_(new TElidedLabel(this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("UploadStatus"));
  cancel_->setObjectName(QStringLiteral("btCancelUpload"));
  cancel_->setAccessibleName(QStringLiteral("Cancel the upload of %1").arg(fileName));
  cancel_->setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label_, 1);
  layout->addWidget(cancel_);
  // Reading the body is quick next to sending it, yet a large take takes a moment.
  label_->SetFullText(QStringLiteral("Preparing %1\u2026").arg(subject_));
  // The label may be squeezed below its text's width, but never below half the subject's width, so
  // some of the name always shows.
  label_->setMinimumWidth(label_->fontMetrics().horizontalAdvance(subject_) / 2);
  // The button does nothing while Cancel is unset.
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (Cancel) Cancel();
  });
}

void TUploadStatus::SetPercent(int percent) {
  label_->SetFullText(QStringLiteral("Uploading %1: %2%").arg(subject_).arg(percent));
}

QString TUploadStatus::Text() const { return label_->FullText(); }

QSize TUploadStatus::sizeHint() const {
  // Sized for 100%, the widest percent, so the width does not jump as the percent grows. The
  // label's margins are added because horizontalAdvance measures only the glyphs.
  const QString longest = QStringLiteral("Uploading %1: 100%").arg(subject_);
  const int spacing = layout()->spacing();
  const int label = label_->fontMetrics().horizontalAdvance(longest) + 2 * label_->margin() +
                    label_->contentsMargins().left() + label_->contentsMargins().right();
  // Only the width is computed here; the height is the layout's own.
  return {label + spacing + cancel_->sizeHint().width(), QWidget::sizeHint().height()};
}

}  // namespace linkdesk
