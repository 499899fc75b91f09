#pragma once
// The identifier tables of the named integer constants: colours and character sets.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "settings/Persistent.h"

namespace linkdesk {

struct NamedConstant {
  std::string_view Name;
  int32_t Value;
};

// The table in its order; a value may appear under several names.
std::span<const NamedConstant> NamedConstants(IntConstKind kind);

// The name a value is written under: the first one in the table that also reads back as the
// value. None when the value has no name.
std::optional<std::string_view> ConstantToIdent(IntConstKind kind, int32_t value);

// The value of the first name that matches ident without regard to case.
std::optional<int32_t> IdentToConstant(IntConstKind kind, std::string_view ident);

}  // namespace linkdesk
