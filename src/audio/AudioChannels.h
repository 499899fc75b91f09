#pragma once
// Channels and effects of the audio library layer: streams that carry 32-bit float interleaved
// samples through attached effects and sample procedures.
//
// Handles are unsigned 32-bit, never reused while alive; 0 names no channel, and every attach to
// channel 0 answers 0 (the program's own effects chain lives on channel 0 and stays silent).
// Effects and sample procedures run in priority order, higher first; equal priorities in attach
// order. They run on the thread that pulls the data (BASS_ChannelGetData).
//
// Threading: create, free, attach and detach from one controlling thread; BASS_StreamPutData from
// a producer thread and BASS_ChannelGetData from a consumer thread may run at the same time as
// BASS_FXSetParameters / BASS_FXGetParameters from the controlling thread (parameters reach the
// processing as an atomic snapshot). Processing allocates nothing and takes no lock. Around it,
// BASS_ChannelGetData holds short locks that only the controlling thread's create, free, attach
// and detach and the producer's copy into the queue contend for; a parameter change never
// waits for the processing nor the processing for it.
//
// The effect records' channel selector is a bit mask of the channels the effect works on, bit n
// for channel n counted from 0; -1 selects every channel.
//
// The calls have C linkage so that the VST library, a separate shared object, can bind the
// channel calls it needs from the host process by name.

#include <cstdint>

namespace linkdesk {

inline constexpr uint32_t kStreamDecode = 0x200000;  // data is pulled with BASS_ChannelGetData

inline constexpr uint32_t kFxPeakEq = 0x10004;       // peaking equaliser, one record per band
inline constexpr uint32_t kFxCompressor2 = 0x10011;  // feed-forward compressor

// Record of kFxPeakEq. Bandwidth in octaves; when q is not 0 it wins over the bandwidth. Bands
// 0 to 63; a band's centre at or above half the sample rate leaves the sound unchanged.
struct TPeakEqParams {
  int32_t band = 0;          // band index; BASS_FXGetParameters reads the band named here
  float bandwidth = 1.0f;    // octaves
  float q = 0.0f;
  float center = 1000.0f;    // Hz
  float gain = 0.0f;         // dB
  int32_t channel = -1;      // channel selector, -1 all channels
};

// Record of kFxCompressor2; its defaults are the effect's initial parameters. A ratio below 1
// counts as 1.
struct TCompressor2Params {
  float gain = 0.0f;         // dB, applied after compression
  float threshold = -15.0f;  // dB
  float ratio = 3.0f;
  float attack = 10.0f;      // ms
  float release = 200.0f;    // ms
  int32_t channel = -1;      // channel selector, -1 all channels
};

// Stream procedure: fills buffer with up to length bytes and returns the count written.
using STREAMPROC = uint32_t(uint32_t handle, void* buffer, uint32_t length, void* user);
// Sample procedure: processes length bytes of float samples in place.
using DSPPROC = void(uint32_t handle, uint32_t channel, void* buffer, uint32_t length, void* user);

// The two stream procedures that are not functions of the caller.
inline STREAMPROC* const kStreamProcDummy = nullptr;  // a stream that never carries data
inline STREAMPROC* const kStreamProcPush = reinterpret_cast<STREAMPROC*>(-1);  // fed by PutData

struct TChannelInfo {
  uint32_t freq = 0;
  uint32_t chans = 0;
  uint32_t flags = 0;
};

extern "C" {

// A new stream of freq Hz and chans interleaved float channels; 0 for a zero rate or channel
// count, or for a procedure other than the two above.
uint32_t BASS_StreamCreate(uint32_t freq, uint32_t chans, uint32_t flags, STREAMPROC* proc,
                           void* user);
// Frees the stream with everything attached to it; false for an unknown handle.
bool BASS_StreamFree(uint32_t handle);
// Queues length bytes of float samples on a push stream; the bytes queued afterwards, or -1.
int32_t BASS_StreamPutData(uint32_t handle, const void* buffer, uint32_t length);
// Pulls up to length bytes of processed samples (whole frames, those queued so far); the bytes
// delivered, or -1 for an unknown handle. A dummy stream delivers 0.
int32_t BASS_ChannelGetData(uint32_t handle, void* buffer, uint32_t length);
bool BASS_ChannelGetInfo(uint32_t handle, TChannelInfo* info);

uint32_t BASS_ChannelSetDSP(uint32_t channel, DSPPROC* proc, void* user, int32_t priority);
bool BASS_ChannelRemoveDSP(uint32_t channel, uint32_t dsp);
uint32_t BASS_ChannelSetFX(uint32_t channel, uint32_t type, int32_t priority);
bool BASS_ChannelRemoveFX(uint32_t channel, uint32_t fx);
// params points to the effect type's record.
bool BASS_FXSetParameters(uint32_t fx, const void* params);
bool BASS_FXGetParameters(uint32_t fx, void* params);

}  // extern "C"

}  // namespace linkdesk
