/*
 * Turns a configuration object's description of itself into text lines, and compares such lines
 * with expected tables. A Recorder gets one visitor call per property and formats it as "prefix
 * name: kind = value suffix". It appends each line to a vector that it shares with the nested
 * Recorders it creates for sub-objects and collection items, so all lines end up in describe order
 * in one list. RecordProperties starts this at the root with an empty prefix. SavedPropertyNames
 * and NamesASaveWrites pull root property names out of a saved text and out of recorded lines, so
 * a test can compare what a save wrote with what it should have written.
 */
#include "config/PropertyRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace linkdesk::test {
namespace {

// "%.*g" treats digits as significant digits and drops trailing zeros, so 2.5 prints as "2.5" and
// -10 as "-10"; 64 bytes hold any double at 15 digits.
std::string Number(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

// Separators go only between identifiers: {a, b, c} gives "a|b|c", and an empty span gives "".
std::string Joined(std::span<const std::string_view> identifiers) {
  std::string text;
  for (const std::string_view identifier : identifiers) {
    if (!text.empty()) text += '|';
    text += identifier;
  }
  return text;
}

// Holds a reference to the caller's vector, so neither this Recorder nor any nested one may
// outlive that vector; prefix_ is put in front of every name written.
class Recorder : public PropertyVisitor {
 public:
  Recorder(std::vector<std::string>& lines, std::string prefix)
      : lines_(lines), prefix_(std::move(prefix)) {}

  void Integer(std::string_view name, PropRef<int32_t> value,
               std::optional<int32_t> streamDefault) override {
    Add(name, "int", std::to_string(value.Get()), Default(streamDefault));
  }
  void Cardinal(std::string_view name, PropRef<uint32_t> value,
                std::optional<uint32_t> streamDefault) override {
    Add(name, "uint", std::to_string(value.Get()), Default(streamDefault));
  }
  void Boolean(std::string_view name, PropRef<bool> value,
               std::optional<bool> streamDefault) override {
    // Booleans build their own suffix because Default would print 1 or 0. Printing True/False
    // makes the default text equal to the value text, which NamesASaveWrites compares.
    std::string suffix;
    if (streamDefault)
      suffix = *streamDefault ? " (stream default True)" : " (stream default False)";
    Add(name, "bool", value.Get() ? "True" : "False", suffix);
  }
  void Enumeration(std::string_view name, PropRef<int32_t> ordinal,
                   std::span<const std::string_view> identifiers,
                   std::optional<int32_t> streamDefault) override {
    // A negative ordinal wraps to a huge size_t, so both it and an ordinal past the end of the
    // list print "?" instead of indexing out of range.
    const auto index = static_cast<size_t>(ordinal.Get());
    const std::string value = index < identifiers.size() ? std::string(identifiers[index]) : "?";
    Add(name, "enum", value + " of " + Joined(identifiers), Default(streamDefault));
  }
  void Set(std::string_view name, PropRef<uint32_t> members,
           std::span<const std::string_view> identifiers,
           std::optional<uint32_t> streamDefault) override {
    // A set prints as its raw bit mask followed by the identifiers, e.g. "5 of a|b|c", not as
    // member names.
    Add(name, "set", std::to_string(members.Get()) + " of " + Joined(identifiers),
        Default(streamDefault));
  }
  void NamedConstant(std::string_view name, PropRef<int32_t> value, IntConstKind,
                     std::optional<int32_t> streamDefault) override {
    Add(name, "constant", std::to_string(value.Get()), Default(streamDefault));
  }
  void String(std::string_view name, PropRef<std::string> value, Stored stored) override {
    // Strings carry no stream default; only the Stored flag can add a suffix.
    Add(name, "string", "'" + value.Get() + "'", stored == Stored::No ? " (not stored)" : "");
  }
  void Double(std::string_view name, PropRef<double> value) override {
    // Doubles get 15 significant digits and singles 7, so a float 0.1 prints as "0.1" and not with
    // float noise.
    Add(name, "double", Number(value.Get(), 15), "");
  }
  void Single(std::string_view name, PropRef<float> value) override {
    Add(name, "single", Number(value.Get(), 7), "");
  }
  void DateTime(std::string_view name, PropRef<double> value) override {
    Add(name, "datetime", Number(value.Get(), 15), "");
  }
  // An empty list prints as "()", which NamesASaveWrites treats as not saved.
  void StringList(std::string_view name, std::vector<std::string>& lines) override {
    std::string value;
    for (const std::string& line : lines) {
      if (!value.empty()) value += '|';
      value += line;
    }
    Add(name, "strings", "(" + value + ")", "");
  }
  void Object(std::string_view name, TPersistent& object) override {
    // The child Recorder writes to the same vector, so an object A's properties appear as
    // "A.<child>" lines right where A was described.
    Recorder nested(lines_, prefix_ + std::string(name) + ".");
    object.DescribeProperties(nested);
  }
  void Collection(std::string_view name, TCollection& collection) override {
    // The header line comes first and is written even when the count is 0; each item then gets a
    // prefix such as "EQBands[0].".
    lines_.push_back(prefix_ + std::string(name) + ": collection of " +
                     std::to_string(collection.Count()));
    for (size_t i = 0; i < collection.Count(); ++i) {
      std::string itemPrefix = prefix_ + std::string(name);
      itemPrefix += "[";
      itemPrefix += std::to_string(i);
      itemPrefix += "].";
      Recorder nested(lines_, itemPrefix);
      collection.ItemAt(i).DescribeProperties(nested);
    }
  }

 private:
  // Formats the default with std::to_string: 350 gives " (stream default 350)", and no default
  // gives an empty suffix.
  template <class T>
  static std::string Default(std::optional<T> streamDefault) {
    if (!streamDefault) return "";
    return " (stream default " + std::to_string(*streamDefault) + ")";
  }

  // NamesASaveWrites splits lines at ": " and " = ", so any change to this layout must be made
  // there too.
  void Add(std::string_view name, std::string_view kind, const std::string& value,
           const std::string& suffix) {
    std::string line = prefix_;
    line += name;
    line += ": ";
    line += kind;
    line += " = ";
    line += value;
    line += suffix;
    lines_.push_back(std::move(line));
  }

  std::vector<std::string>& lines_;
  std::string prefix_;
};

}  // namespace

std::vector<std::string> RecordProperties(TPersistent& object) {
  std::vector<std::string> lines;
  Recorder recorder(lines, "");
  object.DescribeProperties(recorder);
  return lines;
}

void ExpectSameProperties(const std::vector<std::string>& actual,
                          const std::vector<std::string>& expected) {
  // Comparing only the common length first means the first differing line is reported, instead of
  // just a count mismatch.
  const size_t common = std::min(actual.size(), expected.size());
  for (size_t i = 0; i < common; ++i) {
    const std::string& want = expected[i];
    // A trailing '*' makes the rest a prefix, so "X: string = 'ab*" matches "X: string = 'abc'".
    const bool matches = want.ends_with('*')
                             ? actual[i].starts_with(want.substr(0, want.size() - 1))
                             : actual[i] == want;
    if (!matches) {
      ADD_FAILURE() << "property " << i << ": got \"" << actual[i] << "\", expected \"" << want
                    << "\"";
      // Returns at the first mismatch, so the size check below does not run in that case.
      return;
    }
  }
  EXPECT_EQ(actual.size(), expected.size()) << "number of properties differs";
}

std::vector<std::string> SavedPropertyNames(const std::string& text) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // Root property lines have exactly two spaces of indent. Collection items are indented
    // further, and "object" and "end" lines have no indent, so this check keeps only top-level
    // properties; lines shorter than 3 characters are skipped.
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
    const size_t equals = line.find(" =");
    // The name runs from column 2 up to " =", so "  MixerFreq = 48000" gives "MixerFreq"; a line
    // with no " =" is skipped.
    if (equals != std::string::npos) names.push_back(line.substr(2, equals - 2));
  }
  return names;
}

