#pragma once
// A property visitor that names each property as the settings text does: in lower case, and the
// properties of a nested object under the object's name and a dot ("font.name").

#include <string>
#include <string_view>

#include "settings/Identifiers.h"
#include "settings/Persistent.h"

namespace linkdesk {

class DottedNameVisitor : public PropertyVisitor {
 public:
  void Object(std::string_view name, TPersistent& object) override {
    const size_t outer = prefix_.size();
    prefix_ += LowerAscii(name);
    prefix_ += '.';
    object.DescribeProperties(*this);
    prefix_.resize(outer);
  }

 protected:
  // The property's name in the text, for a property of the object now being visited.
  std::string Dotted(std::string_view name) const { return prefix_ + LowerAscii(name); }

 private:
  std::string prefix_;
};

}  // namespace linkdesk
