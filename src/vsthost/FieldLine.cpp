/*
 * Escapes and splits one record line. JoinFields writes each backslash, tab, line break and
 * carriage return inside a field as a backslash pair, so the line holds no raw tab or break, and
 * SplitFields undoes the escapes.
 */
#include "vsthost/FieldLine.h"

namespace linkdesk::vsthost {

std::string JoinFields(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += '\t';
    for (char c : fields[i]) {
      switch (c) {
        case '\\': line += "\\\\"; break;
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += c;
      }
    }
  }
  return line;
}

std::vector<std::string> SplitFields(const std::string& line) {
  // Starts with one empty field, so an empty line gives one empty field and "a\tb" gives two.
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char next = line[++i];
      // An unknown escape keeps its second character; a lone backslash at the very end falls to
      // the plain branch and stays.
      fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace linkdesk::vsthost
