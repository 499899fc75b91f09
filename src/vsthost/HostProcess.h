#pragma once
// One host process (vst-host, HostProtocol.h) running one plug-in instance for the VST library:
// its control socket, its sound memory, the last known value of every parameter, and a watcher
// thread that reads what the host says by itself and reaps it when it ends.
//
// A host that dies is "crashed: <signal text>" (strsignal); one that misses a control call's time
// limit, or keeps a block longer than the hang limit, is "not responding" and is killed with its
// process group. A failed host stays failed: starting the instance again means a new host.
//
// Threading: control calls (Call, the values) from any thread, serialised here. Process runs on
// the channel's processing thread: it takes no lock, allocates nothing and returns by the
// deadline it computes from the block's duration.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "vsthost/LineSocket.h"
#include "vsthost/SharedBlock.h"

namespace linkdesk::vsthost {

enum class THostState : int { hsRunning, hsCrashed, hsNotResponding };

class THostProcess {
 public:
  // A block must come back within this share of its duration, or it passes unchanged.
  static constexpr double kDeadlineShare = 0.5;
  // A host that has kept a block this long counts as not responding.
  static constexpr std::chrono::milliseconds kProcessHangLimit{1000};
  // How long the plug-in may take to load and start.
  static constexpr std::chrono::milliseconds kStartLimit{15000};

  // Starts helperPath on the plug-in file open as pluginFile (kept open by the caller), at
  // sampleRate with chans interleaved channels, and waits until the plug-in runs. Throws
  // std::runtime_error: the plug-in's own error, "crashed: <signal>", "not responding", "the
  // file is no longer a VST plug-in", or why the helper could not start.
  THostProcess(const std::string& helperPath, int pluginFile, uint32_t sampleRate, uint32_t chans);
  // Closes the host's socket; a host that does not end by itself soon is killed. Reaps it.
  ~THostProcess();
  THostProcess(const THostProcess&) = delete;
  THostProcess& operator=(const THostProcess&) = delete;

  THostState State() const { return state_.load(std::memory_order_acquire); }
  // "crashed: Segmentation fault", "not responding", or empty while running.
  std::string FaultText() const;

  // Sends request and waits at most limit for the answer. The answer's fields after "ok", or
  // nothing when the host answered with an error or has failed (a time-out fails it).
  std::optional<std::vector<std::string>> Call(const std::vector<std::string>& request,
                                               std::chrono::milliseconds limit);

  int32_t ParamCount() const { return static_cast<int32_t>(values_.size()); }
  // The last value read from or given to the plug-in; what a failed host's parameter keeps.
  float KnownValue(int32_t index) const;
  void RememberValue(int32_t index, float value);
  // The size the open editor last asked for; false while it has asked for none.
  bool RequestedEditorSize(int32_t& width, int32_t& height) const;

  // The channel's sample procedure's work: hands samples (frames of the host's channel count) to
  // the host in blocks and takes them back processed. Whatever does not come back by the deadline
  // passes unchanged.
  void Process(float* samples, uint32_t frames, uint32_t sampleRate);

 private:
  bool Exchange(float* samples, uint32_t frames, std::chrono::steady_clock::time_point deadline);
  void Watch();
  void Fail(THostState state, std::string text);
  void KillGroup();
  // Reads the host's first message; throws what the start failed of.
  void AwaitStart(TLineSocket& lines);
  void ReadValues(const std::vector<std::string>& fields, size_t first);

  pid_t pid_ = -1;
  int socket_ = -1;
  TSharedBlock block_;
  const uint32_t chans_;
  TLineSocket lines_;  // the watcher's reading end

  std::atomic<THostState> state_{THostState::hsRunning};
  std::atomic<int64_t> pendingSince_{0};  // steady-clock ns when the unanswered block went over
  std::atomic<int32_t> editorWidth_{0}, editorHeight_{0};

  mutable std::mutex mutex_;  // guards the members below
  std::condition_variable changed_;
  std::string faultText_;
  std::vector<float> values_;
  std::optional<std::vector<std::string>> answer_;
  bool reaped_ = false;
  bool killed_ = false;

  std::mutex callMutex_;  // one control call at a time
  std::thread watcher_;
};

}  // namespace linkdesk::vsthost
