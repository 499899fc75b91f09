#pragma once
// Saving what a take holds when its writing failed (a full disk) or was interrupted (a crash, a
// kill): the FLAC file is cut after its last complete frame (its frame header and CRC-16 check
// out) and its STREAMINFO gets that length and the MD5 of that audio, so every FLAC reader, the
// upload check included, takes it as a finished file of that length. In place: it needs no new
// space on the disk that just ran full.
//
// Any thread; the file must not be written meanwhile. Raises ERecorderError naming the file.

#include <array>
#include <cstdint>
#include <string>

namespace linkdesk {

struct TFlacTakeScan {
  uint32_t SampleRate = 0;
  uint64_t Frames = 0;         // samples per channel in the complete frames
  uint64_t CompleteBytes = 0;  // where the last complete frame ends
  std::array<unsigned char, 16> Md5{};
};

// Reads path as far as its frames are complete, changing nothing. Raises ERecorderError when the
// file can't be read or doesn't begin with a FLAC stream's header and STREAMINFO.
TFlacTakeScan ScanFlacTake(const std::string& path);

// Scans path, cuts it after its last complete frame and writes that length and MD5 into its
// STREAMINFO, then flushes it to the disk. Returns what the file now holds.
TFlacTakeScan SalvageFlacTake(const std::string& path);

}  // namespace linkdesk
