// SPDX-License-Identifier: GPL-3.0-or-later
#include "access_import/reader/JetValue.h"

#include "access_import/reader/JetText.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace jet {
namespace {

// The Jet 4 and ACE long-value header: 3 bytes of length, 1 byte of kind, then
// the row pointer of the first (or only) page that holds the value.
constexpr guint32 LongValueInline = 0x80;
constexpr guint32 LongValueOnePage = 0x40;
constexpr guint32 LongValuePages = 0x00;

// The raw bytes of a Memo or OLE Object value whose 12-byte header stands at
// start on the current page. The library's own readers cut a value at its bind
// size and return an empty text for a broken chain; this one says so instead.
std::string longValue(const File &file, int start, int size)
{
    MdbHandle *mdb = file.mdb;
    if (size == 0)
        return {};
    if (size < MDB_MEMO_OVERHEAD || start + size > mdb->fmt->pg_size)
        fail(ReadProblem::BadRecord);
    const guint32 head = static_cast<guint32>(mdb_get_int32(mdb->pg_buf, start));
    const std::size_t length = head & 0x00ffffff;
    const guint32 kind = head >> 24;
    const auto pgRow = static_cast<guint32>(mdb_get_int32(mdb->pg_buf, start + 4));

    if (kind == LongValueInline) {
        if (length > static_cast<std::size_t>(size - MDB_MEMO_OVERHEAD))
            fail(ReadProblem::BadRecord);
        return std::string(reinterpret_cast<const char *>(mdb->pg_buf) + start + MDB_MEMO_OVERHEAD, length);
    }
    if (kind != LongValueOnePage && kind != LongValuePages)
        fail(ReadProblem::BadRecord);

    std::string value;
    value.reserve(length);
    std::set<guint32> seen;
    for (guint32 next = pgRow; value.size() < length;) {
        // The chain runs through pages of long values ("LVAL"), each part once.
        if (next == 0 || !seen.insert(next).second)
            fail(ReadProblem::Misplaced);
        if ((next >> 8) >= file.pages)
            fail(ReadProblem::CutShort);
        void *buf = nullptr;
        int rowStart = 0;
        std::size_t rowLength = 0;
        if (mdb_find_pg_row(mdb, static_cast<int>(next), &buf, &rowStart, &rowLength) != 0)
            fail(ReadProblem::BadRecord);
        const char *page = static_cast<const char *>(buf);
        if (page[0] != MDB_PAGE_DATA || std::memcmp(page + 4, "LVAL", 4) != 0)
            fail(ReadProblem::Misplaced);
        const char *row = page + rowStart;
        if (kind == LongValueOnePage) {
            if (rowLength < length)
                fail(ReadProblem::BadRecord);
            value.assign(row, length);
            break;
        }
        if (rowLength <= 4)
            fail(ReadProblem::BadRecord);
        next = static_cast<guint32>(mdb_get_int32(buf, rowStart));
        value.append(row + 4, std::min(rowLength - 4, length - value.size()));
    }
    return value;
}

// Access keeps date and time as days since 1899-12-30, the time as the
// fraction (for days before, the fraction still counts forward from midnight).
// Written as "YYYY-MM-DD HH:MM:SS", with milliseconds when there are any. The
// library's own text (mdb_col_to_string) would lose dates: one before
// 1899-12-30 or after the year 4637 comes out as "1900-01-00 00:00:00", a time
// within half a second of midnight as hour 24 of the day before, milliseconds
// are rounded away, and its default format is the locale's, with two-digit
// years ("12/12/81 00:00:00").
Value dateTime(double days)
{
    Value v;
    constexpr double First = -657434; // 100-01-01
    constexpr double Last = 2958466;  // 10000-01-01
    if (!std::isfinite(days) || days < First || days >= Last) {
        v.kind = Value::Kind::Real; // not a date Access can show: keep the number
        v.real = days;
        return v;
    }
    double whole = std::trunc(days);
    long long ms = std::llround(std::fabs(days - whole) * 86400000.0);
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += 1;
    }
    using namespace std::chrono;
    const year_month_day date{sys_days{year{1899} / December / 30} + std::chrono::days{static_cast<long long>(whole)}};
    char buf[48];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(date.year()),
                          static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), ms / 3600000,
                          ms / 60000 % 60, ms / 1000 % 60);
    if (ms % 1000 != 0)
        std::snprintf(buf + n, sizeof buf - n, ".%03lld", ms % 1000);
    v.kind = Value::Kind::Text;
    v.bytes = buf;
    return v;
}

