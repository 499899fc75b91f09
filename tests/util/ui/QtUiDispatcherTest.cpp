#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <atomic>
#include <future>
#include <thread>

#include "util/ui/QtUiDispatcher.h"

namespace linkdesk {
namespace {

// Pumps the UI event loop until the future is ready. The UI thread never blocks on the future
// before it is ready: the worker may be waiting for this very thread to run its task, so a
// blocking get() there (as after a fixed number of rounds, when a loaded machine starts the
// worker late) would hang both for good. Each round waits a little for the worker, since
// processEvents returns at once while nothing is queued yet; a dispatcher that never runs the
// task is left to the test runner's time-out.
template <class T>
T PumpUntilReady(std::future<T>& result) {
  while (result.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
    QCoreApplication::processEvents();
  }
  return result.get();
}

TEST(QtUiDispatcherTest, RunAndWaitRunsOnTheUiThreadBeforeReturning) {
  QtUiDispatcher dispatcher;
  std::atomic<bool> ranOnUiThread{false};
  auto result = std::async(std::launch::async, [&] {
    EXPECT_FALSE(dispatcher.IsUiThread());
    const bool ran = dispatcher.RunAndWait([&] { ranOnUiThread = dispatcher.IsUiThread(); });
    return ran && ranOnUiThread.load();
  });
  EXPECT_TRUE(PumpUntilReady(result));
  dispatcher.Shutdown();
}

TEST(QtUiDispatcherTest, AfterShutdownNothingRunsAndWaitersAreReleased) {
  QtUiDispatcher dispatcher;
  std::atomic<int> runs{0};
  // A task queued before the shutdown and reached by the event loop only after it. Should the
  // worker be slower than the pause, it meets the shutdown before queuing: same outcome.
  auto pending =
      std::async(std::launch::async, [&] { return dispatcher.RunAndWait([&] { ++runs; }); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  dispatcher.Shutdown();
  EXPECT_FALSE(PumpUntilReady(pending));

  dispatcher.Post([&] { ++runs; });
  auto late =
      std::async(std::launch::async, [&] { return dispatcher.RunAndWait([&] { ++runs; }); });
  EXPECT_FALSE(PumpUntilReady(late));
  QCoreApplication::processEvents();
  EXPECT_EQ(runs.load(), 0);
}

TEST(QtUiDispatcherTest, PostedTasksRunInOrder) {
  QtUiDispatcher dispatcher;
  std::vector<int> order;
  std::thread worker([&] {
    for (int i = 0; i < 5; ++i) dispatcher.Post([&order, i] { order.push_back(i); });
  });
  worker.join();
  QCoreApplication::processEvents();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  dispatcher.Shutdown();
}

}  // namespace
}  // namespace linkdesk
