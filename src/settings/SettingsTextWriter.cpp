/*
 * Renders a component's published properties as settings text by acting as the PropertyVisitor the
 * component describes itself to. Each callback appends one indented "name = value" line to text_.
 * Values equal to the stream default, empty or unstored strings, and zero or non-finite floats are
 * skipped. prefix_ holds the dotted path of nested objects and level_ holds the indentation depth.
 * Identifier bytes above 0x7F set needsBom_, and Write adds the byte-order mark only after the
 * whole text exists. Write moves text_ out, so each TextWriter produces one text.
 */
#include "settings/SettingsTextWriter.h"

#include <cmath>
#include <utility>

#include "settings/FloatText.h"
#include "settings/NamedConstants.h"
#include "util/text/TextCodec.h"

namespace linkdesk {
namespace {

constexpr size_t kLineLength = 64;  // characters of a string value per line
constexpr std::string_view kLineBreak = "\r\n";

class TextWriter final : public PropertyVisitor {
 public:
  std::string Write(TComponent& component) {
    text_ += "object ";
    if (!component.Name.empty()) {
      Ident(component.Name);
      text_ += ": ";
    }
    Ident(component.ClassName());
    text_ += kLineBreak;
    level_ = 1;
    component.DescribeProperties(*this);
    text_ += "end";
    text_ += kLineBreak;
    if (needsBom_) return "\xEF\xBB\xBF" + text_;
    return std::move(text_);
  }

  void Integer(std::string_view name, PropRef<int32_t> value,
               std::optional<int32_t> streamDefault) override {
    Number(name, value, streamDefault);
  }

  void Cardinal(std::string_view name, PropRef<uint32_t> value,
                std::optional<uint32_t> streamDefault) override {
    Number(name, value, streamDefault);
  }

  void Boolean(std::string_view name, PropRef<bool> value,
               std::optional<bool> streamDefault) override {
    const bool current = value.Get();
    // An absent stream default never equals the value, so such a property is always written.
    if (streamDefault == current) return;
    Begin(name);
    text_ += current ? "True" : "False";
    End();
  }

  void Enumeration(std::string_view name, PropRef<int32_t> ordinal,
                   std::span<const std::string_view> identifiers,
                   std::optional<int32_t> streamDefault) override {
    const int32_t current = ordinal.Get();
    if (streamDefault == current) return;
    Begin(name);
    // An ordinal outside the type has no identifier; its number reads back as a misfit and leaves
    // the default, where a made-up identifier could not be read at all.
    if (current >= 0 && static_cast<size_t>(current) < identifiers.size()) {
      Ident(identifiers[static_cast<size_t>(current)]);
    } else {
      text_ += std::to_string(current);
    }
    End();
  }

  void Set(std::string_view name, PropRef<uint32_t> members,
           std::span<const std::string_view> identifiers,
           std::optional<uint32_t> streamDefault) override {
    const uint32_t current = members.Get();
    if (streamDefault == current) return;
    Begin(name);
    text_ += '[';
    bool first = true;
    // Bits beyond the identifiers or beyond bit 31 are not written. With identifiers {a, b, c},
    // the mask 5 becomes [a, c].
    for (size_t bit = 0; bit < identifiers.size() && bit < 32; ++bit) {
      if ((current & (1u << bit)) == 0) continue;
      if (!first) text_ += ", ";
      Ident(identifiers[bit]);
      first = false;
    }
    text_ += ']';
    End();
  }

  void NamedConstant(std::string_view name, PropRef<int32_t> value, IntConstKind kind,
                     std::optional<int32_t> streamDefault) override {
    const int32_t current = value.Get();
    if (streamDefault == current) return;
    Begin(name);
    // A value with no constant name is written as a number, which the reader's NamedConstant
    // applier also accepts.
    if (const auto ident = ConstantToIdent(kind, current)) {
      Ident(*ident);
    } else {
      text_ += std::to_string(current);
    }
    End();
  }

  void String(std::string_view name, PropRef<std::string> value, Stored stored) override {
    // An empty string writes no line, so reading the file back leaves that property as it was.
    if (stored == Stored::No) return;
    const std::string current = value.Get();
    if (current.empty()) return;
    Begin(name);
    // Strings go out as UTF-16 code units, so a character outside the BMP becomes two # codes.
    Quoted(Utf8ToUtf16(current), true);
    End();
  }

  void Double(std::string_view name, PropRef<double> value) override {
    Float(name, value.Get(), FormatFixed18, "");
  }

  void Single(std::string_view name, PropRef<float> value) override {
    Float(name, static_cast<double>(value.Get()), FormatGeneral15, "s");
  }

  void DateTime(std::string_view name, PropRef<double> value) override {
    Float(name, value.Get(), FormatGeneral15, "d");
  }

