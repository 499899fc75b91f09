/*
 * Tests TDKThread through BodyThread, which runs a lambda as its Execute and counts its own
 * destruction. The tests check starting at once or suspended, ending through the Terminate flag,
 * the text of a failed start (including a real refusal provoked in a forked child under an
 * address-space limit), how an exception from Execute is kept for the owner or, for a thread that
 * frees itself, shown in a message box, and how TerminateThreadInBackground hands a thread off
 * with and without waiting. Polling with a bounded number of rounds stands in for waits on threads
 * that end asynchronously.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <thread>

#include "support/MessageBoxRecorder.h"
#include "util/DKThread.h"
#include "util/ThreadTerminator.h"

namespace linkdesk {
namespace {

// Runs a test-supplied body; counts its own destruction.
class BodyThread : public TDKThread {
 public:
  // destroyed is optional; when given, it counts how many instances have been destroyed.
  BodyThread(bool createSuspended, std::function<void(BodyThread&)> body,
             std::atomic<int>* destroyed = nullptr)
      : TDKThread(createSuspended), body_(std::move(body)), destroyed_(destroyed) {}
  // Terminate and WaitFor come first so Execute can never run body_ after it is destroyed; the
  // counter goes up only after the thread has ended.
  ~BodyThread() override {
    Terminate();
    WaitFor();
    if (destroyed_ != nullptr) ++*destroyed_;
  }

 protected:
  void Execute() override { body_(*this); }

 private:
  std::function<void(BodyThread&)> body_;
  std::atomic<int>* destroyed_;
};

// A body that ends only when the owner calls Terminate, checking the flag every millisecond.
void UntilTerminated(BodyThread& self) {
  while (!self.Terminated()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Polls a bounded number of rounds.
bool Eventually(const std::function<bool()>& condition) {
  // 5000 rounds of 2 ms bound the wait at about ten seconds; the condition is checked once more
  // after the last sleep.
  for (int attempt = 0; attempt < 5000; ++attempt) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return condition();
}

// "(no error)" makes a Start that did not throw show up in the failure message.
std::string StartError(TDKThread& thread) {
  try {
    thread.Start();
  } catch (const EThread& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(DKThreadTest, CreateStartsAtOnceUnlessSuspended) {
  std::atomic<int> runs{0};
  auto count = [&runs](BodyThread&) { ++runs; };

  // false creates the thread running, so only WaitFor is needed before runs is checked.
  auto started = TDKThread::Create<BodyThread>(false, count);
  EXPECT_FALSE(started->CreatedSuspended());
  started->WaitFor();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(started->Finished());

  auto suspended = TDKThread::Create<BodyThread>(true, count);
  EXPECT_TRUE(suspended->CreatedSuspended());
  suspended->WaitFor();  // never started: returns at once
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(suspended->Finished());
  suspended->Start();
  suspended->WaitFor();
  EXPECT_EQ(runs, 2);
}

TEST(DKThreadTest, TerminateEndsAThreadThatWatchesTheFlag) {
  auto thread = TDKThread::Create<BodyThread>(false, UntilTerminated);
  EXPECT_FALSE(thread->Terminated());
  thread->Terminate();
  thread->WaitFor();
  EXPECT_TRUE(thread->Finished());
  EXPECT_FALSE(thread->FatalException());
}

TEST(DKThreadTest, StartingAgainRaisesTheDiagnosticText) {
  auto running = TDKThread::Create<BodyThread>(false, UntilTerminated);
  // Starting a thread that is still running throws; the handle field varies from run to run, so
  // the pattern requires only a nonzero number.
  EXPECT_TRUE(
      std::regex_match(StartError(*running),
                       std::regex(R"(Thread start failed \(F=0 Ex=0 LE=0 H=[1-9]\d* SP=0 ST=1\))")))
      << StartError(*running);

  // An empty body, so after Start and WaitFor the thread is finished and a second Start must fail.
  auto finished = TDKThread::Create<BodyThread>(true, [](BodyThread&) {});
  finished->Start();
  finished->WaitFor();
  EXPECT_TRUE(
      std::regex_match(StartError(*finished),
                       std::regex(R"(Thread start failed \(F=1 Ex=0 LE=0 H=[1-9]\d* SP=1 ST=1\))")))
      << StartError(*finished);
}

TEST(DKThreadTest, FormatsEveryFieldOfTheStartState) {
  TThreadStartState state;
  EXPECT_EQ(FormatThreadStartError(state), "Thread start failed (F=0 Ex=0 LE=0 H=0 SP=0 ST=0)");
  // The aggregate fills the fields in order; the large value checks that the handle field is
  // printed in full.
  state = {true, true, 11, 140737353955072u, true, true};
  EXPECT_EQ(FormatThreadStartError(state),
            "Thread start failed (F=1 Ex=1 LE=11 H=140737353955072 SP=1 ST=1)");
}

// The system refuses a new thread when there is no address space left for its stack. That is
// tried in a child process, so the limit never touches this one.
TEST(DKThreadTest, SystemRefusalRaisesWithTheErrorCode) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "sanitizers need address space of their own for every thread";
#else
  // The pipe carries the child's error text back to the parent.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    // Stacks of threads that have ended are kept for reuse and need no new address space; keep
    // enough threads alive here that the new one must map a stack of its own.
    int neverWritten[2];
    // Nothing is ever written to this pipe, so each of the 16 threads blocks in read for the
    // child's whole life; _exit ends them.
    if (pipe(neverWritten) != 0) _exit(1);
    for (int i = 0; i < 16; ++i) {
      pthread_t blocked;
      pthread_create(
          &blocked, nullptr,
          [](void* fd) -> void* {
            char byte;
            return read(*static_cast<int*>(fd), &byte, 1) < 0 ? nullptr : fd;
          },
          &neverWritten[0]);
    }
    // The first number in statm is the process size in pages; the limit allows that plus 1 MiB,
    // e.g. 10000 pages of 4096 bytes give 40,960,000 + 1,048,576 bytes, which the test expects to
    // be too little for a new thread's stack.
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (1 << 20);
    const rlimit addressSpace{limit, limit};
    setrlimit(RLIMIT_AS, &addressSpace);
    std::string message;
    {
      // Created suspended so that the failing Start happens under the limit; the inner scope
      // destroys the object before the message is written.
      BodyThread thread(true, [](BodyThread&) {});
      message = StartError(thread);
    }
    const ssize_t written = write(pipeEnds[1], message.data(), message.size());
    // _exit skips the exit handlers and the test framework state copied from the parent; status 1
    // reports a short write.
    _exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
  }
  // Closing the parent's write end lets the read loop see end of file once the child exits.
  close(pipeEnds[1]);
  std::string message;
  char buffer[256];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // LE=11 is EAGAIN, the error Linux gives when it cannot create another thread.
  EXPECT_EQ(message, "Thread start failed (F=0 Ex=0 LE=11 H=0 SP=1 ST=0)");
#endif
}

TEST(DKThreadTest, ExceptionFromExecuteIsKeptForTheOwner) {
  auto thread =
      TDKThread::Create<BodyThread>(false, [](BodyThread&) { throw std::runtime_error("broken"); });
  thread->WaitFor();
  // The exception thrown in Execute is kept as an exception_ptr and rethrown here with its type
  // intact.
  ASSERT_TRUE(thread->FatalException());
  EXPECT_THROW(std::rethrow_exception(thread->FatalException()), std::runtime_error);
}

TEST(DKThreadTest, FreeOnTerminateDeletesItselfAndReportsItsException) {
  test::MessageBoxRecorder boxes;
  std::atomic<int> destroyed{0};
  // Two threads, only the second throwing; both must delete themselves.
  for (const bool fails : {false, true}) {
    // release gives up ownership; with FreeOnTerminate the thread deletes itself after Execute.
    auto* thread = TDKThread::Create<BodyThread>(
                       true,
                       [fails](BodyThread&) {
                         if (fails) throw std::runtime_error("lost in the background");
                       },
                       &destroyed)
                       .release();
    // Set before Start, since the thread may finish right after starting.
    thread->SetFreeOnTerminate(true);
    thread->Start();
  }
  EXPECT_TRUE(Eventually([&] { return destroyed == 2; }));
  // Only the thread that threw shows a box; a box for the other one would make the count 2.
  EXPECT_TRUE(Eventually([&] { return boxes.Boxes().size() == 1; }));
  const auto shown = boxes.Boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "lost in the background");
  EXPECT_EQ(shown[0].caption, "Error");
  EXPECT_EQ(shown[0].flags, MB_ICONERROR);
}

// Thread names of this process, as debuggers see them.
std::vector<std::string> ThreadNames() {
  std::vector<std::string> names;
  // Each entry under /proc/self/task is one thread, and its comm file holds the thread's name.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    names.push_back(name);
  }
  return names;
}

TEST(TerminateThreadInBackgroundTest, WithoutWaitReturnsWhileTheThreadStillRuns) {
  for (const uint32_t waitMs : {0u, 1u}) {
    std::atomic<bool> mayEnd{false};
    std::atomic<int> destroyed{0};
    auto thread = TDKThread::Create<BodyThread>(
        false,
        [&mayEnd](BodyThread& self) {
          // The body ends only once both the flag is set and mayEnd is true, so the thread
          // outlives the return of TerminateThreadInBackground.
          while (!self.Terminated() || !mayEnd) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        },
        &destroyed);
    // raw stays valid until mayEnd is set, because the thread cannot be destroyed before its body
    // ends.
    TDKThread* raw = thread.get();

    TerminateThreadInBackground(std::move(thread), waitMs);
    // The flag is set at once, even though the wait of 0 or 1 ms ends before the thread does.
    EXPECT_TRUE(raw->Terminated());
    EXPECT_EQ(destroyed, 0);
    // Linux keeps 15 bytes of a thread name.
    EXPECT_TRUE(Eventually([] {
      const auto names = ThreadNames();
      // "ThreadBackgroun" is the first 15 bytes of the name, as Linux truncates it.
      return std::find(names.begin(), names.end(), "ThreadBackgroun") != names.end();
    }));

    mayEnd = true;
    EXPECT_TRUE(Eventually([&] { return destroyed == 1; })) << "WaitMs " << waitMs;
  }
}

TEST(TerminateThreadInBackgroundTest, WithWaitReturnsAfterTheThreadIsGone) {
  // Both waits are long enough for UntilTerminated to end, so destruction must be complete by the
  // time the call returns.
  for (const uint32_t waitMs : {60000u, kWaitInfinite}) {
    std::atomic<int> destroyed{0};
    TerminateThreadInBackground(TDKThread::Create<BodyThread>(false, UntilTerminated, &destroyed),
                                waitMs);
    EXPECT_EQ(destroyed, 1) << "WaitMs " << waitMs;
  }
  // A null thread is accepted and does nothing, even with an infinite wait.
  TerminateThreadInBackground(nullptr, kWaitInfinite);  // nothing to end
}

}  // namespace
}  // namespace linkdesk
