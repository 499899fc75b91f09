#pragma once
// A worker-thread base class on POSIX threads whose start reports why a thread could not start.
//
// Threading contract:
// - The owner (the thread that creates the object) calls Start, Terminate, WaitFor, the setters
//   and the destructor. Execute runs on the worker thread. Terminate and Terminated may be called
//   from any thread.
// - Execute should return soon after Terminated() becomes true.
// - An owned thread is deleted by its owner, who calls Terminate and WaitFor first whenever
//   Execute uses members of the derived class: those are destroyed before this base destructor
//   runs. The base destructor still terminates and waits, so no thread outlives its object.
// - A thread marked FreeOnTerminate deletes itself on its own thread when Execute returns. Mark
//   it while it is still suspended; from the moment Start is called the owner must not touch it
//   again (it may already be gone).
// - An exception that escapes Execute is kept in FatalException for the owner to read after
//   WaitFor; a thread that frees itself has no owner left, so it reports the exception in a
//   message box instead.

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace linkdesk {

// Raised when a thread cannot be started.
class EThread : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What is known about a thread at the moment its start failed.
struct TThreadStartState {
  bool Finished = false;
  bool External = false;
  int LastError = 0;
  uint64_t Handle = 0;
  bool CreateSuspended = false;
  bool Started = false;
};

// "Thread start failed (F=%d Ex=%d LE=%d H=%d SP=%d ST=%d)" filled from State, Booleans as 0/1.
std::string FormatThreadStartError(const TThreadStartState& State);

class TDKThread {
 public:
  virtual ~TDKThread();
  TDKThread(const TDKThread&) = delete;
  TDKThread& operator=(const TDKThread&) = delete;

  // Builds a T (whose constructor passes CreateSuspended on to this class) and starts it at once
  // unless it was created suspended. The thread cannot start inside the constructor because
  // Execute must not run before the derived object is complete.
  template <class T, class... Args>
  static std::unique_ptr<T> Create(Args&&... args) {
    auto thread = std::make_unique<T>(std::forward<Args>(args)...);
    if (!thread->CreatedSuspended()) thread->Start();
    return thread;
  }

  // Starts a suspended thread. Raises EThread with the diagnostic text when the thread was
  // already started or has finished, or when the system refuses to create it.
  void Start();

  // Sets the terminated flag; Execute is expected to notice it and return.
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }

  // Blocks until the thread has ended. Returns at once for a thread that was never started.
  void WaitFor();

  bool CreatedSuspended() const { return FCreateSuspended; }
  bool Finished() const { return FFinished; }
  void SetFreeOnTerminate(bool Value) { FFreeOnTerminate = Value; }
  // The exception that ended Execute, or null; read it after WaitFor.
  std::exception_ptr FatalException() const { return FFatalException; }

 protected:
  explicit TDKThread(bool CreateSuspended);

  virtual void Execute() = 0;

  // Names the calling thread for debuggers. Linux keeps at most 15 bytes of a thread's name, so a
  // longer name is cut to its first 15 bytes.
  static void NameThread(const std::string& Name);

 private:
  static void* ThreadProc(void* Self);
  [[noreturn]] void RaiseStartError(int LastError) const;

  const bool FCreateSuspended;
  bool FStarted = false;  // touched by the owner only
  bool FJoined = false;   // touched by the owner only
  pthread_t FHandle{};    // valid once started, unless the thread frees itself
  bool FFreeOnTerminate = false;
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FFinished{false};
  std::exception_ptr FFatalException;  // written by the worker before FFinished is set
};

}  // namespace linkdesk
