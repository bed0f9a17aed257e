// SPDX-License-Identifier: GPL-3.0-or-later
// Single values as the reader takes them from a page of an Access file: the
// Currency text the library gives, and the dates the reader writes itself
// because the library's text loses some of them.

#include "access_import/reader/JetValue.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using jet::Value;

constexpr std::size_t PageSize = 4096;

// The first bytes of the RC4 key stream that a Jet 4 header is kept under.
std::string headerKeyStream(std::size_t length)
{
    const unsigned char key[] = {0xc7, 0xda, 0x39, 0x6b};
    unsigned char state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + key[i % 4]) % 256;
        std::swap(state[i], state[j]);
    }
    std::string stream;
    for (int i = 0, j = 0; stream.size() < length;) {
        i = (i + 1) % 256;
        j = (j + state[i]) % 256;
        std::swap(state[i], state[j]);
        stream += static_cast<char>(state[(state[i] + state[j]) % 256]);
    }
    return stream;
}

// A handle on a Jet 4 file of a header page and the pages given, whose page
// buffer the values are put on.
class Page
{
public:
    explicit Page(const std::vector<std::string> &more = {}) : m_pages(1 + more.size())
    {
        std::string file(PageSize, '\0');
        file.replace(0, 21, "\0\1\0\0Standard Jet DB\0\1", 21);
        // The header from byte 0x18 on is kept under RC4 with a fixed key.
        // Its key stream there reads back as zeros: no database key, so the
        // other pages are read as they stand.
        file.replace(0x18, 126, headerKeyStream(126));
        for (const std::string &page : more)
            file += page;
        std::ofstream(m_dir.file("page.mdb"), std::ios::binary) << file;
        m_mdb = mdb_open("page.mdb", MDB_NOFLAGS);
    }
    ~Page()
    {
        if (m_mdb)
            mdb_close(m_mdb);
    }
    Page(const Page &) = delete;
    Page &operator=(const Page &) = delete;

    MdbHandle *handle() const { return m_mdb; }

    Value read(int type, const std::string &bytes) const
    {
        constexpr int At = 100;
        std::memcpy(m_mdb->pg_buf + At, bytes.data(), bytes.size());
        MdbColumn column{};
        column.col_type = type;
        MdbField field{};
        field.start = At;
        field.siz = static_cast<int>(bytes.size());
        return jet::cellValue({m_mdb, std::uint32_t(m_pages)}, &column, field, 1);
    }

private:
    ScratchDir m_dir;
    std::size_t m_pages;
    MdbHandle *m_mdb = nullptr;
};

