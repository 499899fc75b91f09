/*
 * Implements the main-window test fixture and two in-process loopback station servers.
 * HoldingServer counts each request and keeps it unanswered until it is destroyed. ScriptedStation
 * serves a playlist and playing position set by the test, counts requests by action and can keep
 * an insert's answer trickling. MainFrmFixture points XDG_CONFIG_HOME at a temporary folder for
 * its lifetime, writes settings.ini, can start the simulator process, and builds TMainFrm with
 * dialogs replaced by lambdas that record into the fixture's fields. The lookup helpers find
 * window children by object name, so they need Open first.
 */
#include "MainFrmFixture.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "app/TElidedLabel.h"
#include "app/TPlaylistModel.h"
#include "app/TVirtualTreePlaylist.h"
#include "app/UploadStatus.h"
#include "support/NoiseFlac.h"
#include "util/ui/QtUiDispatcher.h"

namespace linkdesk::test {
namespace {

// PlaybackXml(3) gives <Info><Playback playlistpos="3"/></Info>.
std::string PlaybackXml(int position) {
  std::string xml = "<Info><Playback playlistpos=\"";
  xml += std::to_string(position);
  xml += "\"/></Info>";
  return xml;
}

}  // namespace

// SimPlaylist(2) gives "3600\tTrack 1\n3600\tTrack 2\n"; a count of zero or less gives an empty
// text.
std::string SimPlaylist(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += "3600\tTrack ";
    text += std::to_string(i);
    text += '\n';
  }
  return text;
}

std::string MinimalFlac(int seconds) { return SilentFlac(static_cast<uint32_t>(seconds)); }

// A guard against hangs, not a measure: under Wine on a loaded machine a large upload takes long.
bool WaitUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 60000); }

HoldingServer::HoldingServer()
    : server_([this](httplib::Server& routes) {
        // The request is counted first and then waits on released_. The wait gives up the mutex,
        // so several held requests and Requests() can run meanwhile. Each request ends with 503
        // only once the destructor sets release_.
        routes.Get("/", [this](const httplib::Request& request, httplib::Response& response) {
          std::unique_lock lock(mutex_);
          ++requests_[request.get_param_value("action")];
          released_.wait(lock, [this] { return release_; });
          response.status = 503;
        });
      }) {}

// Held handlers are woken here, before server_ (declared last, so destroyed first) stops.
// Otherwise the server would wait on handlers that never return.
HoldingServer::~HoldingServer() {
  {
    std::lock_guard lock(mutex_);
    release_ = true;
  }
  released_.notify_all();
}

int HoldingServer::Requests(const std::string& action) {
  std::lock_guard lock(mutex_);
  // operator[] enters a zero for an action never seen, so the count is 0, not an error.
  return requests_[action];
}

ScriptedStation::ScriptedStation()
    : server_([this](httplib::Server& routes) {
        routes.Get("/", [this](const httplib::Request& request, httplib::Response& response) {
          std::lock_guard lock(mutex_);
          const std::string action = request.get_param_value("action");
          ++requests_[action];
          if (action == "getplaylist2")
            response.set_content(playlistXml_, "text/xml");
          else if (action == "playbackinfo")
            response.set_content(PlaybackXml(playingPos_), "text/xml");
          else
            response.set_content("OK", "text/plain");
        });
        // The body through a content reader: the library's own form reading stops at a few
        // kilobytes, far below a voice track. Only its head, with pos, is kept.
        routes.Post("/", [this](const httplib::Request&, httplib::Response& response,
                                const httplib::ContentReader& reader) {
          std::string head;
          reader([&head](const char* data, size_t size) {
            // Only the first 4096 bytes are kept. With 4000 already held, a 500-byte chunk adds
            // 96. Once full, each chunk adds 0 but still returns true, so the rest of the body is
            // read and dropped.
            head.append(data, std::min(size, head.size() < 4096 ? 4096 - head.size() : 0));
            return true;
          });
          std::lock_guard lock(mutex_);
          ++requests_["insert"];
          // For a head "...&pos=3&len=9" the value is "3". With no '&' after it, find gives npos
          // and the huge length makes substr take the rest. With no "&pos=" at all, the value is
          // empty.
          const size_t pos = head.find("&pos=");
          lastInsertPos_ = pos == std::string::npos
                               ? std::string()
                               : head.substr(pos + 5, head.find('&', pos + 5) - pos - 5);
          if (!holdUploads_) {
            response.set_content("OK", "text/plain");
            return;
          }
          // A blank now and then keeps the answer coming without completing it; a blank that
          // can't be written means the client hung up.
          response.set_chunked_content_provider(
              "text/plain", [this](size_t /*offset*/, httplib::DataSink& sink) {
                // The provider is called again after each blank. Each call waits up to 20 ms for
                // ReleaseUploads or the destructor, then finishes with "OK". The mutex is dropped
                // before writing so a slow socket doesn't block the test's calls.
                std::unique_lock held(mutex_);
                released_.wait_for(held, std::chrono::milliseconds(20),
                                   [this] { return !holdUploads_ || stopping_; });
                if (!holdUploads_ || stopping_) {
                  held.unlock();
                  sink.write("OK", 2);
                  sink.done();
                  return true;
                }
                held.unlock();
                if (sink.write(" ", 1)) return true;
                held.lock();
                // The write failed because the client went away: this is counted, and false ends
                // the response.
                ++abandonedUploads_;
                return false;
              });
        });
      }) {
  IgnoreBrokenPipes();
}

