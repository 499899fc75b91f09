/*
 * Checks the stream and channel calls themselves: refusal of unknown handles and of streams that
 * cannot carry samples, the dummy stream, frame-by-frame delivery from a push stream, the running
 * order of procedures and effects, and what freeing a stream releases. The procedures here either
 * fail the test if run, log their handle and first sample, or double every sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PushStream.h"
#include "audio/AudioChannels.h"

namespace linkdesk {
namespace {

// Attached where it must never run; a call adds a test failure.
void NeverCalled(uint32_t, uint32_t, void*, uint32_t, void*) { ADD_FAILURE() << "procedure ran"; }

// Records its own handle and the first sample it sees.
struct TCallLog {
  std::vector<uint32_t> Handles;
  std::vector<float> FirstSamples;
};

void LogCall(uint32_t handle, uint32_t, void* buffer, uint32_t, void* user) {
  auto& log = *static_cast<TCallLog*>(user);
  log.Handles.push_back(handle);
  // The first sample shows what the procedures that ran earlier did to the block.
  log.FirstSamples.push_back(*static_cast<float*>(buffer));
}

void DoubleSamples(uint32_t, uint32_t, void* buffer, uint32_t length, void*) {
  auto* samples = static_cast<float*>(buffer);
  for (uint32_t i = 0; i < length / sizeof(float); ++i) samples[i] *= 2;
}

TEST(StreamTest, ChannelZeroAndUnknownHandlesAnswerNothing) {
  float sample = 0;
  TChannelInfo info;
  TPeakEqParams band;
  // Handle 0 and an unknown handle: each attach returns 0, each remove, parameter, info and free
  // call returns false, and put and get return -1.
  for (const uint32_t handle : {0u, 0xFFFFFFF0u}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(BASS_ChannelSetDSP(handle, NeverCalled, nullptr, 49), 0u);
    EXPECT_EQ(BASS_ChannelSetFX(handle, kFxPeakEq, 49), 0u);
    EXPECT_EQ(BASS_ChannelSetFX(handle, kFxCompressor2, 49), 0u);
    EXPECT_FALSE(BASS_ChannelRemoveDSP(handle, 1));
    EXPECT_FALSE(BASS_ChannelRemoveFX(handle, 1));
    EXPECT_FALSE(BASS_FXSetParameters(handle, &band));
    EXPECT_FALSE(BASS_FXGetParameters(handle, &band));
    EXPECT_FALSE(BASS_ChannelGetInfo(handle, &info));
    EXPECT_EQ(BASS_StreamPutData(handle, &sample, sizeof sample), -1);
    EXPECT_EQ(BASS_ChannelGetData(handle, &sample, sizeof sample), -1);
    EXPECT_FALSE(BASS_StreamFree(handle));
  }
}

TEST(StreamTest, CreateRefusesWhatCannotCarrySamples) {
  auto own = [](uint32_t, void*, uint32_t, void*) -> uint32_t { return 0; };
  EXPECT_EQ(BASS_StreamCreate(0, 2, 0, kStreamProcPush, nullptr), 0u);
  EXPECT_EQ(BASS_StreamCreate(48000, 0, 0, kStreamProcPush, nullptr), 0u);
  // A stream with a procedure of its own, neither push nor dummy, is refused.
  EXPECT_EQ(BASS_StreamCreate(48000, 2, 0, own, nullptr), 0u);

  const uint32_t stream = BASS_StreamCreate(48000, 2, 0, kStreamProcPush, nullptr);
  ASSERT_NE(stream, 0u);
  EXPECT_EQ(BASS_ChannelSetFX(stream, 0x10000, 49), 0u) << "an effect type we do not have";
  EXPECT_EQ(BASS_ChannelSetDSP(stream, nullptr, nullptr, 49), 0u);
  EXPECT_TRUE(BASS_StreamFree(stream));
}

TEST(StreamTest, DummyStreamTakesAttachmentsButNeverCarriesData) {
  // The info reports exactly the rate, channels and flags given. Put is refused with -1 and get
  // gives 0 bytes, so the attached procedure never runs.
  const uint32_t stream = BASS_StreamCreate(44100, 2, kStreamDecode, kStreamProcDummy, nullptr);
  ASSERT_NE(stream, 0u);
  TChannelInfo info;
  ASSERT_TRUE(BASS_ChannelGetInfo(stream, &info));
  EXPECT_EQ(info.freq, 44100u);
  EXPECT_EQ(info.chans, 2u);
  EXPECT_EQ(info.flags, kStreamDecode);

  const uint32_t dsp = BASS_ChannelSetDSP(stream, NeverCalled, nullptr, 1);
  EXPECT_NE(dsp, 0u);
  float samples[8] = {};
  EXPECT_EQ(BASS_StreamPutData(stream, samples, sizeof samples), -1);
  EXPECT_EQ(BASS_ChannelGetData(stream, samples, sizeof samples), 0);
  EXPECT_TRUE(BASS_ChannelRemoveDSP(stream, dsp));
  EXPECT_TRUE(BASS_StreamFree(stream));
}

TEST(StreamTest, PushStreamDeliversWholeFramesInOrder) {
  TPushStream stream(48000, 2);
  float out[16] = {};
  EXPECT_EQ(BASS_ChannelGetData(stream.Handle(), out, sizeof out), 0) << "nothing put yet";
  const float first[] = {1, 2, 3, 4, 5, 6, 7};  // three frames and half of a fourth
  // All 28 bytes are queued; a get of 16 floats returns 24 bytes, only the three whole stereo
  // frames, and the seventh sample stays queued.
  EXPECT_EQ(BASS_StreamPutData(stream.Handle(), first, sizeof first), 28);
  EXPECT_EQ(BASS_ChannelGetData(stream.Handle(), out, sizeof out), 24);
  EXPECT_EQ(std::vector<float>(out, out + 6), std::vector<float>({1, 2, 3, 4, 5, 6}));

  const float second[] = {8, 9, 10};
  // The result is what the queue holds after the put: the 4 bytes left over plus these 12 make 16.
  EXPECT_EQ(BASS_StreamPutData(stream.Handle(), second, sizeof second), 16);
  EXPECT_EQ(BASS_ChannelGetData(stream.Handle(), out, 4), 0) << "less than one frame asked";
  EXPECT_EQ(BASS_ChannelGetData(stream.Handle(), out, sizeof out), 16);
  EXPECT_EQ(std::vector<float>(out, out + 4), std::vector<float>({7, 8, 9, 10}));
  EXPECT_EQ(BASS_ChannelGetData(stream.Handle(), out, sizeof out), 0) << "queue empty";
  EXPECT_EQ(BASS_ChannelGetData(stream.Handle(), nullptr, sizeof out), -1);
}

TEST(StreamTest, ProceduresAndEffectsRunHigherPriorityFirstThenInAttachOrder) {
  TPushStream stream(48000, 1);
  TCallLog log;
  const uint32_t h = stream.Handle();
  // Priorities: top 10, DoubleSamples 7, the two fives in attach order, the compressor 3, low 1.
  // Top sees 1.0, the fives see the doubled 2.0, and the compressor halves that back to about 1.0
  // for low.
  const uint32_t low = BASS_ChannelSetDSP(h, LogCall, &log, 1);
  const uint32_t firstFive = BASS_ChannelSetDSP(h, LogCall, &log, 5);
  const uint32_t top = BASS_ChannelSetDSP(h, LogCall, &log, 10);
  const uint32_t secondFive = BASS_ChannelSetDSP(h, LogCall, &log, 5);
  ASSERT_NE(BASS_ChannelSetDSP(h, DoubleSamples, nullptr, 7), 0u);
  // A compressor that only applies its gain: halves the level of what runs after it.
  const uint32_t fx = BASS_ChannelSetFX(h, kFxCompressor2, 3);
  // -6.0206 dB is 20 times log10 of 0.5, half the amplitude; threshold 0 and ratio 1 leave only
  // that gain.
  const TCompressor2Params halve{-6.0206f, 0, 1, 0, 0, -1};
  ASSERT_TRUE(BASS_FXSetParameters(fx, &halve));
  for (const uint32_t handle : {low, firstFive, top, secondFive, fx}) EXPECT_NE(handle, 0u);

  const std::vector<float> ones(64, 1.0f);
  stream.RunThrough(ones);  // lets the compressor's gain settle
  // The settling pass logged calls too, so the log is cleared before the measured pass.
  log = {};
  stream.RunThrough(ones);
  EXPECT_EQ(log.Handles, std::vector<uint32_t>({top, firstFive, secondFive, low}));
  ASSERT_EQ(log.FirstSamples.size(), 4u);
  EXPECT_EQ(log.FirstSamples[0], 1.0f);
  EXPECT_EQ(log.FirstSamples[1], 2.0f);
  EXPECT_NEAR(log.FirstSamples[3], 1.0f, 1e-4);

  // Handles of the two kinds are not interchangeable for removal.
  EXPECT_FALSE(BASS_ChannelRemoveDSP(h, fx)) << "an effect is no sample procedure";
  EXPECT_FALSE(BASS_ChannelRemoveFX(h, top)) << "a sample procedure is no effect";
  EXPECT_TRUE(BASS_ChannelRemoveDSP(h, firstFive));
  EXPECT_FALSE(BASS_ChannelRemoveDSP(h, firstFive)) << "already removed";
  log = {};
  stream.RunThrough(ones);
  EXPECT_EQ(log.Handles, std::vector<uint32_t>({top, secondFive, low}));
}

TEST(StreamTest, FreeReleasesEverythingAttached) {
  const uint32_t stream = BASS_StreamCreate(48000, 2, kStreamDecode, kStreamProcPush, nullptr);
  const uint32_t other = BASS_StreamCreate(48000, 2, kStreamDecode, kStreamProcPush, nullptr);
  const uint32_t dsp = BASS_ChannelSetDSP(stream, NeverCalled, nullptr, 0);
  const uint32_t eq = BASS_ChannelSetFX(stream, kFxPeakEq, 0);
  const uint32_t compressor = BASS_ChannelSetFX(stream, kFxCompressor2, 0);
  std::vector<uint32_t> handles = {stream, other, dsp, eq, compressor};
  // Sorting puts any duplicate handles next to each other, where adjacent_find finds them.
  std::sort(handles.begin(), handles.end());
  EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end())
      << "every live object has its own handle";
  EXPECT_NE(handles.front(), 0u);
  EXPECT_FALSE(BASS_ChannelRemoveFX(other, eq)) << "attached to another stream";

  ASSERT_TRUE(BASS_StreamFree(stream));
  TCompressor2Params record;
  // Freeing the stream released its effects and procedure as well; their handles are refused from
  // now on.
  EXPECT_FALSE(BASS_FXGetParameters(compressor, &record));
  EXPECT_FALSE(BASS_FXSetParameters(compressor, &record));
  EXPECT_FALSE(BASS_ChannelRemoveFX(stream, eq));
  EXPECT_FALSE(BASS_ChannelRemoveDSP(stream, dsp));
  EXPECT_FALSE(BASS_StreamFree(stream));

  const uint32_t next = BASS_StreamCreate(48000, 2, kStreamDecode, kStreamProcPush, nullptr);
  // A new stream takes none of the freed handles, so a stale handle cannot reach it.
  for (const uint32_t freed : {stream, dsp, eq, compressor}) EXPECT_NE(next, freed);
  EXPECT_TRUE(BASS_StreamFree(next));
  EXPECT_TRUE(BASS_StreamFree(other));
}

}  // namespace
}  // namespace linkdesk
