/*
 * Applies a parsed settings text to an object through the object's own property description.
 * ApplyTextProperties lets the object describe itself to a PropertyTable, which stores one applier
 * closure per property under its dotted name. Each parsed property is then looked up by its
 * lower-cased name and handed to its applier. An applier converts the value with the To* helpers
 * and throws Misfit when the kind or range is wrong; the loop catches that, so one bad line loses
 * only its own property. Collections recurse: each text item is applied to a newly added
 * collection item with the same empty-collection rule.
 */
#include "settings/SettingsTextReader.h"

#include <algorithm>
#include <cfloat>
#include <map>
#include <stdexcept>

#include "settings/DottedNameVisitor.h"
#include "settings/Identifiers.h"
#include "settings/NamedConstants.h"
#include "settings/SettingsTextParser.h"

namespace linkdesk {
namespace {

using Kind = TextValue::Kind;

// Thrown by an applier for a value that doesn't fit its property; the property is skipped.
class Misfit : public std::runtime_error {
 public:
  Misfit() : std::runtime_error("value does not fit the property") {}
};

// A signed 32-bit value: decimal within range, or a hexadecimal bit pattern of up to 32 bits.
int32_t ToInt32(const TextValue& value) {
  if (value.ValueKind != Kind::Integer) throw Misfit();
  // A hex value is a bit pattern, so $FFFFFFFF (4294967295) becomes -1. A decimal 4294967295 fails
  // the range check below and is a Misfit.
  if (value.Hex && value.Int >= 0 && value.Int <= 0xFFFFFFFFLL) {
    return static_cast<int32_t>(static_cast<uint32_t>(value.Int));
  }
  if (value.Int < INT32_MIN || value.Int > INT32_MAX) throw Misfit();
  return static_cast<int32_t>(value.Int);
}

uint32_t ToUInt32(const TextValue& value) {
  if (value.ValueKind != Kind::Integer || value.Int < 0 || value.Int > 0xFFFFFFFFLL) throw Misfit();
  return static_cast<uint32_t>(value.Int);
}

double ToDouble(const TextValue& value) {
  // Integers are accepted for float properties, so a value written as 3 reads as 3.0.
  if (value.ValueKind == Kind::Integer) return static_cast<double>(value.Int);
  if (value.ValueKind == Kind::Float) return value.Real;
  throw Misfit();
}

const std::string& ToIdent(const TextValue& value) {
  if (value.ValueKind != Kind::Ident) throw Misfit();
  return value.Text;
}

// Returns the position of the first identifier that SameIdent matches, which is the ordinal or set
// bit the writer emits for it. An unknown identifier is a Misfit.
int32_t IdentIndex(std::string_view ident, std::span<const std::string_view> identifiers) {
  const auto found =
      std::find_if(identifiers.begin(), identifiers.end(),
                   [&](std::string_view candidate) { return SameIdent(candidate, ident); });
  if (found == identifiers.end()) throw Misfit();
  return static_cast<int32_t>(found - identifiers.begin());
}

using Applier = std::function<void(const TextValue&)>;

// Collects, from an object's property description, how to apply a value to each property,
// keyed by the lower-case dotted name the text uses.
class PropertyTable final : public DottedNameVisitor {
 public:
  explicit PropertyTable(EmptyCollectionRule emptyCollections)
      : emptyCollections_(emptyCollections) {}

  std::map<std::string, Applier> Appliers;

  void Integer(std::string_view name, PropRef<int32_t> value, std::optional<int32_t>) override {
    Add(name, [value](const TextValue& v) { value.Set(ToInt32(v)); });
  }

  void Cardinal(std::string_view name, PropRef<uint32_t> value, std::optional<uint32_t>) override {
    Add(name, [value](const TextValue& v) { value.Set(ToUInt32(v)); });
  }

  void Boolean(std::string_view name, PropRef<bool> value, std::optional<bool>) override {
    Add(name, [value](const TextValue& v) {
      const std::string& ident = ToIdent(v);
      if (SameIdent(ident, "True")) {
        value.Set(true);
      } else if (SameIdent(ident, "False")) {
        value.Set(false);
      } else {
        throw Misfit();
      }
    });
  }

  void Enumeration(std::string_view name, PropRef<int32_t> ordinal,
                   std::span<const std::string_view> identifiers, std::optional<int32_t>) override {
    Add(name, [ordinal, identifiers](const TextValue& v) {
      ordinal.Set(IdentIndex(ToIdent(v), identifiers));
    });
  }