  void StringList(std::string_view name, std::vector<std::string>& lines) override {
    if (lines.empty()) return;
    Begin(std::string(name) + ".Strings");
    text_ += '(';
    ++level_;
    for (const std::string& line : lines) {
      NewLine();
      Quoted(Utf8ToUtf16(line), false);
    }
    --level_;
    text_ += ')';
    End();
  }

  void Object(std::string_view name, TPersistent& object) override {
    const size_t outer = prefix_.size();
    // Nested properties get dotted names: an empty prefix and object Font give Font.Size. The
    // resize restores the outer prefix for the next sibling.
    prefix_ += name;
    prefix_ += '.';
    object.DescribeProperties(*this);
    prefix_.resize(outer);
  }

  void Collection(std::string_view name, TCollection& collection) override {
    // A collection is written even with no items, as <>, so a reader that clears items can empty
    // it.
    Begin(name);
    text_ += '<';
    // Item properties are named relative to their item, so the outer prefix is set aside while
    // items are written and restored afterwards.
    const std::string outerPrefix = std::exchange(prefix_, std::string());
    for (size_t i = 0; i < collection.Count(); ++i) {
      // Each item sits one level below the property, and its properties one level further. The
      // last item's end is followed directly by >.
      ++level_;
      NewLine();
      text_ += "item";
      text_ += kLineBreak;
      ++level_;
      collection.ItemAt(i).DescribeProperties(*this);
      --level_;
      Indent();
      text_ += "end";
      --level_;
    }
    prefix_ = outerPrefix;
    text_ += '>';
    End();
  }

 private:
  template <class T>
  void Number(std::string_view name, const PropRef<T>& value, std::optional<T> streamDefault) {
    const T current = value.Get();
    if (streamDefault == current) return;
    Begin(name);
    text_ += std::to_string(current);
    End();
  }

  // A float is not written when it is zero, nor when it is not finite: no text form of the
  // format reads back as infinity or NaN, and a line that can't be parsed would fail the whole
  // file.
  void Float(std::string_view name, double value, std::string (*format)(double),
             std::string_view suffix) {
    if (value == 0 || !std::isfinite(value)) return;
    Begin(name);
    text_ += format(value);
    text_ += suffix;
    End();
  }

  void Begin(std::string_view name) {
    Indent();
    // The prefix also passes through Ident, so non-ASCII bytes in an outer object's name also call
    // for the byte-order mark.
    Ident(prefix_);
    Ident(name);
    text_ += " = ";
  }

  void End() { text_ += kLineBreak; }

  void Indent() { text_.append(2 * level_, ' '); }

  void NewLine() {
    text_ += kLineBreak;
    Indent();
  }

  // Names and identifiers may need UTF-8 (and then the byte-order mark); string values never do.
  void Ident(std::string_view ident) {
    for (char c : ident) {
      if (static_cast<unsigned char>(c) >= 0x80) needsBom_ = true;
    }
    text_ += ident;
  }

  // A string as quoted runs and "#" codes, at most 64 characters a line, continued with " +" on
  // lines one level deeper. A long property value starts on a line of its own.
  void Quoted(std::u16string_view units, bool ownLineWhenLong) {
    if (units.empty()) {
      text_ += "''";
      return;
    }
    ++level_;
    // ++level_ puts continuation lines one level deeper. A property value longer than 64 units
    // starts on the next line.
    if (ownLineWhenLong && units.size() > kLineLength) NewLine();
    // Printable ASCII other than the quote goes inside quotes; the quote, control characters and
    // units above 127 become # codes. For example, it's is written 'it'#39's'.
    const auto plain = [](char16_t unit) { return unit >= 32 && unit != '\'' && unit <= 127; };
    size_t pos = 0;
    size_t lineStart = 0;
    while (pos < units.size()) {
      if (plain(units[pos])) {
        text_ += '\'';
        do {
          text_ += static_cast<char>(units[pos]);
          ++pos;
        } while (pos < units.size() && plain(units[pos]) && pos - lineStart < kLineLength);
        text_ += '\'';
      } else {
        text_ += '#';
        text_ += std::to_string(static_cast<unsigned>(units[pos]));
        ++pos;
      }
      // Each # code counts as one unit. A 100-unit plain value gives a run of 64, then " +", then
      // a line with the remaining 36. No break is added after the last unit.
      if (pos - lineStart >= kLineLength && pos < units.size()) {
        text_ += " +";
        NewLine();
        lineStart = pos;
      }
    }
    --level_;
  }

  std::string text_;
  std::string prefix_;
  size_t level_ = 0;
  bool needsBom_ = false;
};

}  // namespace

std::string WriteComponentText(TComponent& component) { return TextWriter().Write(component); }

}  // namespace linkdesk
