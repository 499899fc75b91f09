/*
 * Scans a FLAC take with libFLAC, frame by frame, while the callbacks fill a shared TScanning.
 * After each good frame the loop adds its samples to an OpenSSL MD5 and records the decoder's
 * position, so the frame count, byte length and digest always cover the same frames.
 * SalvageFlacTake truncates the file at that position and patches the STREAMINFO sample count and
 * MD5 at fixed offsets, then syncs. The fixed offsets hold because the scan rejects any file whose
 * first block is not a 34-byte STREAMINFO.
 */
#include "recorder/FlacSalvage.h"

#include <FLAC/stream_decoder.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "recorder/RecorderError.h"
#include "settings/platform/linux/PosixFile.h"
#include "util/FlacDecoder.h"

namespace linkdesk {
namespace {

// STREAMINFO is the first metadata block, right after "fLaC" and its 4-byte block header.
constexpr off_t kStreamInfoData = 8;
// The block and frame sizes take 10 bytes; 20 bits of rate, 3 of channels and 5 of sample size
// fill bytes 10 to 12 and the high half of 13, where the 36-bit sample count starts.
constexpr off_t kTotalSamplesAt = kStreamInfoData + 13;  // low 4 bits of this byte, then 4 bytes
// 13.5 bytes plus the 36-bit count, which takes 4.5 bytes, gives 18.
constexpr off_t kMd5At = kStreamInfoData + 18;

struct TDigestFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Passed to every callback as the client data and read by the loop after each step.
struct TScanning {
  TFlacTakeScan Scan;
  uint32_t Channels = 0;
  uint32_t BitsPerSample = 0;
  bool HasInfo = false;
  bool Damaged = false;              // a frame failed its check: nothing after it counts
  bool GotFrame = false;             // the last step decoded a good frame
  uint32_t FrameSize = 0;            // its samples per channel
  std::vector<unsigned char> Bytes;  // the last frame's samples as the MD5 takes them
};

// The MD5 covers the samples as signed little-endian integers of whole bytes, interleaved.
FLAC__StreamDecoderWriteStatus OnFrame(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                       const FLAC__int32* const buffer[], void* data) {
  auto& scanning = *static_cast<TScanning*>(data);
  // A frame arriving after damage, or with a channel count that differs from STREAMINFO, stops the
  // decoding.
  if (scanning.Damaged || frame->header.channels != scanning.Channels) {
    scanning.Damaged = true;
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  // Rounds up to whole bytes: 16 bits give 2, and 20 or 24 bits give 3.
  const uint32_t bytesPerSample = (scanning.BitsPerSample + 7) / 8;
  scanning.Bytes.resize(static_cast<size_t>(frame->header.blocksize) * scanning.Channels *
                        bytesPerSample);
  unsigned char* out = scanning.Bytes.data();
  for (uint32_t i = 0; i < frame->header.blocksize; ++i) {
    for (uint32_t c = 0; c < scanning.Channels; ++c) {
      // Unsigned, so the shifts emit two's-complement bytes: -2 at 16 bits gives 0xFE, 0xFF.
      const auto sample = static_cast<uint32_t>(buffer[c][i]);
      for (uint32_t b = 0; b < bytesPerSample; ++b)
        *out++ = static_cast<unsigned char>(sample >> (8 * b));
    }
  }
  // Tells the loop that this step decoded a frame, not just metadata or the end of the stream.
  scanning.GotFrame = true;
  scanning.FrameSize = frame->header.blocksize;
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void OnMetadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* data) {
  if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO) return;
  auto& scanning = *static_cast<TScanning*>(data);
  scanning.HasInfo = true;
  scanning.Scan.SampleRate = metadata->data.stream_info.sample_rate;
  scanning.Channels = metadata->data.stream_info.channels;
  scanning.BitsPerSample = metadata->data.stream_info.bits_per_sample;
}

void OnError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data) {
  // Marks the damage; OnFrame refuses any later frame and the loop stops at its next check.
  static_cast<TScanning*>(data)->Damaged = true;
}

bool StartsWithStreamInfo(const std::string& path) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) RaiseTakeFileError("Cannot read the take", path, errno);
  unsigned char head[kStreamInfoData];
  // A file shorter than 8 bytes fails the size test and counts as not FLAC.
  const ssize_t got = ::pread(file.Get(), head, sizeof head, 0);
  // "fLaC", then a block header of type 0 (STREAMINFO) and length 34.
  return got == static_cast<ssize_t>(sizeof head) && std::memcmp(head, "fLaC", 4) == 0 &&
         (head[4] & 0x7F) == 0 && head[5] == 0 && head[6] == 0 && head[7] == 34;
}

