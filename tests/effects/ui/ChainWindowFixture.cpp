/*
 * Helpers and a gtest fixture that build a microphone effects chain in the fixture's player
 * configuration, open the effects window on it, and then drive and read that window's chain list.
 * Tests add chain items first, writing any VST files they need, and then call Open. Every helper
 * that reaches the window dereferences frm, so it must be called after Open. WhenModalOpens must
 * be armed before the step that opens a dialog, because that step blocks in the dialog's event
 * loop until the dialog closes.
 */
#include "ChainWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QTreeView>

#include "effects/chain/DSPManager.h"
#include "effects/ui/DSPManagerFr.h"

namespace linkdesk::test {

// A 1 ms timer, owned by the application object, polls for a modal widget. Because a modal exec
// blocks the caller, the callback runs inside the dialog's own event loop. Ticks that find no
// modal widget, or one that is not yet visible, are ignored.
void WhenModalOpens(std::function<void(QWidget& dialog)> act) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible()) return;
    // The timer is stopped and released before act runs, so act fires at most once even if it
    // opens another modal. deleteLater is used because this code runs inside the timer's own slot.
    poll->stop();
    poll->deleteLater();
    act(*dialog);
  });
  poll->start(1);
}

void ClickChild(const QWidget& window, const char* name) {
  auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
  // ASSERT_NE returns from ClickChild only, not from the test. The object name is streamed into
  // the failure message.
  ASSERT_NE(button, nullptr) << name;
  button->click();
}

ChainWindowFixture::ChainWindowFixture() {
  // Both plug-in kinds start allowed, so a test that needs a kind switched off must clear its flag
  // itself.
  env.Ini().AllowVstPlugins = true;
  env.Ini().AllowWinampPlugins = true;
}

ChainWindowFixture::~ChainWindowFixture() {
  // Running VST plug-ins are stopped through the window's manager while the window still exists,
  // and only then is the window destroyed. Both steps are skipped when Open was never called.
  if (frm) frm->DSPManager().StopVST();
  frm.reset();
}

std::string ChainWindowFixture::WriteVst(const std::string& file, int paramCount,
                                         const std::string& editorSize) const {
  std::string params;
  // The values are space separated: paramCount 3 gives "0.5 0.5 0.5", and 0 gives an empty params
  // line.
  for (int i = 0; i < paramCount; ++i) params += i == 0 ? "0.5" : " 0.5";
  std::string content = "fake vst plug-in\nvendor=Test\neffect=" + file + "\nparams=" + params;
  if (!editorSize.empty()) content += "\neditor=" + editorSize;
  // The folder is joined to file without a separator, so VstFolder() must end with one.
  EffectsEnvironment::WriteAnyFile(env.VstFolder() + file, content + "\n");
  return env.VstFolder() + file;
}

TDSPItemC& ChainWindowFixture::AddVst(const std::string& path, TPluginState state) {
  TDSPItemC& item = playerIni.MicDSPList.Add();
  item.PluginType = ptVST;
  item.PluginPath = path;
  // rfind('/') + 1 keeps only the file name, so ".../voice.so" becomes "(VST) voice.so". A path
  // with no '/' gives npos + 1, which wraps to 0 and keeps the whole path.
  item.DispName = "(VST) " + path.substr(path.rfind('/') + 1);
  item.State = state;
  return item;
}

TDSPItemC& ChainWindowFixture::AddBuiltIn(TIntDSPKind kind, TPluginState state) {
  // kind indexes this table directly, so only the three kinds whose values are 0, 1 and 2 in this
  // order are valid.
  static const char* const kNames[] = {"Equalizer", "Compressor", "Gain"};
  TDSPItemC& item = playerIni.MicDSPList.Add();
  item.T = dspIntegrated;
  item.IntDSPKind = kind;
  item.DispName = kNames[kind];
  item.State = state;
  return item;
}

TDSPItemC& ChainWindowFixture::AddWinampDSP(const std::string& file, TPluginState state) {
  TDSPItemC& item = playerIni.MicDSPList.Add();
  item.PluginType = ptDSP;
  item.PluginPath = file;
  item.DispName = "(DSP) " + file;
  item.State = state;
  return item;
}

TMicDSPFrm& ChainWindowFixture::Open() {
  frm = std::make_unique<TMicDSPFrm>(playerIni, env.Ini(), env.DataFolder());
  // The list is filled before show, so its rows reflect every item added before Open.
  frm->DSPManagerFr().UpdateDSPListView();
  frm->show();
  return *frm;
}

QTreeView& ChainWindowFixture::List() const {
  auto* list = frm->findChild<QTreeView*>(QStringLiteral("lDSP"));
  // EXPECT is used rather than ASSERT because gtest ASSERTs can only return from void functions.
  EXPECT_NE(list, nullptr);
  return *list;
}

void ChainWindowFixture::Select(int row) const {
  List().setCurrentIndex(List().model()->index(row, 0));
}

void ChainWindowFixture::Tick(int row, bool ticked) const {
  // This writes the check state through the model, as a user's tick would, rather than by clicking
  // in the view.
  List().model()->setData(List().model()->index(row, 0), ticked ? Qt::Checked : Qt::Unchecked,
                          Qt::CheckStateRole);
}

void ChainWindowFixture::Click(const char* name) const { ClickChild(*frm, name); }

std::vector<std::string> ChainWindowFixture::RowNames() const {
  std::vector<std::string> names;
  const QAbstractItemModel& rows = *List().model();
  for (int i = 0; i < rows.rowCount(); ++i)
    names.push_back(rows.index(i, 1).data().toString().toStdString());
  return names;
}

std::vector<bool> ChainWindowFixture::RowTicks() const {
  std::vector<bool> ticks;
  const QAbstractItemModel& rows = *List().model();
  for (int i = 0; i < rows.rowCount(); ++i)
    ticks.push_back(rows.index(i, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked);
  return ticks;
}

int ChainWindowFixture::SelectedRow() const {
  const QModelIndexList selected = List().selectionModel()->selectedRows();
  // Only the first selected row is reported; the result is -1 when nothing is selected.
  return selected.isEmpty() ? -1 : selected.first().row();
}

}  // namespace linkdesk::test
