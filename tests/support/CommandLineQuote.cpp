#include "support/CommandLineQuote.h"

#include <stdexcept>

namespace linkdesk::test {

std::string QuoteCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (!line.empty()) line += ' ';
    line += '"';
    if (index == 0) {
      // The program's name ends at the next quote and takes backslashes literally.
      if (argument.find('"') != std::string::npos)
        throw std::invalid_argument("a program path with a double quote: " + argument);
      line += argument + '"';
      continue;
    }
    size_t backslashes = 0;
    for (const char c : argument) {
      if (c == '\\') {
        ++backslashes;
        continue;
      }
      // Backslashes before a quote are doubled and the quote escaped; elsewhere they stay.
      line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
      line += c;
      backslashes = 0;
    }
    line.append(2 * backslashes, '\\');  // before the closing quote
    line += '"';
  }
  return line;
}

}  // namespace linkdesk::test
