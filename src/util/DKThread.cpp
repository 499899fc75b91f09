#include "util/DKThread.h"

#include "util/MessageBox.h"

namespace linkdesk {
namespace {

void AppendField(std::string& Text, const char* Name, uint64_t Value) {
  Text += Name;
  Text += std::to_string(Value);
}

}  // namespace

std::string FormatThreadStartError(const TThreadStartState& State) {
  std::string text = "Thread start failed (";
  AppendField(text, "F=", State.Finished);
  AppendField(text, " Ex=", State.External);
  text += " LE=";
  text += std::to_string(State.LastError);
  AppendField(text, " H=", State.Handle);
  AppendField(text, " SP=", State.CreateSuspended);
  AppendField(text, " ST=", State.Started);
  text += ')';
  return text;
}

TDKThread::TDKThread(bool CreateSuspended) : FCreateSuspended(CreateSuspended) {}

TDKThread::~TDKThread() {
  Terminate();
  WaitFor();
}

void TDKThread::Start() {
  if (FStarted || FFinished) RaiseStartError(0);
  // A thread that frees itself may be gone before pthread_create returns, so everything it
  // needs is settled before, and nothing of it is touched after.
  const bool freesItself = FFreeOnTerminate;
  FStarted = true;
  pthread_t handle{};
  const int error = pthread_create(&handle, nullptr, &TDKThread::ThreadProc, this);
  if (error != 0) {
    FStarted = false;
    RaiseStartError(error);
  }
  if (!freesItself) FHandle = handle;
}

void TDKThread::WaitFor() {
  if (!FStarted || FJoined) return;
  pthread_join(FHandle, nullptr);
  FJoined = true;
}

void TDKThread::NameThread(const std::string& Name) {
  constexpr size_t kMaxNameBytes = 15;  // the kernel's limit without the terminating NUL
  pthread_setname_np(pthread_self(), Name.substr(0, kMaxNameBytes).c_str());
}

void* TDKThread::ThreadProc(void* Self) {
  auto* thread = static_cast<TDKThread*>(Self);
  try {
    thread->Execute();
  } catch (...) {
    thread->FFatalException = std::current_exception();
  }
  if (!thread->FFreeOnTerminate) {
    thread->FFinished = true;
    return nullptr;
  }
  if (thread->FFatalException) {
    try {
      std::rethrow_exception(thread->FFatalException);
    } catch (const std::exception& error) {
      MyMessageBox(error.what(), "Error", MB_ICONERROR);
    } catch (...) {
      MyMessageBox("Unknown error in a background thread", "Error", MB_ICONERROR);
    }
  }
  pthread_detach(pthread_self());
  thread->FJoined = true;  // nothing left to wait for: the destructor runs on this very thread
  delete thread;
  return nullptr;
}

void TDKThread::RaiseStartError(int LastError) const {
  TThreadStartState state;
  state.Finished = FFinished;
  state.External = false;  // threads are never adopted here
  state.LastError = LastError;
  state.Handle = static_cast<uint64_t>(FHandle);
  state.CreateSuspended = FCreateSuspended;
  state.Started = FStarted;
  throw EThread(FormatThreadStartError(state));
}

}  // namespace linkdesk
