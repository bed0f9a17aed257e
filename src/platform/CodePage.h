// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Text in the code page Windows numbers codePage (1251, 932, 20866, ...), as
// UTF-8: nothing when the bytes are not text of that code page or the system
// does not know it.
std::optional<std::string> codePageToUtf8(unsigned codePage, std::string_view bytes);

} // namespace platform
