// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/PathText.h"

std::string utf8(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string quoted(const std::filesystem::path &path)
{
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    return '"' + utf8(std::filesystem::path(ec ? path : full).make_preferred()) + '"';
}
