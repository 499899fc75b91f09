// Plug-ins that crash, hang or raise at every stage of their life, each in a host process of
// its own (the probe finds a crash when switched on): the test process survives every one, the sound goes on unchanged with its exact length,
// the fault is told in the information record, and the parameters keep their last known values.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "VstLibrary.h"
#include "audio/AudioChannels.h"
#include "support/EnvironmentOverride.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::VstLibrary;

constexpr uint32_t kRate = 48000;
constexpr uint32_t kChans = 2;
constexpr float kInput = 0.5f;

class VstFaultTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (stream_ != 0) BASS_StreamFree(stream_);
  }

  // The plug-in built for fault, copied into a folder of its own (a first question probes it).
  std::string Plugin(const char* fault) {
    const std::string path = folder_.File(std::string(fault) + ".so");
    std::filesystem::copy_file(std::string(LINKDESK_VST_FAULTY_PLUGINS) + fault + ".so", path);
    return path;
  }

  uint32_t PushStream() {
    stream_ = BASS_StreamCreate(kRate, kChans, kStreamDecode, kStreamProcPush, nullptr);
    EXPECT_NE(stream_, 0u);
    return stream_;
  }

  // Pushes seconds of a constant level through the stream; what comes out, which must be all of it.
  std::vector<float> Run(double seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate) * kChans, kInput);
    const auto bytes = static_cast<uint32_t>(samples.size() * sizeof(float));
    EXPECT_GE(BASS_StreamPutData(stream_, samples.data(), bytes), 0);
    EXPECT_EQ(BASS_ChannelGetData(stream_, samples.data(), bytes), static_cast<int32_t>(bytes));
    return samples;
  }

  static std::string Fault(uint32_t vst) {
    TBassVstInfo info;
    EXPECT_TRUE(VstLibrary().GetInfo(vst, &info));
    return info.faultText;
  }

  test::TempDir folder_;
  test::TempDir cache_;
  test::EnvironmentOverride cacheHome_{"XDG_CACHE_HOME", cache_.Path()};
  uint32_t stream_ = 0;
};

// The probe switches the plug-in on as a load does: the crash is its fault, kept, and no host
// is started for it.
TEST_F(VstFaultTest, ACrashWhenSwitchedOnIsFoundByTheProbeAndKept) {
  const std::string path = Plugin("MainsOn");
  for (const uint32_t channel : {PushStream(), 0u}) {
    try {
      VstLibrary().ChannelSetDSP(channel, path.c_str(), 0, 1);
      ADD_FAILURE() << "started";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "the plug-in crashed: Segmentation fault (signal 11)");
    }
  }
  EXPECT_EQ(test::ProbeCount(cache_.Path()), 1u);
}

TEST_F(VstFaultTest, ACrashInProcessingLeavesTheRestOfTheSoundUnchangedAndTheSettingsKnown) {
  const std::string path = Plugin("Process");
  const uint32_t vst = VstLibrary().ChannelSetDSP(PushStream(), path.c_str(), 0, 1);
  ASSERT_NE(vst, 0u);
  ASSERT_TRUE(VstLibrary().SetParam(vst, 0, 0.5f));
  ASSERT_TRUE(VstLibrary().SetParam(vst, 1, 0.25f));
  EXPECT_EQ(Fault(vst), "");

  const std::vector<float> first = Run(1.0);
  EXPECT_FLOAT_EQ(first.front(), kInput * 0.5f);
  EXPECT_FLOAT_EQ(first.back(), kInput);
  size_t processed = 0;
  while (processed < first.size() && first[processed] == kInput * 0.5f) ++processed;
  for (size_t i = processed; i < first.size(); ++i) ASSERT_EQ(first[i], kInput) << i;
  // The plug-in processed until its crash; the hand-over the crash cut short passed unchanged.
  EXPECT_GT(processed, 0u);
  EXPECT_LE(processed, 24000u * kChans);

  EXPECT_EQ(Fault(vst), "crashed: Segmentation fault");
  const std::vector<float> after = Run(0.5);
  EXPECT_EQ(after, std::vector<float>(after.size(), kInput));
  EXPECT_FLOAT_EQ(VstLibrary().GetParam(vst, 0), 0.5f);
  EXPECT_FLOAT_EQ(VstLibrary().GetParam(vst, 1), 0.25f);
  EXPECT_EQ(VstLibrary().GetParamCount(vst), 2);
  TBassVstParamInfo info;
  EXPECT_FALSE(VstLibrary().GetParamInfo(vst, 0, &info));
  EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(stream_, vst));
}

