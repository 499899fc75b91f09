#include "effects/ui/FrmVSTParam.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "effects/plugins/BassVstBinding.h"
#include "effects/plugins/FloatExceptionsMasked.h"
#include "effects/ui/DKTrackBar.h"
#include "effects/ui/EffectWindowPlacement.h"

namespace linkdesk {
namespace {

constexpr int kDefaultEditorSize = 600;
constexpr int kTextViewWidth = 500;
constexpr int kTextViewHeight = 400;
constexpr int kMaxRows = 100;
constexpr int kRowHeight = 28;
constexpr int kTopMargin = 10;
constexpr int kNameLeft = 6;
constexpr int kTrackWidth = 200;
constexpr int kValueGap = 8;
constexpr int kTrackRange = 1000;
// How often the window compares its size with the open editor's rectangle.
constexpr int kEditorSizeCheckMs = 250;

// The 8-bit texts of the information record, up to their terminator or their full length.
QString FieldText(const char* text, size_t size) {
  return QString::fromLocal8Bit(text, static_cast<qsizetype>(strnlen(text, size)));
}

int TrackPosition(float value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * kTrackRange));
}

}  // namespace

TFrmVSTParam::TFrmVSTParam(const TDSPItemC& item, const TBassVstInfo& info, QWidget* owner)
    : QWidget(owner, Qt::Window), FItem(item) {
  setWindowTitle(QStringLiteral("VST"));
  resize(info.editorWidth == 0 ? kDefaultEditorSize : static_cast<int>(info.editorWidth),
         info.editorHeight == 0 ? kDefaultEditorSize : static_cast<int>(info.editorHeight));
  CenterOnMainWindow(this);
}

TFrmVSTParam::~TFrmVSTParam() {
  // The instance's editor draws into this window: close it first, unless the instance has gone
  // (it took its editor along) and its handle may already name another one.
  if (FEditorInstance != 0 && FItem.H == FEditorInstance && BassVSTLoaded())
    BassVst().EmbedEditor(FEditorInstance, 0);
}

void TFrmVSTParam::EmbedEditor() {
  const TFloatExceptionsMasked masked;
  if (!BassVst().EmbedEditor(FItem.H, static_cast<uintptr_t>(winId()))) return;
  FEditorInstance = FItem.H;
  // Many editors know their size only once they are open, and some change it later (asking the
  // host to resize): the window follows the editor's rectangle while the editor is open.
  FitEditor();
  CenterOnMainWindow(this);  // centred at the editor's size, not the size guessed before
  auto* follow = new QTimer(this);
  connect(follow, &QTimer::timeout, this, &TFrmVSTParam::FitEditor);
  follow->start(kEditorSizeCheckMs);
}

void TFrmVSTParam::FitEditor() {
  TBassVstInfo info;
  if (FEditorInstance == 0 || FItem.H != FEditorInstance ||
      !BassVst().GetInfo(FEditorInstance, &info) || info.editorWidth == 0 || info.editorHeight == 0)
    return;
  const QSize editor(static_cast<int>(info.editorWidth), static_cast<int>(info.editorHeight));
  if (size() != editor || minimumSize() != editor) setFixedSize(editor);
}

void TFrmVSTParam::BuildTextUI() {
  resize(kTextViewWidth, kTextViewHeight);
  CenterOnMainWindow(this);
  H = FItem.H;
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  delete layout();
  UI.clear();

  auto* scroll = new QScrollArea(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  FRows = new QWidget;
  FRows->setObjectName(QStringLiteral("Rows"));

  const TBassVstApi& vst = BassVst();
  const int count = std::min(vst.GetParamCount(H), kMaxRows);
  UI.resize(static_cast<size_t>(std::max(count, 0)));
  const int trackLeft = QFontMetrics(font()).horizontalAdvance(QStringLiteral("WWWWWWWWWWWWWWWW"));
  for (int i = 0; i < count; ++i) {
    TBassVstParamInfo param;
    if (!vst.GetParamInfo(H, i, &param)) continue;
    const int top = i * kRowHeight + kTopMargin;
    const QString name = FieldText(param.name, sizeof param.name);
    auto* label = new QLabel(name, FRows);
    label->move(kNameLeft, top);

    auto* track = new TDKTrackBar(Qt::Horizontal, FRows);
    track->setObjectName(QStringLiteral("Track%1").arg(i));
    track->setGeometry(trackLeft, top, kTrackWidth, track->sizeHint().height());
    // A plug-in's parameters run from 0 to 1: the slider covers exactly that and starts where the
    // parameter stands, so that the first move changes it a little rather than jumping.
    track->setRange(0, kTrackRange);
    track->setTickPosition(QSlider::NoTicks);
    track->setValue(TrackPosition(vst.GetParam(H, i)));
    track->setProperty("tag", i);
    track->SetAccessibleName(name);
    connect(track, &QSlider::valueChanged, this, [this, i] { TrackChange(i); });

    auto* value = new QLabel(FieldText(param.display, sizeof param.display), FRows);
    value->setObjectName(QStringLiteral("Val%1").arg(i));
    value->move(trackLeft + kTrackWidth + kValueGap, top);
    UI[static_cast<size_t>(i)] = {value, track};
  }
  FRows->resize(trackLeft + kTrackWidth + kValueGap +
                    QFontMetrics(font()).horizontalAdvance(QStringLiteral("WWWWWWWWWWWWWWWW")),
                std::max(count, 0) * kRowHeight + 2 * kTopMargin);
  scroll->setWidget(FRows);
}

void TFrmVSTParam::TrackChange(int index) {
  const TVSTUI& row = UI[static_cast<size_t>(index)];
  const TBassVstApi& vst = BassVst();
  const TFloatExceptionsMasked masked;
  vst.SetParam(H, index, static_cast<float>(row.Track->value()) / kTrackRange);
  TBassVstParamInfo param;
  if (vst.GetParamInfo(H, index, &param))
    row.Val->setText(FieldText(param.display, sizeof param.display));
}

void ShowVSTParamWindow(TDSPItemC& item, const TBassVstInfo& info, bool textUI, QWidget* owner) {
  if (auto* shown = dynamic_cast<TFrmVSTParam*>(item.Frm.get())) {
    shown->show();
    shown->raise();
    return;
  }
  auto window = std::make_unique<TFrmVSTParam>(item, info, owner);
  if (textUI)
    window->BuildTextUI();
  else
    window->EmbedEditor();
  window->show();
  item.Frm = std::move(window);
}

}  // namespace linkdesk
