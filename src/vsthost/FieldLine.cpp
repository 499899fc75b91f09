#include "vsthost/FieldLine.h"

namespace linkdesk::vsthost {

std::string JoinFields(const std::vector<std::string>& Fields) {
  std::string line;
  for (size_t i = 0; i < Fields.size(); ++i) {
    if (i > 0) line += '\t';
    for (char c : Fields[i]) {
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

std::vector<std::string> SplitFields(const std::string& Line) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < Line.size(); ++i) {
    const char c = Line[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < Line.size()) {
      const char next = Line[++i];
      fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace linkdesk::vsthost