TEST_F(VstFaultTest, AHangInProcessingPassesTheSoundAndEndsAsNotResponding) {
  const std::string path = Plugin("ProcessHang");
  const uint32_t vst = VstLibrary().ChannelSetDSP(PushStream(), path.c_str(), 0, 1);
  ASSERT_NE(vst, 0u);
  ASSERT_TRUE(VstLibrary().SetParam(vst, 0, 0.5f));

  // The processing call returns although the host hangs (how long it waits at most is
  // vst_host_bench's to measure).
  const std::vector<float> first = Run(1.0);
  EXPECT_FLOAT_EQ(first.front(), kInput * 0.5f);
  EXPECT_FLOAT_EQ(first.back(), kInput);

  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const std::vector<float> after = Run(0.1);
  EXPECT_EQ(after, std::vector<float>(after.size(), kInput));
  EXPECT_EQ(Fault(vst), "not responding");
  EXPECT_FLOAT_EQ(VstLibrary().GetParam(vst, 0), 0.5f);
  EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(stream_, vst));
}

TEST_F(VstFaultTest, ACrashInAParameterReadAnswersWithTheLastKnownValues) {
  const std::string path = Plugin("ParamRead");
  const uint32_t vst = VstLibrary().ChannelSetDSP(0, path.c_str(), 0, 1);
  ASSERT_NE(vst, 0u);
  ASSERT_TRUE(VstLibrary().SetParam(vst, 0, 0.75f));
  ASSERT_TRUE(VstLibrary().SetParam(vst, 1, 1.0f));
  EXPECT_FLOAT_EQ(VstLibrary().GetParam(vst, 1), 1.0f);
  EXPECT_EQ(Fault(vst), "crashed: Segmentation fault");
  EXPECT_FLOAT_EQ(VstLibrary().GetParam(vst, 0), 0.75f);
  // Set after the crash: kept for the chain's save all the same.
  EXPECT_TRUE(VstLibrary().SetParam(vst, 0, 0.25f));
  EXPECT_FLOAT_EQ(VstLibrary().GetParam(vst, 0), 0.25f);

  // Started again (a new instance), the plug-in runs.
  const uint32_t again = VstLibrary().ChannelSetDSP(0, path.c_str(), 0, 1);
  ASSERT_NE(again, 0u);
  EXPECT_EQ(Fault(again), "");
  EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(0, vst));
  EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(0, again));
}

struct TEditorCase {
  const char* Fault;
  const char* FaultText;  // of the instance after the editor's open call
};

class VstEditorFaultTest : public VstFaultTest,
                           public ::testing::WithParamInterface<TEditorCase> {};

// An editor's open call needs no real display for these plug-ins: they never draw.
TEST_P(VstEditorFaultTest, AFaultOpeningTheEditorLeavesNoEditorAndTheProgramRunning) {
  test::EnvironmentOverride display("DISPLAY", ":999");
  const std::string path = Plugin(GetParam().Fault);
  const uint32_t vst = VstLibrary().ChannelSetDSP(0, path.c_str(), 0, 1);
  ASSERT_NE(vst, 0u);
  EXPECT_FALSE(VstLibrary().EmbedEditor(vst, 0x400001));
  EXPECT_EQ(Fault(vst), GetParam().FaultText);
  EXPECT_FLOAT_EQ(VstLibrary().GetParam(vst, 0), 1.0f);
  EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(0, vst));
}

INSTANTIATE_TEST_SUITE_P(
    Editors, VstEditorFaultTest,
    ::testing::Values(TEditorCase{"EditorCrash", "crashed: Segmentation fault"},
                      TEditorCase{"EditorThrows", ""}),
    [](const ::testing::TestParamInfo<TEditorCase>& info) { return info.param.Fault; });

}  // namespace
}  // namespace linkdesk
