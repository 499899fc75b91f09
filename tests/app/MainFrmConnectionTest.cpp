// The connection indicator beside the status text, against real servers on loopback: what the
// refreshes say about the connection, in words, icon and accessible description, while the status
// text says in the presenter's words why the last refresh failed (unless the indicator says it
// already), with the transport's own text in its tool-tip, and the rows are dimmed.
#include <QAccessible>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <memory>
#include <mutex>

#include "MainFrmFixture.h"
#include "app/TConnectionIndicator.h"
#include "app/TElidedLabel.h"
#include "app/TPlaylistModel.h"

namespace linkdesk::test {
namespace {

class MainFrmConnectionTest : public MainFrmFixture {
 protected:
  TConnectionIndicator& Indicator() const {
    return *frm->findChild<TConnectionIndicator*>(QStringLiteral("ConnectionIndicator"));
  }

  // Whether the indicator's words, tool-tip and accessible description all match pattern.
  testing::AssertionResult Shows(const QString& pattern) const {
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&Indicator());
    for (const QString& text :
         {Indicator().Text(), Indicator().toolTip(), accessible->text(QAccessible::Description)}) {
      if (!whole.match(text).hasMatch())
        return testing::AssertionFailure() << text.toStdString() << " !~ " << pattern.toStdString();
    }
    return testing::AssertionSuccess();
  }

  // Whether every cell is drawn dimmed, as a list that is not current.
  bool Dimmed() const {
    const QColor dim = QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
    for (int row = 0; row < Model().rowCount(); ++row) {
      for (int column = 0; column < TPlaylistModel::colCount; ++column) {
        const QVariant foreground = Model().index(row, column).data(Qt::ForegroundRole);
        if (!foreground.isValid() || foreground.value<QBrush>().color() != dim) return false;
      }
    }
    return Model().rowCount() > 0;
  }
};

constexpr const char* kClock = "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]";

TEST_F(MainFrmConnectionTest, EachOutcomeOfTheRefreshShowsItsState) {
  struct Case {
    const char* name;
    std::function<int()> server;  // starts the peer and gives its port; null: no settings
    TConnectionState state;
    QString words;
    QString statusText;  // a pattern of the whole status text
    bool detailed;       // the tool-tip adds the transport's or the server's own text
  };
  std::unique_ptr<LoopbackPort> refusing;
  std::unique_ptr<LocalHttpServer> failing;
  const Case cases[] = {
      {"not configured", nullptr, csUnreachable, QStringLiteral("Not reachable since ") + kClock,
       QStringLiteral("Connection not configured\\. Please open Settings\\."), false},
      {"simulator",
       [&] {
         StartSimulator(3);
         return sim->Port();
       },
       csConnected, QStringLiteral("Connected, last refresh ") + kClock, QString(), false},
      {"port nobody listens on",
       [&] {
         refusing = std::make_unique<LoopbackPort>(false);
         return refusing->Port();
       },
       csUnreachable, QStringLiteral("Not reachable since ") + kClock,
       QStringLiteral("The station server 127\\.0\\.0\\.1 port [0-9]+ is not reachable\\."), true},
      {"simulator with another password",
       [&] {
         StationSimOptions options;
         options.User = kSimUser;
         options.Pass = "another pass";
         sim = std::make_unique<StationSimProcess>(options);
         return sim->Port();
       },
       // said once, by the indicator
       csUnauthorized, QStringLiteral("Wrong user name or password"), QString(), false},
      {"server in trouble",
       [&] {
         failing = std::make_unique<LocalHttpServer>([](httplib::Server& routes) {
           routes.Get("/", [](const httplib::Request&, httplib::Response& response) {
             response.status = 503;
             response.set_content("Restarting", "text/plain");
           });
         });
         return failing->Port();
       },
       csFailing, QStringLiteral("Refresh failing since ") + kClock,
       QStringLiteral("The station answered: Restarting\\."), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.server) WriteSettings(c.server());
    Open(50);
    EXPECT_EQ(Indicator().Status().State, csConnecting);  // nothing has come back yet
    EXPECT_TRUE(Shows(QStringLiteral("Connecting")));
    EXPECT_EQ(Indicator().accessibleName(), QStringLiteral("Connection"));
    EXPECT_TRUE(WaitUntil([&] { return Indicator().Status().State == c.state; }));
    EXPECT_TRUE(Shows(c.words));
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(c.statusText))
                    .match(StatusText())
                    .hasMatch())
        << StatusText().toStdString();
    const QString toolTip = StatusPanel().toolTip();
    if (c.detailed) {
      EXPECT_TRUE(toolTip.startsWith(StatusText() + QStringLiteral("\n\n")));
      EXPECT_GT(toolTip.size(), StatusText().size() + 2) << toolTip.toStdString();
    } else {
      EXPECT_EQ(toolTip, StatusText());
    }
    CloseWindow();
  }
}

TEST_F(MainFrmConnectionTest, AServerThatGoesAwayIsNotReachableSinceTheFirstFailure) {
  StartSimulator(3);
  Open(50);
  ASSERT_TRUE(WaitUntil([&] { return Indicator().Status().State == csConnected; }));
  const TWallClock::time_point connected = Indicator().Status().Since;
  ASSERT_TRUE(WaitUntil([&] { return Indicator().Status().Since > connected; }));  // refreshed
  EXPECT_FALSE(Dimmed());
  const int port = sim->Port();
  sim->Stop();
  ASSERT_TRUE(WaitUntil([&] { return Indicator().Status().State == csUnreachable; }));
  EXPECT_EQ(StatusText().toStdString(),
            "The station server 127.0.0.1 port " + std::to_string(port) + " is not reachable.");
  EXPECT_TRUE(Dimmed());  // the old list stays, shown as not current
  EXPECT_EQ(Model().rowCount(), 3);
  const TWallClock::time_point since = Indicator().Status().Since;
  EXPECT_GT(since, connected);
  int ticks = 0;
  QObject::connect(&Timer(), &QTimer::timeout, [&ticks] { ++ticks; });
  ASSERT_TRUE(WaitUntil([&] { return ticks >= 10; }));  // more refreshes, failing too
  EXPECT_EQ(Indicator().Status().State, csUnreachable);
  EXPECT_EQ(Indicator().Status().Since, since);

  // The station is back (here: another one, where the settings now point): the next good
  // refresh shows the list as current again.
  StartSimulator(3);
  {
    const std::lock_guard lock(settings->Monitor);
    settings->Port = sim->Port();
  }
  ASSERT_TRUE(WaitUntil([&] { return Indicator().Status().State == csConnected; }));
  EXPECT_FALSE(Dimmed());
  EXPECT_TRUE(StatusText().isEmpty());
}

TEST(ConnectionIndicatorTest, EveryStateHasAnIconOfItsOwn) {
  std::vector<QImage> icons;
  for (TConnectionState state :
       {csConnecting, csConnected, csUnreachable, csUnauthorized, csFailing}) {
    SCOPED_TRACE(state);
    const QImage icon = TConnectionIndicator::IconOf(state).pixmap(16, 16).toImage();
    ASSERT_FALSE(icon.isNull());
    for (const QImage& other : icons) EXPECT_NE(icon, other);
    icons.push_back(icon);
  }
}

}  // namespace
}  // namespace linkdesk::test
