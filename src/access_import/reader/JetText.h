// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text as Access files keep it, made UTF-8 here rather than by the Access
// library, whose result depends on how it was built (with iconv or without,
// which the Windows build is) and is not exact either way.

#include <optional>
#include <string>
#include <string_view>

namespace jet {

// UTF-16LE, with surrogate pairs, as UTF-8; nothing when the bytes are not
// UTF-16 (an odd length, a surrogate without its other half).
std::optional<std::string> utf16ToUtf8(std::string_view bytes);

// Text of a Jet 4 or ACE file: UTF-16LE, or, behind the mark FF FE, in the
// format's compressed form, where a zero byte switches between one byte a
// character (the first 256 characters) and two.
std::optional<std::string> jet4Text(std::string_view bytes);

// Text of a Jet 3 file, in the code page its header names (1252 when the
// header names none this program knows); nothing when the bytes are not text
// of that code page.
std::optional<std::string> jet3Text(std::string_view bytes, unsigned codePage);

} // namespace jet
