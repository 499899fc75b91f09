/*
 * Splits a command line into arguments by the Windows rules and joins arguments back into a line
 * that splits the same way. SplitCommandLine reads the program with ReadProgram, where quotes only
 * delimit and backslashes are plain, and reads each later argument with ReadArgument, which
 * applies the backslash and quote rules. JoinCommandLine quotes each later argument with
 * QuotedArgument, the exact inverse of ReadArgument. TrimCommandLine is separate: it strips the
 * ends of a line before it is split.
 */
#include "util/CommandLine.h"

#include <stdexcept>

namespace linkdesk {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t SkipBlanks(const std::string& Text, size_t Pos) {
  while (Pos < Text.size() && IsBlank(Text[Pos])) ++Pos;
  return Pos;
}

// The program argument starting at Pos; Pos moves past it.
std::string ReadProgram(const std::string& Text, size_t& Pos) {
  // A leading quote makes the program run to the next quote, blanks included; without a closing
  // quote it runs to the end of the text.
  if (Text[Pos] == '"') {
    const size_t close = Text.find('"', Pos + 1);
    const size_t end = close == std::string::npos ? Text.size() : close;
    std::string program = Text.substr(Pos + 1, end - Pos - 1);
    // Pos lands just past the closing quote, so text glued to it, as in "a"b, begins the next
    // argument.
    Pos = close == std::string::npos ? end : close + 1;
    return program;
  }
  size_t end = Pos;
  while (end < Text.size() && !IsBlank(Text[end])) ++end;
  std::string program = Text.substr(Pos, end - Pos);
  Pos = end;
  return program;
}

// A further argument starting at Pos; Pos moves past it.
std::string ReadArgument(const std::string& Text, size_t& Pos) {
  std::string argument;
  bool quoted = false;
  while (Pos < Text.size() && (quoted || !IsBlank(Text[Pos]))) {
    const char c = Text[Pos];
    // The whole run of backslashes is counted first, because its meaning depends on whether a
    // quote follows it.
    if (c == '\\') {
      size_t backslashes = 0;
      while (Pos < Text.size() && Text[Pos] == '\\') {
        ++backslashes;
        ++Pos;
      }
      if (Pos < Text.size() && Text[Pos] == '"') {
        // Example: \\\" gives one backslash and a literal quote, and \\" gives one backslash and
        // then opens or closes a quoted part.
        argument.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          argument += '"';
          ++Pos;
        }
      } else {
        argument.append(backslashes, '\\');
      }
    } else if (c == '"') {
      // Inside a quoted part "" gives a literal quote and also ends the part. Outside one, ""
      // opens and closes at once, so a bare "" reads as an empty argument.
      if (quoted && Pos + 1 < Text.size() && Text[Pos + 1] == '"') {
        argument += '"';
        ++Pos;
      }
      quoted = !quoted;
      ++Pos;
    } else {
      argument += c;
      ++Pos;
    }
  }
  return argument;
}

// Argument quoted so that ReadArgument gives it back: backslashes double only before a quote.
std::string QuotedArgument(const std::string& Argument) {
  // An empty argument is still quoted; unquoted it would vanish when the line is split.
  if (!Argument.empty() && Argument.find_first_of(" \t\"") == std::string::npos) return Argument;
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (const char c : Argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Example: for a\"b the backslash run of 1 becomes 3 before the quote, giving "a\\\"b", which
    // ReadArgument turns back into a\"b.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');  // before the closing quote
  quoted += '"';
  return quoted;
}

}  // namespace

std::string JoinCommandLine(const std::vector<std::string>& Arguments) {
  if (Arguments.empty()) return {};
  const std::string& program = Arguments.front();
  // ReadProgram has no escape for a quote, so such a program could not come back unchanged.
  if (program.find('"') != std::string::npos) {
    throw std::invalid_argument("A program path cannot contain a double quote");
  }
  // An empty program is quoted too, so that ReadProgram reads "" back as an empty first argument.
  std::string line = program.empty() || program.find_first_of(" \t") != std::string::npos
                         ? "\"" + program + "\""
                         : program;
  for (size_t i = 1; i < Arguments.size(); ++i) {
    line += ' ';
    line += QuotedArgument(Arguments[i]);
  }
  return line;
}

std::vector<std::string> SplitCommandLine(const std::string& CommandLine) {
  std::vector<std::string> arguments;
  size_t pos = SkipBlanks(CommandLine, 0);
  // A line that is empty or all blanks gives an empty vector, not one empty argument.
  if (pos == CommandLine.size()) return arguments;
  arguments.push_back(ReadProgram(CommandLine, pos));
  for (pos = SkipBlanks(CommandLine, pos); pos < CommandLine.size();
       pos = SkipBlanks(CommandLine, pos)) {
    arguments.push_back(ReadArgument(CommandLine, pos));
  }
  return arguments;
}

std::string TrimCommandLine(const std::string& CommandLine) {
  // The unsigned cast keeps UTF-8 bytes of 0x80 and above, which are negative as char; only ASCII
  // blanks and control bytes are trimmed.
  const auto trimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t first = 0;
  size_t last = CommandLine.size();
  while (first < last && trimmed(CommandLine[first])) ++first;
  while (last > first && trimmed(CommandLine[last - 1])) --last;
  return CommandLine.substr(first, last - first);
}

}  // namespace linkdesk
