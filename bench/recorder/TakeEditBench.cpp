// Take editing benchmark, for a 10-minute mono 48 kHz take of speech-like sound (tone bursts with
// a little noise, pauses between them), each figure beside the time to write the unprocessed
// take in the same run (the FLAC writer fed in 10 ms blocks with the peak summary built beside
// it, as while recording):
//  1. drawing the waveform: ms per repaint of the waveform view at 1000 px (offscreen);
//  2. reading the take back, measuring its loudness and true peak (libebur128), computing the
//     gain and writing the processed take: each, and measure + normalise + write together.
// Goals: a repaint under 5 ms; measure, normalise and write together under 3x the plain write.
// Each time is the median of three runs.
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <vector>

#include "recorder/FlacTakeReader.h"
#include "recorder/FlacTakeWriter.h"
#include "recorder/PeakSummary.h"
#include "recorder/ProcessedTake.h"
#include "recorder/TakeLoudness.h"
#include "recorder/TakeTrim.h"
#include "recorder/ui/WaveformView.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

constexpr uint32_t kRate = 48000;
constexpr uint32_t kBlock = 480;
constexpr uint64_t kFrames = 10ull * 60 * kRate;
constexpr int kRuns = 3;
constexpr int kRepaints = 200;

std::vector<float> SpeechLikeTake() {
  std::vector<float> samples(kFrames);
  uint32_t noise = 12345;
  for (uint64_t i = 0; i < kFrames; ++i) {
    noise = noise * 1664525u + 1013904223u;
    const double white = static_cast<double>(noise >> 8) / (1u << 24) - 0.5;
    const uint64_t inWord = i % (kRate * 45 / 100);  // 0.3 s of sound, 0.15 s of pause
    const double word = inWord < kRate * 3 / 10
                            ? std::sin(std::numbers::pi * static_cast<double>(inWord) /
                                       (kRate * 3.0 / 10))
                            : 0.0;
    const double t = static_cast<double>(i) / kRate;
    samples[i] = static_cast<float>(
        word * (0.3 * std::sin(2 * std::numbers::pi * 190 * t) +
                0.12 * std::sin(2 * std::numbers::pi * 520 * t) + 0.05 * white) +
        0.001 * white);
  }
  return samples;
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace
}  // namespace linkdesk

int main(int argc, char** argv) {
  using namespace linkdesk;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  test::TempDir folder;
  const std::vector<float> samples = SpeechLikeTake();

  std::vector<double> plain, read, measure, write, repaint;
  TPeakSummary summary;
  TLoudness loudness;
  TNormalisingGain gain;
  for (int run = 0; run < kRuns; ++run) {
    const std::string path = folder.File("VT run.flac");
    plain.push_back(Seconds([&] {
      TFlacTakeWriter writer(path, kRate, 1);
      summary.Restart(kFrames);
      for (uint64_t at = 0; at < kFrames; at += kBlock) {
        writer.Write(samples.data() + at, kBlock);
        summary.Add(samples.data() + at, kBlock, 1);
      }
      writer.Keep();
    }));
    TDecodedTake take;
    read.push_back(Seconds([&] { take = ReadFlacTake(path); }));
    const TTrimMarks marks = FindTrimMarks(summary, kRate, {});
    measure.push_back(Seconds([&] {
      loudness = MeasureLoudness(take, marks);
      gain = NormalisingGain(loudness, {});
    }));
    write.push_back(Seconds([&] {
      WriteProcessedTake(take, marks, gain.GainDb, folder.File("VT processed.flac"));
    }));
    std::filesystem::remove(path);
    std::filesystem::remove(folder.File("VT processed.flac"));

    TWaveformView view;
    view.resize(1000, 140);
    view.SetTake(&summary, kRate, marks);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&image);  // the first paint sets up fonts and buffers
    repaint.push_back(Seconds([&] {
                        for (int i = 0; i < kRepaints; ++i) view.render(&image);
                      }) /
                      kRepaints);
  }

  const double plainS = Median(plain);
  const double readS = Median(read);
  const double measureS = Median(measure);
  const double writeS = Median(write);
  const double repaintMs = Median(repaint) * 1000;
  std::printf("10-minute mono 48 kHz take, median of %d runs:\n", kRuns);
  std::printf("  unprocessed write (FLAC, 24-bit, with the peak summary): %7.3f s\n", plainS);
  std::printf("  waveform repaint at 1000 px:                       %7.3f ms  (goal < 5 ms)\n",
              repaintMs);
  std::printf("  reading the take back:                             %7.3f s  (%.2f x)\n", readS,
              readS / plainS);
  std::printf("  loudness and true peak, gain:                      %7.3f s  (%.2f x)\n",
              measureS, measureS / plainS);
  std::printf("  processed write:                                   %7.3f s  (%.2f x)\n", writeS,
              writeS / plainS);
  std::printf("  measure, normalise and write together:             %7.3f s  (%.2f x, goal < 3 x)\n",
              measureS + writeS, (measureS + writeS) / plainS);
  std::printf("  with reading the take back:                        %7.3f s  (%.2f x)\n",
              readS + measureS + writeS, (readS + measureS + writeS) / plainS);
  std::printf("  (measured %.1f LUFS, true peak %.1f dBTP, gain %+.1f dB)\n",
              loudness.IntegratedLufs, loudness.TruePeakDbtp, gain.GainDb);
  return 0;
}
