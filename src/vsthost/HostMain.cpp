// vst-host: runs one plug-in instance for the VST library, so that whatever the plug-in does
// (crash, hang, raise) happens in this process and never in the program. What crosses and how is
// in HostProtocol.h; the sound crosses in shared memory (SharedBlock.h) and is processed on a
// thread of its own, while the control requests, the editor and its idle calls share the main
// thread (X11 editors expect one thread).

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vsthost/EffectProcessor.h"
#include "vsthost/HostProtocol.h"
#include "vsthost/LineSocket.h"
#include "vsthost/PluginModule.h"
#include "vsthost/SharedBlock.h"

namespace {

using namespace linkdesk::vsthost;
using Clock = std::chrono::steady_clock;

// Editors redraw and take their X11 events in the idle call; about 30 per second.
constexpr std::chrono::milliseconds kIdleInterval{33};

// Processes each block the library hands over, for the life of the process.
void ProcessBlocks(TSharedBlock& block, TEffectProcessor& processor) {
  TSharedBlockHeader& header = block.Header();
  uint32_t seen = header.Done.load(std::memory_order_relaxed);
  for (;;) {
    WaitWhileEqual(header.Request, seen, std::chrono::nanoseconds(-1));
    const uint32_t request = header.Request.load(std::memory_order_acquire);
    if (request == seen) continue;
    processor.Process(block.Samples(), std::min(header.Frames, kSharedBlockFrames));
    seen = request;
    header.Done.store(request, std::memory_order_release);
    WakeWaiters(header.Done);
  }
}

class THost {
 public:
  THost(std::unique_ptr<TPluginModule> module, THostContext& context, TLineSocket& socket)
      : module_(std::move(module)), context_(context), socket_(socket) {}

  std::vector<std::string> Values() {
    AEffect* effect = module_->Effect();
    std::vector<std::string> values;
    for (int32_t i = 0; i < effect->numParams; ++i)
      values.push_back(FloatText(effect->getParameter(effect, i)));
    return values;
  }

  // Answers requests and keeps an open editor alive until the library closes the socket.
  void Serve() {
    defaults_ = Values();
    for (;;) {
      std::vector<std::string> request;
      const auto wait = editorOpen_ ? kIdleInterval : std::chrono::milliseconds(-1);
      const TLineSocket::TReceived received = socket_.Receive(request, wait);
      if (received == TLineSocket::TReceived::rcEnded) return;
      if (received == TLineSocket::TReceived::rcLine) {
        std::vector<std::string> answer;
        try {
          answer = Answer(request);
        } catch (const std::exception& e) {
          answer = {"error", e.what()};
        } catch (...) {
          answer = {"error", "unknown exception"};
        }
        if (!socket_.Send(answer)) return;
      }
      if (editorOpen_ && Clock::now() - lastIdle_ >= kIdleInterval) {
        module_->Dispatch(effEditIdle);
        lastIdle_ = Clock::now();
      }
      if (!Notify()) return;
    }
  }

 private:
  int32_t Index(const std::string& text) const {
    const std::optional<long long> index = ReadInteger(text);
    if (!index || *index < 0 || *index >= module_->Effect()->numParams)
      throw std::runtime_error("no parameter " + text);
    return static_cast<int32_t>(*index);
  }

  std::vector<std::string> Answer(const std::vector<std::string>& request) {
    AEffect* effect = module_->Effect();
    const std::string& what = request.front();
    if (what == "get" && request.size() == 2)
      return {"ok", FloatText(effect->getParameter(effect, Index(request[1])))};
    if (what == "set" && request.size() == 3) {
      const std::optional<float> value = ReadFloat(request[2]);
      if (!value) throw std::runtime_error("no value " + request[2]);
      effect->setParameter(effect, Index(request[1]), *value);
      return {"ok"};
    }
    if (what == "param" && request.size() == 2) {
      const int32_t index = Index(request[1]);
      return {"ok", module_->ReadText(effGetParamName, index),
              module_->ReadText(effGetParamLabel, index),
              module_->ReadText(effGetParamDisplay, index), defaults_[static_cast<size_t>(index)]};
    }
    if (what == "rect" && request.size() == 1) {
      int32_t width = 0, height = 0;
      module_->EditorRect(width, height);
      return {"ok", std::to_string(width), std::to_string(height)};
    }
    if (what == "editor" && request.size() == 2) {
      const std::optional<long long> window = ReadInteger(request[1]);
      if (!window) throw std::runtime_error("no window " + request[1]);
      if (editorOpen_) {
        editorOpen_ = false;
        module_->Dispatch(effEditClose);
      }
      if (*window != 0) {
        module_->Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(*window));
        editorOpen_ = true;
        lastIdle_ = Clock::now();
      }
      return {"ok"};
    }
    throw std::runtime_error("unknown request " + what);
  }

  // Tells the library what the plug-in asked for or changed by itself. False when it has gone.
  bool Notify() {
    const int32_t width = context_.EditorWidth, height = context_.EditorHeight;
    if (width != sentWidth_ || height != sentHeight_) {
      sentWidth_ = width;
      sentHeight_ = height;
      if (!socket_.Send({"size", std::to_string(width), std::to_string(height)})) return false;
    }
    if (context_.ParametersChanged.exchange(false)) {
      std::vector<std::string> message = Values();
      message.insert(message.begin(), "values");
      if (!socket_.Send(message)) return false;
    }
    return true;
  }

  std::unique_ptr<TPluginModule> module_;
  THostContext& context_;
  TLineSocket& socket_;
  std::vector<std::string> defaults_;  // parameter values right after the start
  bool editorOpen_ = false;
  Clock::time_point lastIdle_;
  int32_t sentWidth_ = 0, sentHeight_ = 0;
};

int Run(float sampleRate) {
  TLineSocket socket(kHostControlDescriptor);
  TSharedBlock block = TSharedBlock::Map(kHostSoundDescriptor);
  THostContext context;
  context.SampleRate = sampleRate;
  context.BlockSize = kPluginBlockSize;
  std::unique_ptr<TPluginModule> module;
  try {
    module = TPluginModule::Open("/proc/self/fd/" + std::to_string(kHostPluginDescriptor), context);
    if (module == nullptr) return socket.Send({"none"}) ? 0 : 1;
    StartEffect(*module, sampleRate);
  } catch (const std::exception& e) {
    return socket.Send({"fault", e.what()}) ? 0 : 1;
  }
  TEffectProcessor processor(module->Effect(), block.Header().Chans);
  THost host(std::move(module), context, socket);
  std::vector<std::string> ready = host.Values();
  ready.insert(ready.begin(), {"ready", std::to_string(ready.size())});
  std::thread([&block, &processor] { ProcessBlocks(block, processor); }).detach();
  if (!socket.Send(ready)) return 1;
  host.Serve();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<float> rate = argc == 2 ? ReadFloat(argv[1]) : std::nullopt;
  if (!rate || *rate <= 0.0f) return 2;
  // Whatever the plug-in left running ends with the process: no destructor of it runs while its
  // sound thread may still be inside it.
  std::_Exit(Run(*rate));
}
