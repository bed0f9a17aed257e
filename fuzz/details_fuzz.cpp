// SPDX-License-Identifier: GPL-3.0-or-later
// The details pane's text for any numbers and note: the bytes before the first
// NUL are the numbers, the rest is the note. The text is checked against a
// plainer statement of the same rule: every space of the numbers becomes a line
// break, under the singular heading only for one number without spaces.

#include "main_window/ContactDetails.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::size_t cut = input.find('\0');
    const std::string_view numbers = input.substr(0, cut);
    const std::string_view note = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    const bool single = !numbers.empty() && numbers.find(' ') == std::string_view::npos;
    std::string expected = single ? "Phone Number: " : "Phone Numbers:\r\n";
    for (const char c : numbers)
        expected += c == ' ' ? std::string_view("\r\n") : std::string_view(&c, 1);
    if (!numbers.empty())
        expected += "\r\n";
    if (!note.empty()) {
        expected += "\nNote: \n    ";
        expected += note;
    }

    if (contactDetails(numbers, note) != expected)
        std::abort();
    return 0;
}
