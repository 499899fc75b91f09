/*
 * Declares test components whose DescribeProperties pass each field to the PropertyVisitor by
 * name, in a fixed order, together with its stream default where one is given. TAllKinds makes
 * every kind of visitor call once, holding a TTestFont as a nested object and a collection of
 * TTestItem. The font itself carries a named colour and a string list, so a writer or reader can
 * be checked against every kind of property.
 */
#pragma once
// A component with every kind of published property, with and without stream defaults, a
// nested object, a string list and a collection.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Persistent.h"

namespace linkdesk::test {

enum class TMode { mdOff, mdManual, mdAuto };
// Names in the order of TMode's enumerators. Mode is passed through EnumRef with these names and
// the default index 0, which is mdOff.
inline constexpr std::array<std::string_view, 3> kModeNames = {"mdOff", "mdManual", "mdAuto"};
inline constexpr std::array<std::string_view, 3> kOptionNames = {"opFast", "opLoud", "opSafe"};

// The font's Color starts at this value and also names it as its stream default, so the two agree.
inline constexpr int32_t kWindowText = static_cast<int32_t>(0xFF000008u);

class TTestFont : public TPersistent {
 public:
  std::string Name;
  int32_t Color = kWindowText;
  std::vector<std::string> Lines;

  std::string_view ClassName() const override { return "TTestFont"; }
  void DescribeProperties(PropertyVisitor& visitor) override {
    visitor.String("Name", Name);
    visitor.NamedConstant("Color", Color, IntConstKind::Colour, kWindowText);
    visitor.StringList("Lines", Lines);
  }
};

class TTestItem : public TCollectionItem {
 public:
  int32_t Width = 0;
  std::string Caption;

  std::string_view ClassName() const override { return "TTestItem"; }
  void DescribeProperties(PropertyVisitor& visitor) override {
    visitor.Integer("Width", Width);
    visitor.String("Caption", Caption);
  }
};

class TAllKinds : public TComponent {
 public:
  int32_t Count = 0;     // no stream default
  int32_t Limit = 10;    // stream default 10
  uint32_t Mask = 0;     // no stream default
  bool Enabled = false;  // no stream default
  bool Visible = true;   // stream default true
  TMode Mode = TMode::mdOff;
  uint32_t Options = 0;
  int32_t Color = 0;    // no stream default
  int32_t Charset = 1;  // stream default DEFAULT_CHARSET
  std::string Title;
  std::string Secret;  // read only
  double Level = 0;
  float Ratio = 0;
  double Stamp = 0;
  std::vector<std::string> Notes;
  TTestFont Font;
  TOwnedCollection<TTestItem> Items;

  std::string_view ClassName() const override { return "TAllKinds"; }
  void DescribeProperties(PropertyVisitor& visitor) override {
    visitor.Integer("Count", Count);
    visitor.Integer("Limit", Limit, 10);
    visitor.Cardinal("Mask", Mask);
    visitor.Boolean("Enabled", Enabled);
    visitor.Boolean("Visible", Visible, true);
    visitor.Enumeration("Mode", EnumRef(Mode), kModeNames, 0);
    visitor.Set("Options", Options, kOptionNames, 0u);
    // std::nullopt here and Charset's 1 below distinguish a named constant without a stream
    // default from one with a default, as the field comments say.
    visitor.NamedConstant("Color", Color, IntConstKind::Colour, std::nullopt);
    visitor.NamedConstant("Charset", Charset, IntConstKind::Charset, 1);
    visitor.String("Title", Title);
    // Secret is described with Stored::No, which makes it the read-only property among the others.
    visitor.String("Secret", Secret, Stored::No);
    visitor.Double("Level", Level);
    visitor.Single("Ratio", Ratio);
    visitor.DateTime("Stamp", Stamp);
    visitor.StringList("Notes", Notes);
    visitor.Object("Font", Font);
    visitor.Collection("Items", Items);
  }
};

}  // namespace linkdesk::test
