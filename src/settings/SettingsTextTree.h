#pragma once
// The parsed form of a settings text: the whole file is turned into this tree before anything
// is applied, so a syntax error anywhere leaves the object untouched.

#include <cstdint>
#include <string>
#include <vector>

namespace linkdesk {

struct TextProperty;

struct TextItem {
  std::vector<TextProperty> Properties;
  bool operator==(const TextItem&) const;
};

struct TextValue {
  enum class Kind { Integer, Float, String, Ident, Set, List, Collection, Binary };
  Kind ValueKind = Kind::Integer;
  int64_t Int = 0;
  bool Hex = false;                  // Integer written as "$..." (a bit pattern)
  double Real = 0;                   // Float, whatever its suffix (single, date-time, currency)
  std::string Text;                  // String (UTF-8) or Ident
  std::vector<std::string> Members;  // Set
  std::vector<TextValue> Values;     // List
  std::vector<TextItem> Items;       // Collection
  bool operator==(const TextValue&) const = default;
};

struct TextProperty {
  std::string Name;  // dotted, as written
  TextValue Value;
  bool operator==(const TextProperty&) const = default;
};

// Defined here, where TextProperty is complete; written out, as clang 14 crashes on a defaulted
// comparison defined outside its class.
inline bool TextItem::operator==(const TextItem& other) const {
  return Properties == other.Properties;
}

struct TextObject {
  std::string Name;  // empty when the header has none
  std::string ClassName;
  std::vector<TextProperty> Properties;  // child objects inside the block are not kept: no
                                         // configuration class has any
};

}  // namespace linkdesk
