/*
 * Stress test for changing effects while audio flows: one thread queues 400 blocks of a stereo
 * tone, another pulls them through a peaking equalizer and a compressor, and the main thread keeps
 * rewriting both effects and attaching and removing a sample procedure until the consumer is done.
 * It passes when every byte comes out, every sample is finite and each read-back matches.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "PushStream.h"
#include "audio/AudioChannels.h"

namespace linkdesk {
namespace {

void Scale(uint32_t, uint32_t, void* buffer, uint32_t length, void* user) {
  // Atomic because the main thread stores the factor while the consumer may be running this
  // procedure.
  const float factor = static_cast<std::atomic<float>*>(user)->load(std::memory_order_relaxed);
  auto* samples = static_cast<float*>(buffer);
  for (uint32_t i = 0; i < length / sizeof(float); ++i) samples[i] *= factor;
}

// The producer and consumer thread feed and pull the stream while this thread changes every
// parameter, reads them back and attaches and removes a sample procedure.
TEST(ParameterThreadingTest, ChangesWhileAnotherThreadPullsStayWhole) {
  TPushStream stream(48000, 2);
  const uint32_t h = stream.Handle();
  const uint32_t eq = BASS_ChannelSetFX(h, kFxPeakEq, 49);
  const uint32_t compressor = BASS_ChannelSetFX(h, kFxCompressor2, 49);
  ASSERT_NE(eq, 0u);
  ASSERT_NE(compressor, 0u);
  std::atomic<float> factor{0.5f};

  constexpr int kBlocks = 400;
  // 256 stereo frames of 4-byte floats: 2048 bytes a block, 819200 bytes for all 400.
  constexpr uint32_t kBlockBytes = 256 * 2 * sizeof(float);
  std::atomic<bool> done{false};
  std::atomic<bool> finite{true};
  std::thread producer([&] {
    const std::vector<float> tone = Sine(440, 0.5, 48000, 2, 256);
    for (int i = 0; i < kBlocks; ++i) BASS_StreamPutData(h, tone.data(), kBlockBytes);
  });
  std::thread consumer([&] {
    std::vector<float> block(256 * 2);
    int64_t pulled = 0;
    while (pulled < int64_t{kBlocks} * kBlockBytes) {
      // Gives 0 while the queue is empty, so the loop spins until the producer catches up; a
      // negative result ends it early and the count check then fails.
      const int32_t got = BASS_ChannelGetData(h, block.data(), kBlockBytes);
      if (got < 0) break;
      pulled += got;
      for (int32_t i = 0; i < got / 4; ++i) {
        if (!std::isfinite(block[i])) finite = false;
      }
    }
    done = true;
    EXPECT_EQ(pulled, int64_t{kBlocks} * kBlockBytes);
  });

  int round = 0;
  while (!done) {
    const auto gain = static_cast<float>(round % 25 - 12);
    for (int32_t band = 0; band < 12; ++band) {
      // Centres are 31.25 Hz times 2 to the band: bands 10 and 11 (32000 and 64000 Hz) lie above
      // half of 48 kHz, which the set still accepts.
      const TPeakEqParams record{band, 2.5f, 0, 31.25f * static_cast<float>(1 << band), gain, -1};
      EXPECT_TRUE(BASS_FXSetParameters(eq, &record));
    }
    const TCompressor2Params dynamics{gain, -20 + gain, static_cast<float>(2 + round % 4), 5, 150, -1};
    EXPECT_TRUE(BASS_FXSetParameters(compressor, &dynamics));
    TPeakEqParams read;
    read.band = round % 12;
    EXPECT_TRUE(BASS_FXGetParameters(eq, &read));
    EXPECT_EQ(read.gain, gain);
    const uint32_t dsp = BASS_ChannelSetDSP(h, Scale, &factor, round % 100);
    factor = round % 2 == 0 ? 0.5f : 2.0f;
    EXPECT_TRUE(BASS_ChannelRemoveDSP(h, dsp));
    ++round;
  }
  producer.join();
  consumer.join();
  EXPECT_TRUE(finite);
}

}  // namespace
}  // namespace linkdesk