// stopping_ ends any trickling provider with "OK" before server_ is destroyed.
ScriptedStation::~ScriptedStation() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
}

// SetTracks({"A"}) gives <Playlist><TRACK CASTTITLE="A" DURATION="60:00"
// STARTTIME="12:00:00"/></Playlist>; titles are inserted as given.
void ScriptedStation::SetTracks(const std::vector<std::string>& titles) {
  std::string xml = "<Playlist>";
  for (const std::string& title : titles) {
    xml += "<TRACK CASTTITLE=\"";
    xml += title;
    xml += "\" DURATION=\"60:00\" STARTTIME=\"12:00:00\"/>";
  }
  xml += "</Playlist>";
  std::lock_guard lock(mutex_);
  playlistXml_ = std::move(xml);
}

void ScriptedStation::SetPlayingPos(int position) {
  std::lock_guard lock(mutex_);
  playingPos_ = position;
}

void ScriptedStation::HoldUploads() {
  std::lock_guard lock(mutex_);
  holdUploads_ = true;
}

void ScriptedStation::ReleaseUploads() {
  {
    std::lock_guard lock(mutex_);
    holdUploads_ = false;
  }
  released_.notify_all();
}

int ScriptedStation::Requests(const std::string& action) {
  std::lock_guard lock(mutex_);
  return requests_[action];
}

std::string ScriptedStation::LastInsertPos() {
  std::lock_guard lock(mutex_);
  return lastInsertPos_;
}

int ScriptedStation::AbandonedUploads() {
  std::lock_guard lock(mutex_);
  return abandonedUploads_;
}

// Remembers whether XDG_CONFIG_HOME was set at all, so the destructor can unset it rather than
// leave it empty.
MainFrmFixture::MainFrmFixture() {
  if (const char* home = std::getenv("XDG_CONFIG_HOME")) {
    hadConfigHome_ = true;
    oldConfigHome_ = home;
  }
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.Path()));
}

MainFrmFixture::~MainFrmFixture() {
  // The window is destroyed while XDG_CONFIG_HOME still points at the temporary config folder.
  frm.reset();
  if (hadConfigHome_)
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(oldConfigHome_));
  else
    qunsetenv("XDG_CONFIG_HOME");
}

void MainFrmFixture::WriteSettings(int port) {
  std::string text = "object TSettings\r\n  Server = '127.0.0.1'\r\n  Port = ";
  text += std::to_string(port);
  text += "\r\n  User = '";
  text += kSimUser;
  text += "'\r\n  Pass = '";
  text += kSimPass;
  text += "'\r\nend\r\n";
  WriteFile(folder.File("settings.ini"), text);
}

void MainFrmFixture::StartSimulator(int trackCount) {
  // tracks.txt must exist before the process starts, because the options name it. settings.ini is
  // written afterwards with the port the running simulator reports.
  WriteFile(folder.File("tracks.txt"), SimPlaylist(trackCount));
  StationSimOptions options;
  options.User = kSimUser;
  options.Pass = kSimPass;
  options.PlaylistFile = folder.File("tracks.txt");
  options.StoreFolder = folder.Path();
  sim = std::make_unique<StationSimProcess>(options);
  WriteSettings(sim->Port());
}

