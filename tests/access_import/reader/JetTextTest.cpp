// SPDX-License-Identifier: GPL-3.0-or-later
// Text of Access files made UTF-8 by the reader itself, to the same result on
// every system: the cases run on Linux (iconv) and under Wine
// (MultiByteToWideChar) alike.

#include "access_import/reader/JetText.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using Decoded = std::optional<std::string>;

// Shared by the Utf16 and CompressedText suites. The name becomes the suffix of the test's name,
// so it must be unique within its suite and made of letters, digits and underscores.
struct Case {
    const char *name;
    std::string stored;
    Decoded text; // nothing: the bytes are not text
};

// GoogleTest finds this through the namespace of Case, so it has to stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// Takes its length from the list, so zero bytes inside or at the end survive, where a plain
// literal would be cut at the first one.
std::string bytes(std::initializer_list<unsigned char> list)
{
    return std::string(list.begin(), list.end());
}

class Utf16 : public testing::TestWithParam<Case>
{
};

TEST_P(Utf16, IsUtf8ExactlyOrNothing)
{
    // Both sides are optionals, so a refusal (nothing) and an empty text ("") are different
    // results, and neither passes for the other.
    EXPECT_EQ(jet::utf16ToUtf8(GetParam().stored), GetParam().text);
}

// Units are stored low byte first: AC 20 is U+20AC. The pair 3D D8 00 DE is D83D DE00, which gives
// 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its partner or an odd byte count
// refuses the whole text, even when the letters before it are good.
INSTANTIATE_TEST_SUITE_P(
    Jet4, Utf16,
    testing::Values(Case{"Empty", "", ""}, Case{"Ascii", bytes({'A', 0, 'b', 0}), "Ab"},
                    Case{"Latin", bytes({0xE9, 0}), "\u00E9"}, Case{"ThreeBytesOfUtf8", bytes({0xAC, 0x20}), "\u20AC"},
                    Case{"LastBeforeTheSurrogates", bytes({0xFF, 0xD7}), "\uD7FF"},
                    Case{"FirstAfterTheSurrogates", bytes({0x00, 0xE0}), "\uE000"},
                    Case{"SurrogatePair", bytes({0x3D, 0xD8, 0x00, 0xDE}), "\U0001F600"},
                    Case{"LastCharacter", bytes({0xFF, 0xDB, 0xFF, 0xDF}), "\U0010FFFF"},
                    Case{"Nul", std::string(2, '\0'), std::string(1, '\0')},
                    Case{"HighSurrogateAtTheEnd", bytes({'A', 0, 0x3D, 0xD8}), std::nullopt},
                    Case{"HighSurrogateBeforeALetter", bytes({0x3D, 0xD8, 'A', 0}), std::nullopt},
                    Case{"LowSurrogateAlone", bytes({0x00, 0xDE, 'A', 0}), std::nullopt},
                    Case{"OddLength", bytes({'A', 0, 'b'}), std::nullopt}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

class CompressedText : public testing::TestWithParam<Case>
{
};

TEST_P(CompressedText, IsUnpackedFromItsMark)
{
    EXPECT_EQ(jet::jet4Text(GetParam().stored), GetParam().text);
}

// The mark FF FE selects unpacking; without it the bytes are plain UTF-16. After the mark each
// byte is one character, so E9 becomes U+00E9. A text that ends between the two bytes of a
// character is refused.
INSTANTIATE_TEST_SUITE_P(
    Jet4, CompressedText,
    testing::Values(Case{"Uncompressed", bytes({'A', 0, 0xAC, 0x20}), "A\u20AC"},
                    Case{"OneByteACharacter", bytes({0xFF, 0xFE, 'A', 'b', 0xE9}), "Ab\u00E9"},
                    // A zero byte switches to two bytes a character and back.
                    Case{"SwitchingToTwoBytesAndBack", bytes({0xFF, 0xFE, 'A', 0, 0xAC, 0x20, 0, 'B'}), "A\u20ACB"},
                    Case{"MarkAlone", bytes({0xFF, 0xFE}), ""},
                    Case{"HalfACharacterAtTheEnd", bytes({0xFF, 0xFE, 'A', 0, 0xAC}), std::nullopt}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

struct CodePageCase {
    const char *name;
    unsigned codePage;
    std::string stored;
    Decoded text;
};

void PrintTo(const CodePageCase &c, std::ostream *os)
{
    *os << c.name;
}

class Jet3Text : public testing::TestWithParam<CodePageCase>
{
};

TEST_P(Jet3Text, IsReadInTheCodePageTheFileNames)
{
    EXPECT_EQ(jet::jet3Text(GetParam().stored, GetParam().codePage), GetParam().text);
}

// The same byte means different things by page: 0x82 is a whole letter in 850 but the first half
// of one in 932, so there it is refused when nothing follows. Page 4711 must give what 1252 gives,
// not a refusal.
INSTANTIATE_TEST_SUITE_P(
    CodePages, Jet3Text,
    testing::Values(CodePageCase{"WesternEuropean", 1252, bytes({'Z', 'o', 0xEB, ' ', 0x80}), "Zo\u00EB \u20AC"},
                    // Bytes Windows-1252 leaves undefined read as Windows reads them.
                    CodePageCase{"UndefinedIn1252", 1252, bytes({0x81, 0x9D}), "\u0081\u009D"},
                    CodePageCase{"Cyrillic", 1251, bytes({0xC0, 0xED, 0xFF}), "\u0410\u043D\u044F"},
                    CodePageCase{"DosLatin", 850, bytes({0x82, 0x81}), "\u00E9\u00FC"},
                    CodePageCase{"Japanese", 932, bytes({0x82, 0xA0, 'A'}), "\u3042A"},
                    CodePageCase{"HalfAJapaneseCharacter", 932, bytes({'A', 0x82}), std::nullopt},
                    CodePageCase{"UnknownCodePageIsRead1252", 4711, bytes({0x80, 0xE9}), "\u20AC\u00E9"}),
    [](const testing::TestParamInfo<CodePageCase> &info) { return std::string(info.param.name); });

} // namespace
