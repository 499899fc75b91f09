/*
 * Drives a vst-host child for one instance from the library side. The constructor starts the
 * helper with the plug-in file and a shared sound block, then waits for its "ready" line with the
 * parameter values. Only then does it start a watcher thread that alone reads the socket: it
 * stores answers for Call, records size and value notices, and reaps the host when the socket
 * ends. Process moves sound through the shared block under a deadline. Fail and Exchange change
 * the state only while it is running, so the first failure is the one kept.
 */
#include "vsthost/HostProcess.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "vsthost/HelperStart.h"
#include "vsthost/HostProtocol.h"

namespace linkdesk::vsthost {
namespace {

using Clock = std::chrono::steady_clock;

// How often the watcher looks whether a host it must kill is still there.
constexpr std::chrono::milliseconds kWatchInterval{100};
// How often a wait for a block looks whether the host has died meanwhile.
constexpr std::chrono::milliseconds kDeathCheckInterval{5};
// A host whose socket was closed gets this long to end by itself before it is killed.
constexpr std::chrono::milliseconds kExitGrace{1000};

// Steady-clock nanoseconds as one integer, so the sound thread can store pendingSince_ without a
// lock.
int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// A killed host gives the signal's name; otherwise the exit code, e.g. exit code 1 gives "crashed:
// ended with exit code 1".
std::string EndText(int waitStatus) {
  if (WIFSIGNALED(waitStatus)) return std::string("crashed: ") + strsignal(WTERMSIG(waitStatus));
  return "crashed: ended with exit code " + std::to_string(WEXITSTATUS(waitStatus));
}

int Reap(pid_t pid) {
  int status = 0;
  // Retries only when a signal interrupts the wait; any other error returns status 0.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

THostProcess::THostProcess(const std::string& helperPath, int pluginFile, uint32_t sampleRate,
                           uint32_t chans)
    : block_(TSharedBlock::Create(chans)), chans_(chans), lines_(-1) {
  const THelper helper = StartHelper(
      "the plug-in host", {helperPath, std::to_string(sampleRate)},
      {{pluginFile, kHostPluginDescriptor}, {block_.Descriptor(), kHostSoundDescriptor}});
  pid_ = helper.Pid;
  socket_ = helper.Socket;
  lines_ = TLineSocket(socket_);
  // No watcher exists yet, so a failed start is killed and reaped here; pid_ is -1 when AwaitStart
  // already reaped it.
  try {
    AwaitStart(lines_);
  } catch (...) {
    if (pid_ > 0) {
      KillGroup();
      Reap(pid_);
    }
    close(socket_);
    throw;
  }
  watcher_ = std::thread([this] { Watch(); });
}

void THostProcess::AwaitStart(TLineSocket& lines) {
  std::vector<std::string> fields;
  // A timeout leaves killing the host to the constructor's catch.
  switch (lines.Receive(fields, kStartLimit)) {
    case TLineSocket::TReceived::rcTimeOut:
      throw std::runtime_error("not responding");
    case TLineSocket::TReceived::rcEnded: {
      const int status = Reap(pid_);
      pid_ = -1;
      throw std::runtime_error(EndText(status));
    }
    case TLineSocket::TReceived::rcLine:
      break;
  }
  // Only "ready", a count n, then exactly n values is accepted, e.g. "ready 3 0.5 1 0"; values
  // that do not parse stay 0.
  if (fields[0] == "fault" && fields.size() == 2) throw std::runtime_error(fields[1]);
  if (fields[0] == "none") throw std::runtime_error("the file is no longer a VST plug-in");
  const long long count = fields.size() >= 2 ? ReadInteger(fields[1]).value_or(-1) : -1;
  if (fields[0] != "ready" || count < 0 || fields.size() != static_cast<size_t>(count) + 2)
    throw std::runtime_error("the plug-in host gave an answer that cannot be read");
  values_.resize(static_cast<size_t>(count));
  ReadValues(fields, 2);
}

THostProcess::~THostProcess() {
  // Closing our writing side ends the host's Receive so it can exit by itself; after kExitGrace
  // its group is killed, and the watcher then reaps it and returns.
  shutdown(socket_, SHUT_WR);
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!changed_.wait_for(lock, kExitGrace, [this] { return reaped_; })) {
      lock.unlock();
      KillGroup();
    }
  }
  watcher_.join();
  close(socket_);
}

void THostProcess::KillGroup() {
  // A negative pid kills the whole group, including anything a plug-in started.
  if (pid_ > 0) kill(-pid_, SIGKILL);
}

std::string THostProcess::FaultText() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The not-responding state carries no text, since Exchange sets it without the lock.
  return State() == THostState::hsNotResponding ? "not responding" : faultText_;
}

