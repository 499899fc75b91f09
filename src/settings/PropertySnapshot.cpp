/*
 * Records and compares a configuration object's properties in the form its settings text writer
 * gives them, by writing the object to text and parsing that text back into a map keyed by
 * lower-cased property name. Take stores that map and the names a file held. Changed writes the
 * object again and diffs the two maps. Rebase applies a newer file's properties outside a kept
 * set, and for each name the recorded file held but the newer file drops, it runs
 * UnwrittenValueSetter to set that property to the value a writer leaves out. Changed and Rebase
 * rely on a prior Take for their record.
 */
#include "settings/PropertySnapshot.h"

#include <vector>

#include "settings/DottedNameVisitor.h"
#include "settings/Identifiers.h"
#include "settings/SettingsTextParser.h"
#include "settings/SettingsTextReader.h"
#include "settings/SettingsTextWriter.h"

namespace linkdesk {
namespace {

// Keys are lower-cased so that names match without regard to case. Because emplace keeps an
// existing key, when two properties differ only in case the first one wins.
std::map<std::string, TextValue> ByName(std::vector<TextProperty> properties) {
  std::map<std::string, TextValue> byName;
  for (TextProperty& property : properties) {
    byName.emplace(LowerAscii(property.Name), std::move(property.Value));
  }
  return byName;
}

// The object's properties as its save would write them.
std::map<std::string, TextValue> Written(TComponent& object) {
  // The round trip through the writer and the parser compares properties by what a save would
  // emit, not by their in-memory values.
  return ByName(ParseSettingsText(WriteComponentText(object)).Properties);
}

// Sets one property, named as the file names it, to the value that makes a writer leave it out:
// an empty string or string list, zero, or the stream default. Properties that are always
// written (collections, ordinals without a stream default) and those never written are left.
class UnwrittenValueSetter final : public DottedNameVisitor {
 public:
  // name: the property's dotted file name, in the lower-case form that inFile_ holds.
  explicit UnwrittenValueSetter(std::string name) : name_(std::move(name)) {}

  void Integer(std::string_view name, PropRef<int32_t> value,
               std::optional<int32_t> streamDefault) override {
    SetDefault(name, value, streamDefault);
  }
  void Cardinal(std::string_view name, PropRef<uint32_t> value,
                std::optional<uint32_t> streamDefault) override {
    SetDefault(name, value, streamDefault);
  }
  void Boolean(std::string_view name, PropRef<bool> value,
               std::optional<bool> streamDefault) override {
    SetDefault(name, value, streamDefault);
  }
  void Enumeration(std::string_view name, PropRef<int32_t> ordinal,
                   std::span<const std::string_view>,
                   std::optional<int32_t> streamDefault) override {
    SetDefault(name, ordinal, streamDefault);
  }
  void Set(std::string_view name, PropRef<uint32_t> members, std::span<const std::string_view>,
           std::optional<uint32_t> streamDefault) override {
    SetDefault(name, members, streamDefault);
  }
  void NamedConstant(std::string_view name, PropRef<int32_t> value, IntConstKind,
                     std::optional<int32_t> streamDefault) override {
    SetDefault(name, value, streamDefault);
  }
  void String(std::string_view name, PropRef<std::string> value, Stored stored) override {
    // Strings with Stored::No are never written, so a file that lacks one says nothing about it,
    // and it is left as is.
    if (stored == Stored::Yes && Is(name)) value.Set(std::string());
  }
  void Double(std::string_view name, PropRef<double> value) override {
    if (Is(name)) value.Set(0.0);
  }
  void Single(std::string_view name, PropRef<float> value) override {
    if (Is(name)) value.Set(0.0f);
  }
  void DateTime(std::string_view name, PropRef<double> value) override {
    if (Is(name)) value.Set(0.0);
  }
  void StringList(std::string_view name, std::vector<std::string>& lines) override {
    // A string list is named in the file by its own name plus ".Strings", so that suffix is added
    // before matching.
    if (Is(std::string(name) + ".Strings")) lines.clear();
  }
  // Collections are always written, so a collection's absence from a file never means empty, and
  // nothing is reset.
  void Collection(std::string_view, TCollection&) override {}

 private:
  bool Is(std::string_view name) const { return Dotted(name) == name_; }

  template <class T>
  void SetDefault(std::string_view name, const PropRef<T>& value,
                  const std::optional<T>& streamDefault) {
    // Without a stream default the ordinal is always written, so its absence from a file carries
    // no value and nothing is set.
    if (streamDefault && Is(name)) value.Set(*streamDefault);
  }

  std::string name_;
};

}  // namespace

void TPropertySnapshot::Take(TComponent& object, const TextObject& file) {
  // written_ comes from writing the object now rather than from file, so a later Changed compares
  // two outputs of the same writer.
  written_ = Written(object);
  inFile_.clear();
  // Only the names are kept from file; Rebase uses them to tell which properties a later file has
  // dropped.
  for (const TextProperty& property : file.Properties) inFile_.insert(LowerAscii(property.Name));
  taken_ = true;
}

std::set<std::string> TPropertySnapshot::Changed(TComponent& object) const {
  const std::map<std::string, TextValue> now = Written(object);
  std::set<std::string> changed;
  for (const auto& [name, value] : now) {
    const auto then = written_.find(name);
    // For example, a string changed from "" to "x" is missing from written_ but present in now, so
    // it counts as changed.
    if (then == written_.end() || then->second != value) changed.insert(name);
  }
  for (const auto& [name, value] : written_) {
    // A property set back to its default or to empty drops out of the written text, and it still
    // counts as changed.
    if (!now.contains(name)) changed.insert(name);
  }
  return changed;
}

void TPropertySnapshot::Rebase(TComponent& object, const TextObject& file,
                               const std::set<std::string>& keep) const {
  // theirs holds file's properties outside keep, in file order; named collects every name that
  // file holds, kept ones included.
  std::vector<TextProperty> theirs;
  std::set<std::string> named;
  for (const TextProperty& property : file.Properties) {
    std::string name = LowerAscii(property.Name);
    if (!keep.contains(name)) theirs.push_back(property);
    named.insert(std::move(name));
  }
  // A name the recorded file held, which this file lacks and keep doesn't protect, was left out by
  // the other writer. For example, if the old file had caption = 'x' and the new one has no
  // caption, caption is set to "".
  for (const std::string& name : inFile_) {
    if (keep.contains(name) || named.contains(name)) continue;
    // Each setter walks the whole description and changes at most the one property whose name
    // matches.
    UnwrittenValueSetter setter(name);
    object.DescribeProperties(setter);
  }
  // With ClearItems, a collection that file writes as "<>" empties the object's collection instead
  // of leaving it as it was.
  ApplyTextProperties(object, theirs, EmptyCollectionRule::ClearItems);
}

}  // namespace linkdesk