std::vector<std::string> NamesASaveWrites(const std::vector<std::string>& recorded) {
  std::vector<std::string> names;
  for (const std::string& line : recorded) {
    const size_t colon = line.find(": ");
    const std::string name = line.substr(0, colon);
    if (name.find('[') != std::string::npos) continue;  // inside a collection
    // The ten characters after ": " spell "collection" only on a collection's header line.
    if (line.compare(colon + 2, 10, "collection") == 0) {
      names.push_back(name);  // written also when empty
      continue;
    }
    const size_t equals = line.find(" = ", colon);
    const std::string kind = line.substr(colon + 2, equals - colon - 2);
    std::string value = line.substr(equals + 3);
    std::string streamDefault;
    if (const size_t open = value.find(" (stream default "); open != std::string::npos) {
      // 17 is the length of " (stream default " and 18 also covers the closing parenthesis, so "0
      // (stream default 0)" leaves value "0" and default "0".
      streamDefault = value.substr(open + 17, value.size() - open - 18);
      value.resize(open);
    }
    if (kind == "strings") {
      // String lists are named "Name.Strings", matching how SavedPropertyNames reads them from a
      // saved text.
      if (value != "()") names.push_back(name + ".Strings");
    } else if (!((kind == "string" && value == "''") ||
                 ((kind == "double" || kind == "single") && value == "0") ||
                 value == streamDefault)) {
      // Only values that differ from all the omitted forms reach here; e.g. "MixerFreq: int =
      // 48000" has no default and is kept.
      names.push_back(name);
    }
  }
  return names;
}

}  // namespace linkdesk::test
