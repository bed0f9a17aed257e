// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

// The three fields of a contact in "TelInfo".
enum class Field { Name, Number, Note };

// Their names in the table, in the order of Field.
inline constexpr std::array<const char *, 3> FieldNames{"Name", "Phone No", "Note"};

// A contact's three values, indexed by Field.
using Contact = std::array<std::string, 3>;