void THostProcess::Fail(THostState state, std::string text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the first failure is recorded; later ones change neither state nor text.
    if (State() != THostState::hsRunning) return;
    faultText_ = std::move(text);
    state_.store(state, std::memory_order_release);
  }
  changed_.notify_all();
}

void THostProcess::ReadValues(const std::vector<std::string>& fields, size_t first) {
  // Bounded by both sizes, so a short or long values line changes only the values it has.
  for (size_t i = 0; i < values_.size() && first + i < fields.size(); ++i) {
    if (const std::optional<float> value = ReadFloat(fields[first + i])) values_[i] = *value;
  }
}

float THostProcess::KnownValue(int32_t index) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return index >= 0 && index < ParamCount() ? values_[static_cast<size_t>(index)] : 0.0f;
}

void THostProcess::RememberValue(int32_t index, float value) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (index >= 0 && index < ParamCount()) values_[static_cast<size_t>(index)] = value;
}

bool THostProcess::RequestedEditorSize(int32_t& width, int32_t& height) const {
  const int32_t w = editorWidth_, h = editorHeight_;
  // A zero or negative size means the plug-in has asked for none.
  if (w <= 0 || h <= 0) return false;
  width = w;
  height = h;
  return true;
}

std::optional<std::vector<std::string>> THostProcess::Call(const std::vector<std::string>& request,
                                                           std::chrono::milliseconds limit) {
  // callMutex_ keeps one request in flight, so the watcher's next line that is not a notice
  // answers it; clearing answer_ first keeps a stale answer from ending the wait.
  std::lock_guard<std::mutex> call(callMutex_);
  std::unique_lock<std::mutex> lock(mutex_);
  if (State() != THostState::hsRunning) return std::nullopt;
  answer_.reset();
  lock.unlock();
  // Sent without mutex_, so the watcher can store the answer meanwhile.
  if (!lines_.Send(request)) return std::nullopt;  // the watcher reports the end
  lock.lock();
  // A host silent past limit is marked not responding; the watcher kills it on its next timeout.
  if (!changed_.wait_for(lock, limit,
                         [this] { return answer_ || State() != THostState::hsRunning; })) {
    lock.unlock();
    Fail(THostState::hsNotResponding, "");
    return std::nullopt;
  }
  // An "error" answer or a crash gives nullopt; otherwise the fields after "ok", e.g. "ok 0.5"
  // gives {"0.5"}.
  if (!answer_ || answer_->front() != "ok") return std::nullopt;
  std::vector<std::string> fields(answer_->begin() + 1, answer_->end());
  answer_.reset();
  return fields;
}