  void Set(std::string_view name, PropRef<uint32_t> members,
           std::span<const std::string_view> identifiers, std::optional<uint32_t>) override {
    Add(name, [members, identifiers](const TextValue& v) {
      if (v.ValueKind != Kind::Set) throw Misfit();
      // The mask starts at zero, so the set in the text replaces every member: [] clears the
      // property, and a repeated member only sets its bit again.
      uint32_t mask = 0;
      for (const std::string& member : v.Members) {
        const int32_t bit = IdentIndex(member, identifiers);
        // Shifting by 32 or more would be undefined, so identifiers past the 32nd can't be
        // members.
        if (bit >= 32) throw Misfit();
        mask |= 1u << bit;
      }
      members.Set(mask);
    });
  }

  void NamedConstant(std::string_view name, PropRef<int32_t> value, IntConstKind kind,
                     std::optional<int32_t>) override {
    Add(name, [value, kind](const TextValue& v) {
      if (v.ValueKind == Kind::Integer) {
        value.Set(ToInt32(v));
        return;
      }
      const auto constant = IdentToConstant(kind, ToIdent(v));
      if (!constant) throw Misfit();
      value.Set(*constant);
    });
  }

  void String(std::string_view name, PropRef<std::string> value, Stored) override {
    Add(name, [value](const TextValue& v) {
      if (v.ValueKind != Kind::String) throw Misfit();
      value.Set(v.Text);
    });
  }

  void Double(std::string_view name, PropRef<double> value) override {
    Add(name, [value](const TextValue& v) { value.Set(ToDouble(v)); });
  }

  void Single(std::string_view name, PropRef<float> value) override {
    Add(name, [value](const TextValue& v) {
      const double real = ToDouble(v);
      // Converting a double outside the float range is undefined, so 1e39 is a Misfit rather than
      // infinity.
      if (real > FLT_MAX || real < -FLT_MAX) throw Misfit();
      value.Set(static_cast<float>(real));
    });
  }

  void DateTime(std::string_view name, PropRef<double> value) override {
    Add(name, [value](const TextValue& v) { value.Set(ToDouble(v)); });
  }

  void StringList(std::string_view name, std::vector<std::string>& lines) override {
    // The writer emits string lists as <name>.Strings, so the key carries the same suffix.
    Add(std::string(name) + ".Strings", [&lines](const TextValue& v) {
      if (v.ValueKind != Kind::List) throw Misfit();
      // Lines are gathered first, so a non-string element leaves the whole list as it was rather
      // than half replaced.
      std::vector<std::string> read;
      for (const TextValue& line : v.Values) {
        if (line.ValueKind != Kind::String) throw Misfit();
        read.push_back(line.Text);
      }
      lines = std::move(read);
    });
  }

  void Collection(std::string_view name, TCollection& collection) override {
    Add(name, [&collection, rule = emptyCollections_](const TextValue& v) {
      if (v.ValueKind != Kind::Collection) throw Misfit();
      // The kind is checked before anything is cleared, so a wrong value never empties the
      // collection. Under KeepItems an empty <> leaves the existing items.
      if (v.Items.empty() && rule == EmptyCollectionRule::KeepItems) return;
      collection.Clear();
      for (const TextItem& item : v.Items) {
        ApplyTextProperties(collection.AddItem(), item.Properties, rule);
      }
    });
  }

 private:
  void Add(std::string_view name, Applier applier) {
    // emplace keeps the first applier registered under a name; a later description with the same
    // dotted name is ignored.
    Appliers.emplace(Dotted(name), std::move(applier));
  }

  EmptyCollectionRule emptyCollections_;
};

}  // namespace

void ApplyTextProperties(TPersistent& object, const std::vector<TextProperty>& properties,
                         EmptyCollectionRule emptyCollections) {
  PropertyTable table(emptyCollections);
  object.DescribeProperties(table);
  for (const TextProperty& property : properties) {
    // Names are lowered before lookup, so a property written in any ASCII case finds its applier.
    // A name the object doesn't describe is skipped.
    const auto found = table.Appliers.find(LowerAscii(property.Name));
    if (found == table.Appliers.end()) continue;
    try {
      // Any std::exception from the conversion or from the property's setter is caught, and the
      // later properties still apply. A property written twice ends with the last value that fit.
      found->second(property.Value);
    } catch (const std::exception&) {
      // A value that doesn't fit, or that the property refuses, is skipped: the rest is read.
    }
  }
}

void ReadComponentText(TComponent& component, std::string_view bytes) {
  ApplyComponentText(component, ParseSettingsText(bytes));
}

void ApplyComponentText(TComponent& component, const TextObject& text) {
  // A header without an object name keeps the component's current Name.
  if (!text.Name.empty()) component.Name = text.Name;
  ApplyTextProperties(component, text.Properties);
}

}  // namespace linkdesk