template<typename T>
std::string stored(T value)
{
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

Value text(const char *s)
{
    Value v;
    v.kind = Value::Kind::Text;
    v.bytes = s;
    return v;
}

struct Case {
    const char *name;
    int type;
    std::string bytes;
    Value expected;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class ValueOnAPage : public testing::TestWithParam<Case>
{
};

TEST_P(ValueOnAPage, ReadsAsAccessHoldsIt)
{
    const Page page;
    ASSERT_NE(page.handle(), nullptr);
    const Value got = page.read(GetParam().type, GetParam().bytes);
    EXPECT_EQ(static_cast<int>(got.kind), static_cast<int>(GetParam().expected.kind));
    EXPECT_EQ(got.bytes, GetParam().expected.bytes);
    EXPECT_EQ(got.real, GetParam().expected.real);
}

Value number(double d)
{
    Value v;
    v.kind = Value::Kind::Real;
    v.real = d;
    return v;
}

constexpr double Second = 1.0 / 86400; // dates count in days

INSTANTIATE_TEST_SUITE_P(
    Values, ValueOnAPage,
    testing::Values(
        // Currency counts ten-thousandths; its text keeps all four places.
        Case{"CurrencyOfTheAccess97Fixture", MDB_MONEY, stored<std::int64_t>(35000), text("3.5000")},
        Case{"CurrencyZero", MDB_MONEY, stored<std::int64_t>(0), text("0.0000")},
        Case{"CurrencyNegativeFraction", MDB_MONEY, stored<std::int64_t>(-1), text("-0.0001")},
        Case{"CurrencyNegative", MDB_MONEY, stored<std::int64_t>(-12345678), text("-1234.5678")},
        Case{"CurrencyLargest", MDB_MONEY, stored(std::numeric_limits<std::int64_t>::max()),
             text("922337203685477.5807")},
        Case{"CurrencySmallest", MDB_MONEY, stored(std::numeric_limits<std::int64_t>::min()),
             text("-922337203685477.5808")},
        // Of the dates below, the library's own text, even in this format, gets only the first two right.
        Case{"DateOfTheAccess97Fixture", MDB_DATETIME, stored(29932.0), text("1981-12-12 00:00:00")},
        Case{"DateAndTime", MDB_DATETIME, stored(29932.5), text("1981-12-12 12:00:00")},
        Case{"DateBefore1900CountsItsTimeForward", MDB_DATETIME, stored(-1.25), text("1899-12-29 06:00:00")},
        Case{"FirstDateAccessShows", MDB_DATETIME, stored(-657434.0), text("0100-01-01 00:00:00")},
        Case{"LastSecondAccessShows", MDB_DATETIME, stored(2958466 - Second), text("9999-12-31 23:59:59")},
        Case{"Milliseconds", MDB_DATETIME, stored(36526 + Second / 2), text("2000-01-01 00:00:00.500")},
        Case{"RoundedUpToMidnightIsTheNextDay", MDB_DATETIME, stored(36527 - Second / 10000),
             text("2000-01-02 00:00:00")},
        Case{"BeyondTheDatesAccessShowsStaysANumber", MDB_DATETIME, stored(3e6), number(3e6)}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// A data page holding one row at its end. Pages of long values carry "LVAL"
// where a table's own pages name their table.
std::string pageWithRow(const std::string &row, const char owner[4] = "LVAL")
{
    std::string page(PageSize, '\0');
    page[0] = 1; // a data page
    page[1] = 1;
    page.replace(4, 4, owner, 4);
    const auto start = static_cast<std::uint16_t>(PageSize - row.size());
    page.replace(12, 2, stored<std::uint16_t>(1));
    page.replace(14, 2, stored(start));
    page.replace(start, row.size(), row);
    return page;
}

// A part of a long value kept on several pages: where the next part is, then
// its bytes.
std::string part(std::uint32_t nextPage, const std::string &bytes)
{
    return stored<std::uint32_t>(nextPage << 8) + bytes;
}

// The header a record keeps for a long value (Memo or OLE Object) kept
// elsewhere: its length and kind, then where its first part is (row 0 of
// firstPage), then four unused bytes.
std::string longAt(std::uint32_t length, std::uint32_t kind, std::uint32_t firstPage)
{
    return stored(length | kind << 24) + stored<std::uint32_t>(firstPage << 8) + stored<std::uint32_t>(0);
}

constexpr std::uint32_t OnePage = 0x40;
constexpr std::uint32_t SeveralPages = 0x00;

TEST(LongValue, IsReadPartByPartAlongItsChain)
{
    const Page page({pageWithRow(part(2, "first part, ")), pageWithRow(part(0, "second part"))});
    ASSERT_NE(page.handle(), nullptr);
    EXPECT_EQ(page.read(MDB_OLE, longAt(23, SeveralPages, 1)).bytes, "first part, second part");
}

// What the reader refuses a long value for, or nothing when it reads it.
std::optional<jet::ReadProblem> refusal(const Page &page, const std::string &header)
{
    try {
        page.read(MDB_OLE, header);
        return std::nullopt;
    } catch (const jet::ReadError &error) {
        return error.problem;
    }
}

TEST(LongValue, ThatLeadsBackToAPartAlreadyReadIsRefused)
{
    const Page page({pageWithRow(part(2, "first part, ")), pageWithRow(part(1, "second part"))});
    ASSERT_NE(page.handle(), nullptr);
    EXPECT_EQ(refusal(page, longAt(100, SeveralPages, 1)), jet::ReadProblem::Misplaced);
}

TEST(LongValue, OnAPageOfATableIsRefused)
{
    const Page page({pageWithRow("a value on a table's page", "\2\0\0\0")});
    ASSERT_NE(page.handle(), nullptr);
    EXPECT_EQ(refusal(page, longAt(25, OnePage, 1)), jet::ReadProblem::Misplaced);
}

} // namespace
