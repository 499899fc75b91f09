#pragma once
// Published properties of configuration objects. A configuration class lists its published
// properties once, in declaration order (base class first), in DescribeProperties; the settings
// text writer and reader both walk that one list, so the file schema can never drift between them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace linkdesk {

class PropertyVisitor;

// Access to one scalar property: a plain field, or a getter/setter pair where reading or writing
// the property has logic of its own (clamping, a value chosen on first read).
template <class T>
class PropRef {
 public:
  PropRef(T& field)  // NOLINT(google-explicit-constructor): a field is the common case
      : get_([&field] { return field; }), set_([&field](const T& value) { field = value; }) {}
  PropRef(std::function<T()> get, std::function<void(const T&)> set)
      : get_(std::move(get)), set_(std::move(set)) {}

  T Get() const { return get_(); }
  void Set(const T& value) const { set_(value); }

 private:
  std::function<T()> get_;
  std::function<void(const T&)> set_;
};

// An enumeration field seen as its ordinal.
template <class E>
PropRef<int32_t> EnumRef(E& field) {
  return PropRef<int32_t>([&field] { return static_cast<int32_t>(field); },
                          [&field](const int32_t& value) { field = static_cast<E>(value); });
}

// A component whose published properties are its file schema.
class TPersistent {
 public:
  virtual ~TPersistent() = default;
  virtual std::string_view ClassName() const = 0;
  // Visits the published properties in declaration order, those of base classes first.
  virtual void DescribeProperties(PropertyVisitor& visitor) = 0;
};

// A top-level configuration object; the name, if any, goes into the "object" header line.
class TComponent : public TPersistent {
 public:
  std::string Name;
};

class TCollectionItem : public TPersistent {};

// The collection interface the text format needs; TOwnedCollection below implements it.
class TCollection {
 public:
  virtual ~TCollection() = default;
  virtual size_t Count() const = 0;
  virtual TCollectionItem& ItemAt(size_t index) = 0;
  // Appends a new item with its defaults and returns it.
  virtual TCollectionItem& AddItem() = 0;
  virtual void Clear() = 0;
};

// An ordered collection that owns items of one class.
template <class ItemT>
class TOwnedCollection : public TCollection {
 public:
  size_t Count() const override { return items_.size(); }
  ItemT& Items(size_t index) { return *items_.at(index); }
  const ItemT& Items(size_t index) const { return *items_.at(index); }
  ItemT& Add() {
    items_.push_back(std::make_unique<ItemT>());
    Added(*items_.back());
    return *items_.back();
  }
  void Delete(size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }
  // Moves the item at from so that it ends up at index to.
  void Move(size_t from, size_t to) {
    auto item = std::move(items_.at(from));
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
  }
  void Clear() override { items_.clear(); }
  TCollectionItem& ItemAt(size_t index) override { return Items(index); }
  TCollectionItem& AddItem() override { return Add(); }

 protected:
  // Called for every new item after it was appended (for example to draw a unique value).
  virtual void Added(ItemT& /*item*/) {}

  std::vector<std::unique_ptr<ItemT>> items_;
};

// Which identifier table a named integer constant uses.
enum class IntConstKind { Colour, Charset };

// Stored::No: read from files, never written (a value kept only for older files).
enum class Stored { Yes, No };

// What the writer and the reader see of a published property. Ordinal kinds with no stream
// default are always written, otherwise only when they differ from it; strings when not empty;
// floating-point values when not zero; string lists when they have a line; collections always.
class PropertyVisitor {
 public:
  virtual ~PropertyVisitor() = default;

  virtual void Integer(std::string_view name, PropRef<int32_t> value,
                       std::optional<int32_t> streamDefault) = 0;
  virtual void Cardinal(std::string_view name, PropRef<uint32_t> value,
                        std::optional<uint32_t> streamDefault) = 0;
  virtual void Boolean(std::string_view name, PropRef<bool> value,
                       std::optional<bool> streamDefault) = 0;
  virtual void Enumeration(std::string_view name, PropRef<int32_t> ordinal,
                           std::span<const std::string_view> identifiers,
                           std::optional<int32_t> streamDefault) = 0;
  // A set as a bit mask: bit i is member identifiers[i].
  virtual void Set(std::string_view name, PropRef<uint32_t> members,
                   std::span<const std::string_view> identifiers,
                   std::optional<uint32_t> streamDefault) = 0;
  virtual void NamedConstant(std::string_view name, PropRef<int32_t> value, IntConstKind kind,
                             std::optional<int32_t> streamDefault) = 0;
  virtual void String(std::string_view name, PropRef<std::string> value, Stored stored) = 0;
  virtual void Double(std::string_view name, PropRef<double> value) = 0;
  virtual void Single(std::string_view name, PropRef<float> value) = 0;
  virtual void DateTime(std::string_view name, PropRef<double> value) = 0;
  virtual void StringList(std::string_view name, std::vector<std::string>& lines) = 0;
  // A nested object that is not a collection: its properties go under "name.".
  virtual void Object(std::string_view name, TPersistent& object) = 0;
  virtual void Collection(std::string_view name, TCollection& collection) = 0;

  // Shorthands for the common cases without a stream default.
  void Integer(std::string_view name, PropRef<int32_t> value) {
    Integer(name, std::move(value), std::nullopt);
  }
  void Cardinal(std::string_view name, PropRef<uint32_t> value) {
    Cardinal(name, std::move(value), std::nullopt);
  }
  void Boolean(std::string_view name, PropRef<bool> value) {
    Boolean(name, std::move(value), std::nullopt);
  }
  void Enumeration(std::string_view name, PropRef<int32_t> ordinal,
                   std::span<const std::string_view> identifiers) {
    Enumeration(name, std::move(ordinal), identifiers, std::nullopt);
  }
  void String(std::string_view name, PropRef<std::string> value) {
    String(name, std::move(value), Stored::Yes);
  }
};

}  // namespace linkdesk
