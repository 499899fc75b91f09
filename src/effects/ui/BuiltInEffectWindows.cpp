#include "effects/ui/BuiltInEffectWindows.h"

#include <QApplication>
#include <QPointer>

#include "effects/chain/BuiltInKinds.h"
#include "effects/ui/CompressorDSPFrm.h"
#include "effects/ui/EffectWindowPlacement.h"
#include "effects/ui/EqDSPFrm.h"
#include "effects/ui/GainDSPFrm.h"

namespace linkdesk {

namespace {

// The one window of each kind; QPointer clears itself when the window is deleted.
QPointer<TEqDSPFrm> EqDSPFrm;
QPointer<TCompressorDSPFrm> CompressorDSPFrm;
QPointer<TGainDSPFrm> GainDSPFrm;

// Closes the window (it releases what it holds) and deletes it at once; the Close functions are
// never called from inside the window.
template <class Window>
void CloseWindow(QPointer<Window>& window) {
  if (!window) return;
  Window* closing = window.data();
  window.clear();
  closing->close();
  delete closing;
}

template <class Window>
void OpenWindow(QPointer<Window>& window, TDSPItemC& item) {
  CloseWindow(window);
  // Opened from the modal effects window, the window belongs to it: Qt gives no input to
  // windows that a modal window blocks, the main window's among them. It stays open when the
  // effects window hides, as a window of its own.
  QWidget* owner = QApplication::activeModalWidget();
  window = new Window(item, owner != nullptr ? owner : EffectsMainWindow());
  window->show();
}

}  // namespace

void OpenEqDSPFrm(TDSPItemC& item) { OpenWindow(EqDSPFrm, item); }
void OpenCompressorDSPFrm(TDSPItemC& item) { OpenWindow(CompressorDSPFrm, item); }
void OpenGainDSPFrm(TDSPItemC& item) { OpenWindow(GainDSPFrm, item); }

void CloseEqDSPFrm() { CloseWindow(EqDSPFrm); }
void CloseCompressorDSPFrm() { CloseWindow(CompressorDSPFrm); }
void CloseGainDSPFrm() { CloseWindow(GainDSPFrm); }

namespace {

struct TKindWindow {
  TIntDSPKind Kind;
  void (*Open)(TDSPItemC& item);
  void (*Close)();
};

constexpr TKindWindow kKindWindows[] = {
    {dspEqualizer, OpenEqDSPFrm, CloseEqDSPFrm},
    {dspCompressor, OpenCompressorDSPFrm, CloseCompressorDSPFrm},
    {dspGain, OpenGainDSPFrm, CloseGainDSPFrm},
};
static_assert(FollowsBuiltInKinds(kKindWindows));

}  // namespace

void OpenBuiltInEffectWindow(TDSPItemC& item) {
  kKindWindows[BuiltInKindIndex(item.IntDSPKind)].Open(item);
}

void CloseBuiltInEffectWindow(TIntDSPKind kind) { kKindWindows[BuiltInKindIndex(kind)].Close(); }

}  // namespace linkdesk
