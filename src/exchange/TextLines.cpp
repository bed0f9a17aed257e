// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TextLines.h"

#include <cstring>

bool TextLines::fill()
{
    constexpr std::size_t Piece = 64 << 10;
    m_buffer.resize(Piece);
    m_in.read(m_buffer.data(), std::streamsize(Piece));
    m_buffer.resize(std::size_t(m_in.gcount()));
    m_at = 0;
    if (!m_started && !m_buffer.empty()) {
        m_started = true;
        if (m_buffer.starts_with("\xFF\xFE") || m_buffer.starts_with("\xFE\xFF"))
            throw InputError(1, text("Exchange", "the file is UTF-16 text; save it as UTF-8 and try again."));
        if (m_buffer.starts_with("\xEF\xBB\xBF"))
            m_at = 3;
    }
    return m_at < m_buffer.size();
}

bool TextLines::next(std::string &line)
{
    line.clear();
    bool found = false;
    for (;;) {
        if (m_at == m_buffer.size() && !fill())
            break;
        found = true;
        const char *start = m_buffer.data() + m_at;
        const std::size_t left = m_buffer.size() - m_at;
        const auto *end = static_cast<const char *>(std::memchr(start, '\n', left));
        const std::size_t length = end ? std::size_t(end - start) : left;
        // Told at the first piece that holds one, not after a line of binary
        // data that may run to the end of the file.
        if (std::memchr(start, '\0', length))
            throw InputError(m_number + 1,
                             text("Exchange", "this line holds a zero byte: the file holds binary data, not text."));
        line.append(start, length);
        m_at += end ? length + 1 : length;
        if (line.size() > MaxLine)
            throw InputError(m_number + 1,
                             text("Exchange", "this line is longer than 64 MB, which no file of this kind holds."));
        if (end)
            break;
    }
    if (!found)
        return false;
    ++m_number;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool TextLines::nextIsIndented()
{
    if (m_at == m_buffer.size() && !fill())
        return false;
    return m_buffer[m_at] == ' ' || m_buffer[m_at] == '\t';
}

std::optional<std::size_t> invalidUtf8At(std::string_view text)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The second byte's range rules out overlong forms, surrogates and
        // code points past U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        if (size - i < length || bytes[i + 1] < low || bytes[i + 1] > high)
            return i;
        for (std::size_t k = 2; k < length; ++k) {
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF)
                return i;
        }
        i += length;
    }
    return std::nullopt;
}

void requireUtf8(std::string_view text, std::int64_t line, const Text &what)
{
    const std::optional<std::size_t> at = invalidUtf8At(text);
    if (!at)
        return;
    static const char hex[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(text[*at]);
    //: %1 names what was read (the header, a field, a property's text), %2 counts its bytes from 1, %3 is
    //: that byte in hexadecimal.
    throw InputError(line, ::text("Exchange", "%1 is not UTF-8 text: its byte %2, %3, cannot stand there. Save the "
                                              "file as UTF-8 and try again.")
                               .arg(what).arg(std::to_string(*at + 1))
                               .arg(std::string("0x") + hex[byte >> 4] + hex[byte & 15]));
}

std::string withLineFeeds(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            out += text[i];
        else if (i + 1 == text.size() || text[i + 1] != '\n')
            out += '\n';
    }
    return out;
}
