// SPDX-License-Identifier: GPL-3.0-or-later
#include "access_import/reader/JetText.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace jet {
namespace {

// Turns the text bytes of Access files into UTF-8. jet4Text unpacks the compressed form into plain
// UTF-16LE and hands every result to utf16ToUtf8, which joins surrogate pairs; jet3Text maps
// single bytes itself or passes the work to the platform. Both utf16ToUtf8 and the 1252 path write
// each character through appendUtf8, which does not check for surrogates, so its callers must keep
// them out.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined stand
// for the control characters of the same number, as Windows reads them.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code pages a Jet 3 header may name that both systems read: the Windows
// and DOS code pages, KOI8, ISO 8859, the Japanese, Chinese and Korean EUC
// and UTF-8. Any other number is read as 1252, the default of Access 97.
constexpr std::array<unsigned, 41> CodePages = {
    437,   850,   852,   855,   860,   861,   862,   865,   866,   869,   874,   932,   936,   949,
    950,   1250,  1251,  1252,  1253,  1254,  1255,  1256,  1257,  1258,  1361,  20866, 20932, 21866,
    28591, 28592, 28593, 28594, 28595, 28596, 28597, 28598, 28599, 28603, 28605, 51949, 65001,
};

} // namespace

std::optional<std::string> utf16ToUtf8(std::string_view bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    // A unit of two bytes becomes at most three, and a pair of four bytes stays four, so half as
    // much again is enough.
    out.reserve(bytes.size() + bytes.size() / 2);
    const auto unit = [&bytes](std::size_t i) {
        // Without the unsigned casts a byte from 0x80 up would be sign-extended and spoil the
        // other half of the unit.
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[i])
                                     | static_cast<unsigned char>(bytes[i + 1]) << 8);
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (u < 0xD800 || u > 0xDFFF) {
            appendUtf8(out, u);
            continue;
        }
        // A low half that comes first, or a high half with nothing after it.
        if (u > 0xDBFF || i + 2 >= bytes.size())
            return std::nullopt;
        const char16_t low = unit(i + 2);
        if (low < 0xDC00 || low > 0xDFFF)
            return std::nullopt;
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
        appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
    }
    return out;
}

std::optional<std::string> jet4Text(std::string_view bytes)
{
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE')
        return utf16ToUtf8(bytes);
    std::string units;
    units.reserve(2 * bytes.size());
    bool compressed = true;
    for (std::size_t i = 2; i < bytes.size();) {
        // Tested only where a character starts, so the zero high byte of a two-byte character is
        // no switch: after the mark, 41 00 16 04 00 42 becomes the units 0041, 0416, 0042.
        if (bytes[i] == '\0') {
            compressed = !compressed;
            ++i;
        } else if (compressed) {
            units += bytes[i++];
            units += '\0';
        } else if (i + 1 < bytes.size()) {
            units += bytes.substr(i, 2);
            i += 2;
        } else {
            return std::nullopt; // half a character
        }
    }
    return utf16ToUtf8(units);
}

std::optional<std::string> jet3Text(std::string_view bytes, unsigned codePage)
{
    // 1252 is in the list but is left to the table below, together with unlisted numbers; that
    // path accepts every byte.
    if (codePage != 1252 && std::find(CodePages.begin(), CodePages.end(), codePage) != CodePages.end())
        return platform::codePageToUtf8(codePage, bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Outside 0x80 to 0x9F the byte is already the Unicode number; 0x80 takes entry 0, 0x20AC,
        // and comes out as E2 82 AC.
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : char16_t(b));
    }
    return out;
}

} // namespace jet
