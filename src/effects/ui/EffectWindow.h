#pragma once
// The frame of the built-in effect windows: a dialog for one chain item (D) that is not modal,
// that Esc and close() close for good (it deletes itself later), and that fills itself once,
// when it is first shown. Its controls write the item's Params only once InitFinished is set.
//
// UI thread only. The item must outlive the window.

#include <QDialog>
#include <QPushButton>
#include <functional>

namespace linkdesk {

class TDSPItemC;

class TEffectWindow : public QDialog {
  Q_OBJECT

 public:
  TEffectWindow(TDSPItemC& item, QWidget* parent);

  TDSPItemC& D;
  bool InitFinished = false;

  // Esc closes the window rather than hiding it.
  void reject() override;

 protected:
  // Runs at the first show.
  virtual void FormShow() = 0;
  // Runs when the window closes, before it is deleted.
  virtual void FormClose() {}

  // A push button of the window at place that runs onClick.
  QPushButton* AddButton(const char* name, const QString& text, const QRect& place,
                         std::function<void()> onClick);
  // Applies the item's Params to its running effect, if it runs.
  void UpdateRunningEffect();

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool FShown = false;
};

}  // namespace linkdesk