std::string gstring(char *s)
{
    if (!s)
        fail(ReadProblem::BadRecord);
    std::string out(s);
    g_free(s);
    return out;
}

int fixedSize(int type)
{
    switch (type) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_COMPLEX:
    case MDB_FLOAT: return 4;
    case MDB_DOUBLE:
    case MDB_DATETIME:
    case MDB_MONEY: return 8;
    case MDB_REPID: return 16;
    case MDB_NUMERIC: return 17;
    default: return -1;
    }
}

} // namespace

std::string text(const File &file, std::string_view stored)
{
    std::optional<std::string> utf8 = IS_JET3(file.mdb) ? jet3Text(stored, file.mdb->f->code_page)
                                                        : jet4Text(stored);
    if (!utf8)
        fail(ReadProblem::BadText);
    return std::move(*utf8);
}

Value cellValue(const File &file, const MdbColumn *col, const MdbField &field, unsigned rowColumns)
{
    MdbHandle *mdb = file.mdb;
    Value v;
    const int type = col->col_type;
    // A column added after the row was written is not in it; the library
    // would take its null bit from the bytes after the row's own.
    const bool inRow = static_cast<unsigned>(col->col_num) < rowColumns;
    if (type == MDB_BOOL) { // kept in the null bit, never NULL
        v.kind = Value::Kind::Integer;
        v.integer = inRow && !field.is_null ? 1 : 0;
        return v;
    }
    if (!inRow || field.is_null)
        return v;

    const int start = field.start;
    const int size = field.siz;
    if (start < 0 || size < 0 || start + size > mdb->fmt->pg_size)
        fail(ReadProblem::BadRecord);
    const char *bytes = reinterpret_cast<const char *>(mdb->pg_buf) + start;
    const int fixed = fixedSize(type);
    if (fixed > 0 && size < fixed)
        fail(ReadProblem::BadRecord);

    switch (type) {
    case MDB_TEXT:
        v.kind = Value::Kind::Text;
        v.bytes = text(file, std::string_view(bytes, static_cast<std::size_t>(size)));
        break;
    case MDB_MEMO: {
        const std::string raw = longValue(file, start, size);
        v.kind = Value::Kind::Text;
        v.bytes = text(file, raw);
        break;
    }
    case MDB_BYTE:
        v.kind = Value::Kind::Integer;
        v.integer = mdb_get_byte(mdb->pg_buf, start);
        break;
    case MDB_INT:
        v.kind = Value::Kind::Integer;
        v.integer = static_cast<std::int16_t>(mdb_get_int16(mdb->pg_buf, start));
        break;
    case MDB_LONGINT:
    case MDB_COMPLEX:
        v.kind = Value::Kind::Integer;
        v.integer = static_cast<std::int32_t>(static_cast<std::uint32_t>(mdb_get_int32(mdb->pg_buf, start)));
        break;
    case MDB_FLOAT:
        v.kind = Value::Kind::Real;
        v.real = mdb_get_single(mdb->pg_buf, start);
        break;
    case MDB_DOUBLE:
        v.kind = Value::Kind::Real;
        v.real = mdb_get_double(mdb->pg_buf, start);
        break;
    case MDB_DATETIME:
        v = dateTime(mdb_get_double(mdb->pg_buf, start));
        break;
    case MDB_MONEY: // ten-thousandths, as exact decimal text with all four places ("3.5000")
        v.kind = Value::Kind::Text;
        v.bytes = gstring(mdb_money_to_string(mdb, start));
        break;
    case MDB_NUMERIC:
        v.kind = Value::Kind::Text;
        v.bytes = gstring(mdb_numeric_to_string(mdb, start, col->col_scale, col->col_prec));
        break;
    case MDB_REPID:
        v.kind = Value::Kind::Text;
        v.bytes = gstring(mdb_uuid_to_string(mdb->pg_buf, start));
        break;
    case MDB_OLE:
        v.kind = Value::Kind::Blob;
        v.bytes = longValue(file, start, size);
        break;
    default: // Binary, and any type this reader does not know: the bytes as stored
        v.kind = Value::Kind::Blob;
        v.bytes.assign(bytes, static_cast<std::size_t>(size));
        break;
    }
    if (v.kind == Value::Kind::Real && std::isnan(v.real)) {
        // SQLite would store a NaN as NULL.
        v.kind = Value::Kind::Text;
        v.bytes = "NaN";
    }
    return v;
}

} // namespace jet
