/*
 * Holds the one constant table of built-in effect kinds and looks rows up by TIntDSPKind. The
 * kind's ordinal is the row index, which the static_assert proves at compile time.
 */
#include "effects/chain/BuiltInKinds.h"

#include <stdexcept>
#include <string>

#include "effects/chain/IntegratedDSPCompressor.h"
#include "effects/chain/IntegratedDSPEq.h"
#include "effects/chain/IntegratedDSPGain.h"

namespace linkdesk {
namespace {

// Each row's Create points at one instance of this template.
template <class Effect>
std::unique_ptr<TIntegratedDSP> Create(TDSPItemC& item, uint32_t channel) {
  return std::make_unique<Effect>(item, channel);
}

constexpr TBuiltInKind kKinds[] = {
    {dspEqualizer, "Equalizer", Create<TIntegratedDSPEq>},
    {dspCompressor, "Compressor", Create<TIntegratedDSPCompressor>},
    {dspGain, "Gain", Create<TIntegratedDSPGain>},
};
// Breaks the build if a row is added, dropped or out of TIntDSPKind order.
static_assert(FollowsBuiltInKinds(kKinds));

}  // namespace

std::span<const TBuiltInKind, kBuiltInKindCount> BuiltInKinds() { return kKinds; }

size_t BuiltInKindIndex(TIntDSPKind kind) {
  const auto index = static_cast<size_t>(kind);
  // A value cast from a file or an int, such as 3 or -1 (huge as size_t), throws here instead of
  // reading past the table.
  if (index >= kBuiltInKindCount) {
    std::string message = "no built-in effect kind ";
    message += std::to_string(static_cast<int32_t>(kind));
    throw std::out_of_range(message);
  }
  return index;
}

const TBuiltInKind& BuiltInKindOf(TIntDSPKind kind) { return kKinds[BuiltInKindIndex(kind)]; }

}  // namespace linkdesk