void THostProcess::Watch() {
  std::vector<std::string> fields;
  for (;;) {
    switch (lines_.Receive(fields, kWatchInterval)) {
      case TLineSocket::TReceived::rcLine:
        // "size" and "values" are notices the host sends unasked; any other line is the answer to
        // Call.
        if (fields[0] == "size" && fields.size() == 3) {
          editorWidth_ = static_cast<int32_t>(ReadInteger(fields[1]).value_or(0));
          editorHeight_ = static_cast<int32_t>(ReadInteger(fields[2]).value_or(0));
        } else if (fields[0] == "values") {
          // Under mutex_, because KnownValue and RememberValue use values_ from other threads.
          std::lock_guard<std::mutex> lock(mutex_);
          ReadValues(fields, 1);
        } else {
          {
            std::lock_guard<std::mutex> lock(mutex_);
            answer_ = std::move(fields);
          }
          changed_.notify_all();
        }
        break;
      case TLineSocket::TReceived::rcEnded: {
        // Marks crashed only if still running; reaped_ then ends the destructor's wait.
        const int status = Reap(pid_);
        Fail(THostState::hsCrashed, EndText(status));
        {
          std::lock_guard<std::mutex> lock(mutex_);
          reaped_ = true;
        }
        changed_.notify_all();
        return;
      }
      case TLineSocket::TReceived::rcTimeOut: {
        std::lock_guard<std::mutex> lock(mutex_);
        // Checked every kWatchInterval, so a host marked not responding is killed once, within
        // about that long.
        if (State() == THostState::hsNotResponding && !killed_) {
          killed_ = true;
          KillGroup();
        }
        break;
      }
    }
  }
}

void THostProcess::Process(float* samples, uint32_t frames, uint32_t sampleRate) {
  if (State() != THostState::hsRunning || sampleRate == 0) return;
  // Deadline is kDeadlineShare of the buffer's play time, e.g. 441 frames at 44100 Hz play for 10
  // ms before scaling.
  const auto duration =
      std::chrono::nanoseconds(static_cast<int64_t>(1e9 * kDeadlineShare * frames / sampleRate));
  const Clock::time_point deadline = Clock::now() + duration;
  // On the first failed piece the rest of the buffer keeps its input samples.
  for (uint32_t start = 0; start < frames; start += kSharedBlockFrames) {
    const uint32_t count = std::min(kSharedBlockFrames, frames - start);
    if (!Exchange(samples + size_t{start} * chans_, count, deadline)) return;
  }
}

bool THostProcess::Exchange(float* samples, uint32_t frames, Clock::time_point deadline) {
  TSharedBlockHeader& header = block_.Header();
  const uint32_t request = header.Request.load(std::memory_order_relaxed);
  // Done lags Request only when an earlier call gave up at its deadline and the host still holds
  // that block.
  if (header.Done.load(std::memory_order_acquire) != request) {
    // Still on an earlier block: a host that keeps one too long is given up.
    if (NowNs() - pendingSince_.load(std::memory_order_relaxed) >
        std::chrono::nanoseconds(kProcessHangLimit).count()) {
      // Without Fail: its lock is not for this thread. The watcher kills the host.
      THostState running = THostState::hsRunning;
      // The watcher sees this state on its next timeout and kills the group.
      state_.compare_exchange_strong(running, THostState::hsNotResponding);
    }
    return false;
  }
  // Interleaved, so 512 stereo frames are 1024 floats.
  const size_t count = size_t{frames} * chans_;
  std::memcpy(block_.Samples(), samples, count * sizeof(float));
  header.Frames = frames;
  pendingSince_.store(NowNs(), std::memory_order_relaxed);
  // The release store publishes the samples and Frames before the host sees the new request.
  header.Request.store(request + 1, std::memory_order_release);
  WakeWaiters(header.Request);
  for (;;) {
    const uint32_t done = header.Done.load(std::memory_order_acquire);
    // The host stores the request it handled as Done, so request + 1 means this block is back.
    if (done == request + 1) break;
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero() || State() != THostState::hsRunning) return false;
    // In slices, so that a host that died is passed by at once.
    WaitWhileEqual(header.Done, done, std::min<Clock::duration>(left, kDeathCheckInterval));
  }
  // On a timeout the buffer keeps its input, and the next Exchange refuses until the host's late
  // Done catches up.
  std::memcpy(samples, block_.Samples(), count * sizeof(float));
  return true;
}

}  // namespace linkdesk::vsthost
