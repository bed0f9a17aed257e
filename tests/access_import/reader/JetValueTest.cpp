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
#include <ostream>

namespace {

using jet::Value;

// A handle on an empty Jet 4 file of one page, whose page buffer the values
// are put on.
class Page
{
public:
    Page()
    {
        std::string page(4096, '\0');
        page.replace(0, 21, "\0\1\0\0Standard Jet DB\0\1", 21);
        std::ofstream(m_dir.file("page.mdb"), std::ios::binary) << page;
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
        return jet::cellValue({m_mdb, 1}, &column, field, 1);
    }

private:
    ScratchDir m_dir;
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

} // namespace
