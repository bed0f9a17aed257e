// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/Formats.h"

#include <algorithm>

// Tallies what the readers leave out and gives both formats their text helpers, which handle only
// ASCII spaces and letters and so do not depend on the locale.
void ReadNotes::ignore(std::string_view name)
{
    // Enough names for a summary; a file can invent any number of them.
    constexpr std::size_t Listed = 12;
    // Once twelve names are listed, a thirteenth only raises ignoredElsewhere, while the listed
    // ones keep their own counts.
    const auto known = std::find_if(ignored.begin(), ignored.end(), [name](const auto &entry) { return entry.first == name; });
    if (known != ignored.end())
        ++known->second;
    else if (ignored.size() < Listed)
        ignored.emplace_back(name, 1);
    else
        ++ignoredElsewhere;
}

std::string_view trimmed(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // Both ends are given, so texts of different length are unequal even when one begins the
    // other.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}