TMainFrm& MainFrmFixture::Open(int refreshMs) {
  TMainFrmEnvironment environment;
  environment.Settings = settings;
  environment.Dispatcher = std::make_shared<QtUiDispatcher>();
  environment.Timeout = std::chrono::seconds(10);
  environment.ProgramFolder = folder.Path();
  environment.DataFolder = folder.Path();
  environment.SystemIni = &systemIni;
  environment.PlayerIni = &playerIni;
  // Records the starting folder, runs the test's hook while the choice is "open", then answers
  // with chosenFile.
  environment.ChooseVoiceTrack = [this](QWidget*, const std::string& initialFolder) {
    dialogFolder = initialFolder;
    if (whileChoosing) whileChoosing();
    return chosenFile;
  };
  environment.AskAboutUploads = [this](QWidget*) {
    ++uploadQuestions;
    return uploadChoice;
  };
  environment.AskRetry = [this](QWidget*, const std::string& text) {
    retryTexts.push_back(text);
    return answerRetry();
  };
  environment.ShowFailure = [this](QWidget*, const std::string& text, const std::string& details) {
    failureReports.push_back({text, details});
  };
  environment.AskQuestion = [this](QWidget*, const std::string& question) {
    questions.push_back(question);
    return questionAnswer;
  };
  frm = std::make_unique<TMainFrm>(std::move(environment));
  // The interval is changed after construction but before show.
  Timer().setInterval(refreshMs);
  frm->show();
  return *frm;
}

void MainFrmFixture::OpenWithTracks(int count) {
  StartSimulator(count);
  Open(50);
  // A failed ASSERT here returns only from this helper, not from the calling test.
  ASSERT_TRUE(WaitUntil([&] { return Model().rowCount() == count; }));
}

void MainFrmFixture::CloseWindow() {
  // close() comes before reset so the window's close handling runs as at program end.
  frm->close();
  frm.reset();
}

void MainFrmFixture::SelectRows(std::initializer_list<int> rows) const {
  // Clearing first makes the selection exactly the rows given; an empty list leaves nothing
  // selected.
  View().clearSelection();
  for (int row : rows)
    View().selectionModel()->select(Model().index(row, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

TVirtualTreePlaylist& MainFrmFixture::View() const {
  // Dereferenced without a check: Open must have run and the child must exist.
  return *frm->findChild<TVirtualTreePlaylist*>(QStringLiteral("lvPlaylist"));
}

TPlaylistModel& MainFrmFixture::Model() const {
  // The cast relies on the view's model being a TPlaylistModel.
  return *static_cast<TPlaylistModel*>(View().model());
}

QTimer& MainFrmFixture::Timer() const {
  return *frm->findChild<QTimer*>(QStringLiteral("tmrMain"));
}

QString MainFrmFixture::StatusText() const { return StatusPanel().FullText(); }

TElidedLabel& MainFrmFixture::StatusPanel() const {
  return *frm->findChild<TElidedLabel*>(QStringLiteral("StatusPanel"));
}

void MainFrmFixture::Click(const char* buttonName) const {
  frm->findChild<QAbstractButton*>(QString::fromLatin1(buttonName))->click();
}

QString MainFrmFixture::CellText(int row, int column) const {
  return Model().index(row, column).data().toString();
}

QStringList MainFrmFixture::Titles() const {
  QStringList titles;
  for (int row = 0; row < Model().rowCount(); ++row)
    titles.append(CellText(row, TPlaylistModel::colTitle));
  return titles;
}

bool MainFrmFixture::DropOn(int row, const QMimeData& mime) const {
  // Aims at the centre of column 1 of the row.
  return DropAt(View().visualRect(Model().index(row, 1)).center(), mime);
}

bool MainFrmFixture::DropAt(const QPoint& at, const QMimeData& mime) const {
  // All three events are sent even if an earlier one was refused. The result is true only when
  // each was accepted.
  QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(View().viewport(), &enter);
  QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(View().viewport(), &move);
  QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(View().viewport(), &drop);
  return enter.isAccepted() && move.isAccepted() && drop.isAccepted();
}

TUploadStatus* MainFrmFixture::UploadStatus() const {
  return frm->findChild<TUploadStatus*>(QStringLiteral("UploadStatus"));
}

int MainFrmFixture::SimRequests(const std::string& action) const {
  const std::string output = sim->Output();
  // Spaces on both sides keep " move " from matching inside " moved ". The search resumes one past
  // each hit, so every occurrence counts.
  const std::string needle = " " + action + " ";
  int count = 0;
  for (size_t at = output.find(needle); at != std::string::npos; at = output.find(needle, at + 1))
    ++count;
  return count;
}

bool MainFrmFixture::WaitForFreshPlaylist() {
  // Two more answers are needed because the first new one may already have been in flight when
  // this was called.
  const int seen = SimRequests("getplaylist2");
  return WaitUntil([&] { return SimRequests("getplaylist2") >= seen + 2; });
}

}  // namespace linkdesk::test
