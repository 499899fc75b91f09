/*
 * Describes each fuzz type's properties to a PropertyVisitor, handing over every field by name
 * with its kind, name table or constant kind, and a trailing value where one is given. The branch
 * passes its leaves as a collection and its font as an object, and the component does the same
 * with its branches and font, so a visitor given the component reaches every type here.
 */
#include "FuzzComponent.h"

#include <algorithm>

namespace linkdesk::fuzz {
namespace {

// Names go by position when Enumeration pairs them with Kind's value, so index 1 is shRound.
constexpr std::array<std::string_view, 3> kShapes = {"shSquare", "shRound", "shWave"};
constexpr std::array<std::string_view, 4> kStyles = {"fsBold", "fsItalic", "fsUnderline",
                                                     "fsStrikeOut"};

}  // namespace

void TFuzzFont::DescribeProperties(PropertyVisitor& visitor) {
  visitor.String("Name", Name);
  visitor.Integer("Size", Size, 8);
  visitor.NamedConstant("Color", Color, IntConstKind::Colour, 0);
  visitor.NamedConstant("Charset", Charset, IntConstKind::Charset, 1);
  visitor.Set("Style", Style, kStyles, 0u);
  visitor.StringList("Lines", Lines);
}

void TFuzzLeaf::DescribeProperties(PropertyVisitor& visitor) {
  visitor.Double("Level", Level);
  visitor.String("Label", Label);
}

void TFuzzBranch::DescribeProperties(PropertyVisitor& visitor) {
  visitor.Enumeration("Kind", EnumRef(Kind), kShapes);
  visitor.Single("Gain", Gain);
  visitor.Collection("Leaves", Leaves);
  visitor.Object("Font", Font);
}

void TFuzzComponent::DescribeProperties(PropertyVisitor& visitor) {
  visitor.Integer("Number", Number);
  // Writes go through the setter, so a value read as 250 is stored as 100 and -5 as 0; reads
  // return the field unchanged.
  visitor.Integer(
      "Clamped",
      PropRef<int32_t>([this] { return Clamped; },
                       [this](const int32_t& value) { Clamped = std::clamp(value, 0, 100); }),
      50);
  visitor.Cardinal("Unsigned", Unsigned, 7u);
  visitor.Boolean("Flag", Flag, true);
  visitor.Enumeration("Kind", EnumRef(Kind), kShapes, 1);
  visitor.Set("Members", Members, kStyles, std::nullopt);
  visitor.NamedConstant("Color", Color, IntConstKind::Colour, std::nullopt);
  visitor.NamedConstant("Charset", Charset, IntConstKind::Charset, 1);
  visitor.String("Text", Text);
  visitor.String("Hidden", Hidden, Stored::No);
  visitor.Double("Real", Real);
  visitor.Single("Small", Small);
  visitor.DateTime("When", When);
  visitor.StringList("Lines", Lines);
  visitor.Object("Font", Font);
  visitor.Collection("Branches", Branches);
}

}  // namespace linkdesk::fuzz
