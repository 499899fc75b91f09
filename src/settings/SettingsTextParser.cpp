/*
 * Turns settings text into a TextObject tree in two layers. A Lexer over the text decoded into
 * UTF-32 yields tokens: identifiers, strings, integers, floats, binary blocks and single
 * punctuation characters. A recursive-descent Parser keeps one token of lookahead in token_ and
 * builds objects, properties and values from them. Every error throws EParserError, naming the
 * line of the token or character at fault. ParseSettingsText strips a UTF-8 byte order mark,
 * rejects UTF-16 and UTF-32 marks and decodes the bytes before parsing; nested objects are checked
 * for syntax but not kept.
 */
#include "settings/SettingsTextParser.h"

#include <charconv>

#include "settings/ComponentFile.h"
#include "settings/Identifiers.h"
#include "util/text/TextCodec.h"

namespace linkdesk {
namespace {

// Bounds the recursion of ParseObject, ParseValue, ParseList and ParseCollection: the root object
// is depth 0, and each property value, list element and collection item adds a level.
constexpr int kMaxDepth = 64;             // objects, collections, items and lists inside each other
// Checked while digits are taken, so reading stops as soon as a run grows past the limit.
constexpr size_t kMaxNumberLength = 400;  // longer digit runs are no number any program writes

enum class Tok { End, Symbol, Integer, Float, String, Binary, Char };

struct Token {
  Tok Kind = Tok::End;
  std::string Text;  // Symbol or String, UTF-8
  int64_t Int = 0;
  bool Hex = false;
  double Real = 0;
  char32_t Char = 0;
  // The line where the token starts, taken after blanks are skipped.
  int Line = 1;
};

bool IsIdentStart(char32_t c) {
  // Any code point at or above 0x80 counts, so names with non-ASCII letters lex without a Unicode
  // table.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
bool IsIdentChar(char32_t c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
// Gives -1 for a non-hex character; ReadCharCode also uses it for decimal codes by rejecting any
// digit at or above the base.
int HexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

[[noreturn]] void Fail(const std::string& what, int line) {
  std::string message = what;
  message += " on line ";
  message += std::to_string(line);
  throw EParserError(message);
}

class Lexer {
 public:
  explicit Lexer(std::u32string text) : text_(std::move(text)) {}

  // Gives a token of kind End at the end of the text. The first character picks the branch: "-"
  // starts a number, so a negative value is one token, while "+" stays a Char that joins strings.
  Token Next() {
    SkipBlanks();
    Token token;
    token.Line = line_;
    if (pos_ >= text_.size()) return token;
    const char32_t c = text_[pos_];
    if (IsIdentStart(c)) {
      token.Kind = Tok::Symbol;
      while (pos_ < text_.size() && IsIdentChar(text_[pos_])) AppendUtf8(token.Text, text_[pos_++]);
    } else if (c == '\'' || c == '#') {
      ReadString(token);
    } else if (IsDigit(c) || c == '-') {
      ReadNumber(token);
    } else if (c == '$') {
      ReadHex(token);
    } else if (c == '{') {
      ReadBinary(token);
    } else if (std::u32string_view(U"=:[](),<>.+").find(c) != std::u32string_view::npos) {
      token.Kind = Tok::Char;
      token.Char = c;
      ++pos_;
    } else {
      Fail("Invalid character", line_);
    }
    return token;
  }

 private:
  void SkipBlanks() {
    // Control characters up to the space count as blanks, but NUL does not: it stops the skip and
    // then fails as an invalid character.
    while (pos_ < text_.size() && text_[pos_] != 0 && text_[pos_] <= ' ') {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }

  // Quoted runs ('' inside is one apostrophe) and "#" codes that follow each other directly.
  void ReadString(Token& token) {
    token.Kind = Tok::String;
    std::u16string units;
    // Runs must touch with no blanks between them, so 'ab'#13#10'cd' is one token, while a blank
    // ends the string.
    while (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
      if (text_[pos_] == '#') {
        ++pos_;
        units.push_back(ReadCharCode());
        continue;
      }
      ++pos_;
      for (;;) {
        // A string may not cross a line break, and a NUL inside it is rejected too.
        if (pos_ >= text_.size() || text_[pos_] == '\r' || text_[pos_] == '\n' ||
            text_[pos_] == 0) {
          Fail("Unterminated string", line_);
        }
        const char32_t c = text_[pos_++];
        if (c == '\'') {
          if (pos_ < text_.size() && text_[pos_] == '\'') {
            ++pos_;
          } else {
            break;
          }
        }
        // Code points above the BMP become surrogate pairs so the whole string is UTF-16 units,
        // like the # codes, before one conversion. For example, U+1F600 gives 0xD83D then 0xDE00.
        if (c >= 0x10000) {
          units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
          units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
          units.push_back(static_cast<char16_t>(c));
        }
      }
    }
    token.Text = Utf16ToUtf8(units);
  }

  // The decimal ("#233") or hexadecimal ("#$E9") code of one UTF-16 unit.
  char16_t ReadCharCode() {
    const bool hex = pos_ < text_.size() && text_[pos_] == '$';
    if (hex) ++pos_;
    const unsigned base = hex ? 16 : 10;
    uint32_t value = 0;
    size_t digits = 0;
    while (pos_ < text_.size()) {
      const int digit = HexDigit(text_[pos_]);
      if (digit < 0 || static_cast<unsigned>(digit) >= base) break;
      value = value * base + static_cast<uint32_t>(digit);
      // Checked after every digit so the value can't overflow: #65536 fails at its fifth digit.
      if (value > 0xFFFF) Fail("Invalid character code", line_);
      ++digits;
      ++pos_;
    }
    if (digits == 0) Fail("Invalid character code", line_);
    return static_cast<char16_t>(value);
  }

  // Decimal integers and floats; a float may end in s (single), d (date-time) or c (currency).
  void ReadNumber(Token& token) {
    std::string number;
    const auto take = [&] { number.push_back(static_cast<char>(text_[pos_++])); };
    if (text_[pos_] == '-') take();
    // A lone "-" with no digit after it fails here.
    if (pos_ >= text_.size() || !IsDigit(text_[pos_])) Fail("Number expected", line_);
    while (pos_ < text_.size() && IsDigit(text_[pos_])) take();
    bool isFloat = false;
    while (pos_ < text_.size()) {
      const char32_t c = text_[pos_];
      // A sign is taken only right after an exponent letter, so "1e-5" reads as one number.
      const bool sign = (c == '+' || c == '-') && (number.back() == 'e' || number.back() == 'E');
      if (!IsDigit(c) && c != '.' && c != 'e' && c != 'E' && !sign) break;
      // The digit run was taken above, so the loop only starts on ".", "e" or "E": "12" stays an
      // integer and "12.5" becomes a float.
      isFloat = true;
      take();
      if (number.size() > kMaxNumberLength) Fail("Number too long", line_);
    }
    // Covers a number made only of the leading digit run, which the loop above never checked.
    if (number.size() > kMaxNumberLength) Fail("Number too long", line_);
    if (pos_ < text_.size()) {
      // OR-ing 0x20 lower-cases ASCII letters. The suffix makes the number a float even without a
      // point ("5s" is 5.0) and is then dropped, so 1.5s and 1.5d give the same token.
      const char32_t lower = text_[pos_] | 0x20;
      if (lower == 's' || lower == 'd' || lower == 'c') {
        isFloat = true;
        ++pos_;
      }
    }
    // A number touching a letter or digit, such as "12abc" or "1.5x", fails rather than splitting
    // into two tokens.
    if (pos_ < text_.size() && IsIdentChar(text_[pos_])) Fail("Invalid number", line_);
    const char* first = number.data();
    const char* last = first + number.size();
    if (isFloat) {
      token.Kind = Tok::Float;
      // Requiring end == last rejects leftovers such as "1.2.3" or "1e". An out-of-range value
      // such as "1e400" sets an error and fails.
      const auto [end, error] = std::from_chars(first, last, token.Real);
      if (error != std::errc() || end != last) Fail("Invalid floating point number", line_);
    } else {
      token.Kind = Tok::Integer;
      // An integer outside the int64 range fails here.
      const auto [end, error] = std::from_chars(first, last, token.Int);
      if (error != std::errc() || end != last) Fail("Invalid integer", line_);
    }
  }

  void ReadHex(Token& token) {
    ++pos_;
    uint64_t value = 0;
    size_t digits = 0;
    while (pos_ < text_.size() && HexDigit(text_[pos_]) >= 0) {
      // At most 16 digits fill 64 bits. The value is then taken as signed, so $FFFFFFFFFFFFFFFF
      // becomes -1.
      if (++digits > 16) Fail("Invalid integer", line_);
      value = (value << 4) | static_cast<uint64_t>(HexDigit(text_[pos_++]));
    }
    if (digits == 0 || (pos_ < text_.size() && IsIdentChar(text_[pos_]))) {
      Fail("Invalid integer", line_);
    }
    token.Kind = Tok::Integer;
    token.Hex = true;
    token.Int = static_cast<int64_t>(value);
  }

  // "{" hexadecimal digit pairs, blanks allowed between them, "}". Checked, not kept: no
  // configuration class has raw data.
  void ReadBinary(Token& token) {
    token.Kind = Tok::Binary;
    ++pos_;
    bool pairOpen = false;
    for (;;) {
      SkipBlanks();
      if (pos_ >= text_.size()) Fail("Unterminated binary value", line_);
      if (text_[pos_] == '}') break;
      if (HexDigit(text_[pos_]) < 0) Fail("Invalid binary value", line_);
      ++pos_;
      pairOpen = !pairOpen;
    }
    if (pairOpen) Fail("Invalid binary value", line_);
    ++pos_;
  }

  std::u32string text_;
  size_t pos_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  // Primes token_ so that every parse method starts on its first token.
  explicit Parser(std::u32string text) : lexer_(std::move(text)) { Advance(); }

  TextObject ParseRoot() { return ParseObject(0); }

 private:
  void Advance() { token_ = lexer_.Next(); }

  bool IsChar(char32_t c) const { return token_.Kind == Tok::Char && token_.Char == c; }
  bool IsKeyword(std::string_view keyword) const {
    return token_.Kind == Tok::Symbol && SameIdent(token_.Text, keyword);
  }
  bool IsObjectKeyword() const {
    return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline");
  }

  void ExpectChar(char32_t c) {
    if (!IsChar(c)) {
      std::string what = "\"";
      AppendUtf8(what, c);
      what += "\" expected";
      Fail(what, token_.Line);
    }
    Advance();
  }

  std::string ExpectSymbol() {
    if (token_.Kind != Tok::Symbol) Fail("Identifier expected", token_.Line);
    // The text is moved out before Advance overwrites token_.
    std::string text = std::move(token_.Text);
    Advance();
    return text;
  }

  // A name with optional ".Name" parts.
  std::string ExpectDottedName() {
    std::string name = ExpectSymbol();
    // The lexer skips blanks between tokens, so "a . b" reads as "a.b" as well.
    while (IsChar('.')) {
      Advance();
      name += '.';
      name += ExpectSymbol();
    }
    return name;
  }

  void CheckDepth(int depth) const {
    if (depth > kMaxDepth) Fail("Nesting too deep", token_.Line);
  }

  // The optional "[index]" after an object header or an "item".
  void SkipOrderModifier() {
    // The index must be an integer token; it is checked and dropped.
    if (!IsChar('[')) return;
    Advance();
    if (token_.Kind != Tok::Integer) Fail("Integer expected", token_.Line);
    Advance();
    ExpectChar(']');
  }

  // ("object" | "inherited" | "inline") [Name ":"] ClassName ["[" index "]"] body "end"
  TextObject ParseObject(int depth) {
    CheckDepth(depth);
    if (!IsObjectKeyword()) Fail("\"object\" expected", token_.Line);
    Advance();
    TextObject object;
    // "object Form1: TForm1" gives Name Form1 and ClassName TForm1, while "object TForm1" gives
    // only a class name.
    std::string first = ExpectDottedName();
    if (IsChar(':')) {
      Advance();
      object.Name = std::move(first);
      object.ClassName = ExpectDottedName();
    } else {
      object.ClassName = std::move(first);
    }
    SkipOrderModifier();
    for (;;) {
      if (token_.Kind == Tok::End) Fail("\"end\" expected", token_.Line);
      if (IsKeyword("end")) break;
      if (IsObjectKeyword()) {
        // A nested object is parsed one level deeper for its syntax only; its result is discarded,
        // so the returned object holds just its own properties.
        ParseObject(depth + 1);
      } else {
        object.Properties.push_back(ParseProperty(depth));
      }
    }
    // Consumes "end".
    Advance();
    return object;
  }

  TextProperty ParseProperty(int depth) {
    TextProperty property;
    property.Name = ExpectDottedName();
    ExpectChar('=');
    // The value sits one level beneath its owner, which counts toward kMaxDepth.
    property.Value = ParseValue(depth + 1);
    return property;
  }

  TextValue ParseValue(int depth) {
    CheckDepth(depth);
    TextValue value;
    switch (token_.Kind) {
      case Tok::Integer:
        value.ValueKind = TextValue::Kind::Integer;
        value.Int = token_.Int;
        value.Hex = token_.Hex;
        Advance();
        return value;
      case Tok::Float:
        value.ValueKind = TextValue::Kind::Float;
        value.Real = token_.Real;
        Advance();
        return value;
      case Tok::String:
        value.ValueKind = TextValue::Kind::String;
        value.Text = std::move(token_.Text);
        Advance();
        // Joins strings, so 'ab' + 'cd' gives "abcd"; the operand after each "+" must be a string
        // token.
        while (IsChar('+')) {
          Advance();
          if (token_.Kind != Tok::String) Fail("String expected", token_.Line);
          value.Text += token_.Text;
          Advance();
        }
        return value;
      case Tok::Symbol:
        value.ValueKind = TextValue::Kind::Ident;
        // Identifier values may be dotted, and they keep their case as written.
        value.Text = ExpectDottedName();
        return value;
      case Tok::Binary:
        // A binary value keeps only its kind, since the lexer drops its digits.
        value.ValueKind = TextValue::Kind::Binary;
        Advance();
        return value;
      case Tok::Char:
        // "[" starts a set, "(" a list and "<" a collection; any other character falls through to
        // the failure below.
        if (IsChar('[')) return ParseSet();
        if (IsChar('(')) return ParseList(depth);
        if (IsChar('<')) return ParseCollection(depth);
        break;
      case Tok::End:
        break;
    }
    Fail("Invalid property value", token_.Line);
  }

  // Members are identifiers separated by commas. "[]" gives an empty set, and "[a,]" fails because
  // an identifier must follow each comma.
  TextValue ParseSet() {
    TextValue value;
    value.ValueKind = TextValue::Kind::Set;
    Advance();
    if (IsChar(']')) {
      Advance();
      return value;
    }
    for (;;) {
      value.Members.push_back(ExpectSymbol());
      if (IsChar(']')) break;
      ExpectChar(',');
    }
    Advance();
    return value;
  }

  TextValue ParseList(int depth) {
    TextValue value;
    value.ValueKind = TextValue::Kind::List;
    Advance();
    while (!IsChar(')')) value.Values.push_back(ParseValue(depth + 1));
    Advance();
    return value;
  }

  TextValue ParseCollection(int depth) {
    TextValue value;
    value.ValueKind = TextValue::Kind::Collection;
    Advance();
    while (!IsChar('>')) {
      // Each item counts one level deeper than its collection, and the values of its properties
      // one more.
      CheckDepth(depth + 1);
      if (!IsKeyword("item")) Fail("\"item\" expected", token_.Line);
      Advance();
      SkipOrderModifier();
      TextItem item;
      while (!IsKeyword("end")) {
        if (token_.Kind == Tok::End) Fail("\"end\" expected", token_.Line);
        item.Properties.push_back(ParseProperty(depth + 1));
      }
      Advance();
      value.Items.push_back(std::move(item));
    }
    Advance();
    return value;
  }

  Lexer lexer_;
  Token token_;
};

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  // substr clamps at the end, so input shorter than prefix gives false rather than throwing.
  return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

TextObject ParseSettingsText(std::string_view bytes) {
  using namespace std::string_view_literals;
  // The "sv" literals keep their embedded NULs, so the UTF-32 mark is matched in full. UTF-32
  // little-endian starts with FF FE and is caught by the UTF-16 test.
  if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) {
    bytes.remove_prefix(3);
  } else if (StartsWith(bytes, "\xFF\xFE"sv) || StartsWith(bytes, "\xFE\xFF"sv) ||
             StartsWith(bytes, "\x00\x00\xFE\xFF"sv)) {
    throw EParserError("ANSI or UTF8 encoding expected");
  }
  // The bytes are decoded once, so the lexer works on whole code points.
  return Parser(DecodeUtf8OrWindows1252(bytes)).ParseRoot();
}

}  // namespace linkdesk
