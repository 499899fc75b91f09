// The connection indicator beside the status text, against real servers on loopback: what the
// refreshes say about the connection, in words, icon and accessible description, while the status
// text keeps the error of the last failed refresh.
#include <QAccessible>
#include <QImage>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <memory>

#include "MainFrmFixture.h"
#include "app/TConnectionIndicator.h"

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
};

constexpr const char* kClock = "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]";

TEST_F(MainFrmConnectionTest, EachOutcomeOfTheRefreshShowsItsState) {
  struct Case {
    const char* name;
    std::function<int()> server;  // starts the peer and gives its port; null: no settings
    TConnectionState state;
    QString words;
    QString statusText;  // a pattern of the whole status text
  };
  std::unique_ptr<LoopbackPort> refusing;
  std::unique_ptr<LocalHttpServer> failing;
  const Case cases[] = {
      {"not configured", nullptr, csUnreachable, QStringLiteral("Not reachable since ") + kClock,
       QStringLiteral("Connection not configured\\. Please open Settings\\.")},
      {"simulator",
       [&] {
         StartSimulator(3);
         return sim->Port();
       },
       csConnected, QStringLiteral("Connected, last refresh ") + kClock, QString()},
      {"port nobody listens on",
       [&] {
         refusing = std::make_unique<LoopbackPort>(false);
         return refusing->Port();
       },
       csUnreachable, QStringLiteral("Not reachable since ") + kClock, QStringLiteral(".+")},
      {"simulator with another password",
       [&] {
         StationSimOptions options;
         options.User = kSimUser;
         options.Pass = "another pass";
         sim = std::make_unique<StationSimProcess>(options);
         return sim->Port();
       },
       csUnauthorized, QStringLiteral("Wrong user name or password"),
       QStringLiteral("Wrong user name or password")},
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
       csFailing, QStringLiteral("Refresh failing since ") + kClock, QStringLiteral("Restarting")},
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
    CloseWindow();
  }
}

TEST_F(MainFrmConnectionTest, AServerThatGoesAwayIsNotReachableSinceTheFirstFailure) {
  StartSimulator(3);
  Open(50);
  ASSERT_TRUE(WaitUntil([&] { return Indicator().Status().State == csConnected; }));
  const TWallClock::time_point connected = Indicator().Status().Since;
  ASSERT_TRUE(WaitUntil([&] { return Indicator().Status().Since > connected; }));  // refreshed
  sim->Stop();
  ASSERT_TRUE(WaitUntil([&] { return Indicator().Status().State == csUnreachable; }));
  EXPECT_FALSE(StatusText().isEmpty());  // the refresh's own error stays in the status text
  const TWallClock::time_point since = Indicator().Status().Since;
  EXPECT_GT(since, connected);
  int ticks = 0;
  QObject::connect(&Timer(), &QTimer::timeout, [&ticks] { ++ticks; });
  ASSERT_TRUE(WaitUntil([&] { return ticks >= 10; }));  // more refreshes, failing too
  EXPECT_EQ(Indicator().Status().State, csUnreachable);
  EXPECT_EQ(Indicator().Status().Since, since);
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
