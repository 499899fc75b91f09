#pragma once
// An owned libFLAC stream decoder, deleted on every path out of its scope.

#include <FLAC/stream_decoder.h>

#include <memory>

namespace linkdesk {

struct TFlacDecoderFree {
  void operator()(FLAC__StreamDecoder* decoder) const { FLAC__stream_decoder_delete(decoder); }
};

using TFlacDecoder = std::unique_ptr<FLAC__StreamDecoder, TFlacDecoderFree>;

}  // namespace linkdesk