// A failed seek and a failed write are reported with the same message.
void WriteAt(int fd, const unsigned char* bytes, size_t size, off_t at, const std::string& path) {
  int error = ::lseek(fd, at, SEEK_SET) < 0 ? errno : 0;
  if (error == 0) error = WriteAll(fd, {reinterpret_cast<const char*>(bytes), size});
  if (error != 0) RaiseTakeFileError("Cannot save the take", path, error);
}

}  // namespace

TFlacTakeScan ScanFlacTake(const std::string& path) {
  // Names only the file, not its folder.
  const std::string notFlac =
      "The take (" + std::filesystem::path(path).filename().string() + ") holds no FLAC stream.";
  if (!StartsWithStreamInfo(path)) throw ERecorderError(notFlac);
  TFlacDecoder decoder(FLAC__stream_decoder_new());
  std::unique_ptr<EVP_MD_CTX, TDigestFree> digest(EVP_MD_CTX_new());
  // Failure to create or initialise either object is reported as a lack of memory.
  if (!decoder || !digest || EVP_DigestInit_ex(digest.get(), EVP_md5(), nullptr) != 1) {
    throw std::bad_alloc();
  }
  TScanning scanning;
  if (FLAC__stream_decoder_init_file(decoder.get(), path.c_str(), &OnFrame, &OnMetadata, &OnError,
                                     &scanning) != FLAC__STREAM_DECODER_INIT_STATUS_OK) {
    RaiseTakeFileError("Cannot read the take", path, errno);
  }
  if (!FLAC__stream_decoder_process_until_end_of_metadata(decoder.get()) || !scanning.HasInfo ||
      scanning.Channels == 0) {
    throw ERecorderError(notFlac);
  }
  FLAC__uint64 position = 0;
  // Where the metadata ends; a stream cut inside it has no frame position to give.
  if (!FLAC__stream_decoder_get_decode_position(decoder.get(), &position)) {
    throw ERecorderError(notFlac);
  }
  // With no good frame, the cut falls right after the metadata and Frames stays 0.
  scanning.Scan.CompleteBytes = position;
  // One frame at a time, so that the position after each good frame is known.
  for (;;) {
    scanning.GotFrame = false;
    const bool going = FLAC__stream_decoder_process_single(decoder.get());
    // Stops on a decoder failure, on damage, or when a step yields no frame, which is how the end
    // of the stream shows.
    if (!going || scanning.Damaged || !scanning.GotFrame) break;
    if (!FLAC__stream_decoder_get_decode_position(decoder.get(), &position)) break;
    // Hashed only once the position is known, so a frame whose end can't be located is left out of
    // all three totals.
    EVP_DigestUpdate(digest.get(), scanning.Bytes.data(), scanning.Bytes.size());
    scanning.Scan.Frames += scanning.FrameSize;
    scanning.Scan.CompleteBytes = position;
  }
  FLAC__stream_decoder_finish(decoder.get());
  unsigned int length = 0;
  // With no frame hashed, this is the MD5 of no bytes.
  EVP_DigestFinal_ex(digest.get(), scanning.Scan.Md5.data(), &length);
  return scanning.Scan;
}

TFlacTakeScan SalvageFlacTake(const std::string& path) {
  // Scanned read-only first, so a file that isn't FLAC raises before anything is opened for
  // writing.
  const TFlacTakeScan scan = ScanFlacTake(path);
  const FileDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  const int fd = file.Get();
  if (fd < 0) RaiseTakeFileError("Cannot save the take", path, errno);
  // Drops the partial frame; shrinking a file needs no new space.
  if (::ftruncate(fd, static_cast<off_t>(scan.CompleteBytes)) != 0) {
    RaiseTakeFileError("Cannot save the take", path, errno);
  }
  unsigned char length[5];
  // Byte 13 is read first because its high half belongs to the sample size.
  if (::pread(fd, length, 1, kTotalSamplesAt) != 1) {
    RaiseTakeFileError("Cannot save the take", path, errno);
  }
  // Example: Frames 0x123456789 puts 0x1 in this low half, then 0x23, 0x45, 0x67, 0x89 in the next
  // four bytes.
  length[0] = static_cast<unsigned char>((length[0] & 0xF0) | ((scan.Frames >> 32) & 0x0F));
  for (int i = 1; i < 5; ++i) {
    length[i] = static_cast<unsigned char>(scan.Frames >> (8 * (4 - i)));
  }
  WriteAt(fd, length, sizeof length, kTotalSamplesAt, path);
  WriteAt(fd, scan.Md5.data(), scan.Md5.size(), kMd5At, path);
  // Success is reported only after the new length and header have reached the disk.
  if (::fsync(fd) != 0) RaiseTakeFileError("Cannot save the take", path, errno);
  return scan;
}

}  // namespace linkdesk
