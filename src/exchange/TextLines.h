// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/Text.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Bad input in a file being read, at a line of it (1-based); text() says what
// is wrong there, for a message that names the file, and what() the same in
// English.
class InputError : public std::runtime_error
{
public:
    InputError(std::int64_t line, Text what)
        : std::runtime_error(what.english()), m_line(line), m_text(std::move(what))
    {
    }
    std::int64_t line() const { return m_line; }
    const Text &text() const { return m_text; }

private:
    std::int64_t m_line;
    Text m_text;
};

// The lines of a text file, read one at a time, so that a file of any size
// costs no more than its longest line. A line ends at LF or CRLF; a UTF-8
// byte order mark at the start is passed over. Data that no text file holds
// (a zero byte, UTF-16, a line of many megabytes) is refused as such.
class TextLines
{
public:
    static constexpr std::size_t MaxLine = 64 << 20;

    explicit TextLines(std::istream &in) : m_in(in) { }

    // The next line, without its line break; false at the end of the file.
    bool next(std::string &line);
    // Whether the line next() gives next begins with a space or a tab.
    bool nextIsIndented();
    // The number of the line next() gave last.
    std::int64_t number() const { return m_number; }

private:
    // Reads the next piece of the file into the buffer; false at its end.
    bool fill();

    std::istream &m_in;
    std::string m_buffer;
    std::size_t m_at = 0;
    bool m_started = false;
    std::int64_t m_number = 0;
};

// Where text stops being UTF-8: the offset of the first byte that does not
// belong, or nothing when all of it is.
std::optional<std::size_t> invalidUtf8At(std::string_view text);

// Throws the InputError that says text, named what, is not UTF-8 when it is not.
void requireUtf8(std::string_view text, std::int64_t line, const Text &what);

// Line breaks as the windows keep them in a note: LF alone.
std::string withLineFeeds(std::string_view text);
