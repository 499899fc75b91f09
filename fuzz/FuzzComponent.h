/*
 * Declares a component whose fields cover many property types, plus the nested objects it owns.
 * The component holds a font object and a collection of branches. Each branch holds its own
 * collection of leaves and its own font, so collections nest two levels deep. Every type reports a
 * fixed class name and hands its fields to a PropertyVisitor through DescribeProperties. The field
 * initialisers are the values a fresh object has before any reading.
 */
#pragma once
// A component with every kind of published property, nested objects, a string list and
// collections inside collections, so the fuzzer reaches every applier of the reader.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Persistent.h"

namespace linkdesk::fuzz {

// Three enumerators, used as the Kind field of both the branch and the component.
enum class Shape { shSquare, shRound, shWave };

class TFuzzFont : public TPersistent {
 public:
  std::string Name = "Sans";
  int32_t Size = 8;
  int32_t Color = 0;
  int32_t Charset = 1;
  uint32_t Style = 0;
  // A string list inside a nested object, next to the component's own Lines.
  std::vector<std::string> Lines;

  std::string_view ClassName() const override { return "TFuzzFont"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

class TFuzzLeaf : public TCollectionItem {
 public:
  double Level = 0;
  std::string Label;

  std::string_view ClassName() const override { return "TFuzzLeaf"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

class TFuzzBranch : public TCollectionItem {
 public:
  Shape Kind = Shape::shSquare;
  float Gain = 1;
  // A collection owned by an item that is itself in a collection, so a reader must handle a
  // collection nested in another.
  TOwnedCollection<TFuzzLeaf> Leaves;
  // Each branch has its own font, separate from the component's Font.
  TFuzzFont Font;

  std::string_view ClassName() const override { return "TFuzzBranch"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

class TFuzzComponent : public TComponent {
 public:
  int32_t Number = 0;
  int32_t Clamped = 50;  // 0..100, clamped by its setter
  uint32_t Unsigned = 7;
  bool Flag = true;
  Shape Kind = Shape::shRound;
  // A set-like unsigned field, kept beside the plain Unsigned so both property kinds are present.
  uint32_t Members = 0;
  int32_t Color = 0;
  int32_t Charset = 1;
  std::string Text;
  std::string Hidden;
  double Real = 0;
  float Small = 0;
  double When = 0;
  std::vector<std::string> Lines;
  TFuzzFont Font;
  TOwnedCollection<TFuzzBranch> Branches;

  std::string_view ClassName() const override { return "TFuzzComponent"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

}  // namespace linkdesk::fuzz
