/*
 * Wraps Expat so that callers see start tags only. ForEachStartTag registers a trampoline that
 * forwards each start element to the caller's handler, passed in as user data. FindAttribute and
 * SameTagName then read what that handler receives.
 */
#include "api/XmlStartTags.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace linkdesk {
namespace {

using TStartTagHandler = std::function<void(const char*, TXmlAttributes)>;

// userData is the handler that ForEachStartTag stored; the const_cast made there is undone here by
// reading it as const.
void XMLCALL StartElement(void* userData, const XML_Char* name, const XML_Char** attrs) {
  (*static_cast<const TStartTagHandler*>(userData))(name, attrs);
}

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

void ForEachStartTag(std::string_view text, const TStartTagHandler& onStartTag) {
  // Naming "UTF-8" at creation overrides any encoding the text declares.
  std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate("UTF-8"));
  if (!parser) throw std::bad_alloc();
  XML_SetUserData(parser.get(), const_cast<TStartTagHandler*>(&onStartTag));
  XML_SetStartElementHandler(parser.get(), StartElement);
  // Expat takes int lengths: feed a huge text in slices.
  constexpr size_t kSlice = INT_MAX / 2;
  // A do-while, so an empty text still gets one final XML_Parse call with isFinal set.
  do {
    const size_t n = std::min(text.size(), kSlice);
    const bool last = n == text.size();
    // The walk stops at the first parse error; tags before that point have already been reported.
    if (XML_Parse(parser.get(), text.data(), static_cast<int>(n), last) != XML_STATUS_OK) return;
    text.remove_prefix(n);
  } while (!text.empty());
}

const char* FindAttribute(TXmlAttributes attrs, std::string_view name) {
  // Steps over name-value pairs until the null name.
  for (; attrs[0]; attrs += 2) {
    if (name == attrs[0]) return attrs[1];
  }
  return nullptr;
}

bool SameTagName(const char* name, std::string_view wanted) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  const std::string_view given(name);
  // The four-iterator equal also requires equal lengths, so "item" matches "ITEM" but not "items".
  return std::equal(given.begin(), given.end(), wanted.begin(), wanted.end(),
                    [&](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace linkdesk
