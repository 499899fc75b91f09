#pragma once
// The built-in effect kinds (equaliser, compressor, gain), one row each: the name the add dialog
// offers and how a started item gets its running effect. Whatever depends on an item's
// IntDSPKind reads this table, so a new kind is one row here, plus one in the settings windows'
// table of the GUI layer (effects/ui/BuiltInEffectWindows.cpp), which follows the same order.
//
// Thread: any; the table is constant. A kind outside TIntDSPKind throws std::out_of_range.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "effects/chain/DSPItem.h"

namespace linkdesk {

class TIntegratedDSP;

struct TBuiltInKind {
  TIntDSPKind Kind;
  std::string_view Name;  // the item's DispName when it is added
  // The running effect of a started item, attached to channel.
  std::unique_ptr<TIntegratedDSP> (*Create)(TDSPItemC& item, uint32_t channel);
};

inline constexpr size_t kBuiltInKindCount = 3;

// Every kind, in the order of TIntDSPKind.
std::span<const TBuiltInKind, kBuiltInKindCount> BuiltInKinds();

// The row of kind in a table that follows TIntDSPKind, this one or another layer's.
size_t BuiltInKindIndex(TIntDSPKind kind);

const TBuiltInKind& BuiltInKindOf(TIntDSPKind kind);

// True when rows has one row a kind, in the order of TIntDSPKind: a table indexed by kind checks
// itself with it at compile time.
template <class Row, size_t N>
constexpr bool FollowsBuiltInKinds(const Row (&rows)[N]) {
  if (N != kBuiltInKindCount) return false;
  for (size_t i = 0; i < N; ++i) {
    if (static_cast<size_t>(rows[i].Kind) != i) return false;
  }
  return true;
}

}  // namespace linkdesk
