#include "recorder/TakeMeasurer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "TakeSignals.h"
#include "recorder/FlacTakeWriter.h"
#include "support/TempDir.h"
#include "support/TestDispatcher.h"

namespace linkdesk {
namespace {

using test::AppendTone;
using test::kTakeRate;

// A take whose loudness depends on the marks: quiet for its first seconds, loud after.
class TakeMeasurerTest : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<float> samples;
    AppendTone(samples, 20, 0.05);
    AppendTone(samples, 20, 0.5);
    TFlacTakeWriter writer(file_, kTakeRate, 1);
    writer.Write(samples.data(), static_cast<uint32_t>(samples.size()));
    writer.Keep();
    recording_ = ReadFlacTake(file_);
  }

  test::TempDir folder_;
  const std::string file_ = folder_.File("VT take.flac");
  TDecodedTake recording_;
  std::shared_ptr<test::TestDispatcher> dispatcher_ = std::make_shared<test::TestDispatcher>();
  std::vector<TTakeMeasurement> results_;
  TTakeMeasurer::TReady collect_ = [this](const TTakeMeasurement& result) {
    results_.push_back(result);
  };
};

TEST_F(TakeMeasurerTest, OnlyTheNewestRequestIsDelivered) {
  const TTrimMarks quiet{0, 10 * kTakeRate}, both{0, 40 * kTakeRate},
      loud{30 * kTakeRate, 40 * kTakeRate};
  TTakeMeasurer measurer(dispatcher_, collect_);
  measurer.Measure(file_, both);
  measurer.Measure(file_, quiet);
  measurer.Measure(file_, loud);
  EXPECT_TRUE(measurer.Pending());
  ASSERT_TRUE(dispatcher_->PumpUntil([&] { return !measurer.Pending(); }));
  // A superseded result still queued would come now.
  dispatcher_->PumpUntil([] { return false; }, std::chrono::milliseconds(200));

  ASSERT_EQ(results_.size(), 1u);
  const TTakeMeasurement result = results_[0];
  EXPECT_FALSE(result.Failure);
  EXPECT_EQ(result.Marks, loud);
  EXPECT_DOUBLE_EQ(result.Loudness.IntegratedLufs,
                   MeasureLoudness(recording_, loud).IntegratedLufs);
  ASSERT_TRUE(result.Recording);
  EXPECT_EQ(result.Recording->Samples, recording_.Samples);

  // The take read once serves the next measurement, even when its file is gone.
  std::filesystem::remove(file_);
  measurer.Measure(file_, quiet);
  ASSERT_TRUE(dispatcher_->PumpUntil([&] { return results_.size() == 2; }));
  EXPECT_EQ(results_[1].Recording.get(), result.Recording.get());
  EXPECT_NEAR(results_[1].Loudness.IntegratedLufs, result.Loudness.IntegratedLufs - 20, 0.1);
}

TEST_F(TakeMeasurerTest, FinishDeliversTheNewestMarksBeforeReturning) {
  TTakeMeasurer measurer(dispatcher_, collect_);
  measurer.Finish();  // nothing asked: returns at once
  EXPECT_TRUE(results_.empty());

  const TTrimMarks loud{25 * kTakeRate, 35 * kTakeRate};
  measurer.Measure(file_, {0, 10 * kTakeRate});
  measurer.Measure(file_, loud);
  measurer.Finish();
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_EQ(results_[0].Marks, loud);
  EXPECT_EQ(measurer.RequestedMarks(), loud);
  EXPECT_FALSE(measurer.Pending());
  // Its queued delivery finds nothing more to hand on.
  dispatcher_->PumpUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(results_.size(), 1u);
}

TEST_F(TakeMeasurerTest, FailureIsDeliveredAndForgetDropsWhatRuns) {
  TTakeMeasurer measurer(dispatcher_, collect_);
  measurer.Measure(folder_.File("missing.flac"), {0, kTakeRate});
  measurer.Finish();
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_TRUE(results_[0].Failure);
  EXPECT_FALSE(results_[0].Recording);

  measurer.Measure(file_, {0, 40 * kTakeRate});
  measurer.Forget();
  EXPECT_FALSE(measurer.Pending());
  measurer.Finish();
  dispatcher_->PumpUntil([] { return false; }, std::chrono::milliseconds(500));
  EXPECT_EQ(results_.size(), 1u);
}

// The window closes while the take is read or measured: the measurer goes without waiting for
// the whole measurement, and nothing is delivered afterwards.
TEST_F(TakeMeasurerTest, DestroyedWhileMeasuringDeliversNothing) {
  for (int delayMs : {0, 20, 150}) {
    SCOPED_TRACE(delayMs);
    {
      TTakeMeasurer measurer(dispatcher_, collect_);
      measurer.Measure(file_, {0, 40 * kTakeRate});
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    }
    dispatcher_->PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_TRUE(results_.empty());
  }
}

}  // namespace
}  // namespace linkdesk
