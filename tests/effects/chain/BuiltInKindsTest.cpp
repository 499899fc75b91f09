// The table of built-in effect kinds: each kind's row, in the order of TIntDSPKind, and kinds
// outside it.
#include "effects/chain/BuiltInKinds.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "effects/chain/IntegratedDSPCompressor.h"
#include "effects/chain/IntegratedDSPEq.h"
#include "effects/chain/IntegratedDSPGain.h"

namespace linkdesk::test {
namespace {

// For each kind, checks the row's kind and name, and that its Create builds the matching effect
// type for the given channel.
TEST(BuiltInKindsTest, EachKindNamesItselfAndCreatesItsOwnEffectForTheItem) {
  const struct {
    TIntDSPKind kind;
    const char* name;
    const std::type_info& effect;
  } cases[] = {
      {dspEqualizer, "Equalizer", typeid(TIntegratedDSPEq)},
      {dspCompressor, "Compressor", typeid(TIntegratedDSPCompressor)},
      {dspGain, "Gain", typeid(TIntegratedDSPGain)},
  };
  // Equal sizes, together with the index check below, mean the table holds exactly these three
  // kinds in enumeration order.
  ASSERT_EQ(BuiltInKinds().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    // Comparing addresses shows BuiltInKindOf returns a reference into the table itself.
    EXPECT_EQ(&BuiltInKindOf(cases[i].kind), &BuiltInKinds()[i]);
    const TBuiltInKind& row = BuiltInKinds()[i];
    EXPECT_EQ(row.Kind, cases[i].kind);
    EXPECT_EQ(row.Name, cases[i].name);
    TDSPItemC item;
    // Channel 7 is passed so that GetChan can show the effect kept it.
    const std::unique_ptr<TIntegratedDSP> effect = row.Create(item, 7);
    const TIntegratedDSP& created = *effect;
    EXPECT_EQ(typeid(created), cases[i].effect);
    EXPECT_EQ(created.GetChan(), 7u);
  }
}

TEST(BuiltInKindsTest, AKindOutsideTheEnumerationThrows) {
  // -1 and 3 lie just outside the three kinds 0 to 2, and both lookups reject them with
  // std::out_of_range.
  for (int32_t kind : {-1, 3}) {
    EXPECT_THROW(BuiltInKindOf(static_cast<TIntDSPKind>(kind)), std::out_of_range) << kind;
    EXPECT_THROW(BuiltInKindIndex(static_cast<TIntDSPKind>(kind)), std::out_of_range) << kind;
  }
}

}  // namespace
}  // namespace linkdesk::test
