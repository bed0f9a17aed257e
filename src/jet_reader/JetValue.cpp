#include "access_import/JetValue.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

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
std::string longValue(MdbHandle *mdb, int start, int size)
{
    if (size == 0)
        return {};
    if (size < MDB_MEMO_OVERHEAD || start + size > mdb->fmt->pg_size)
        damaged();
    const guint32 head = static_cast<guint32>(mdb_get_int32(mdb->pg_buf, start));
    const std::size_t length = head & 0x00ffffff;
    const guint32 kind = head >> 24;
    const auto pgRow = static_cast<int>(mdb_get_int32(mdb->pg_buf, start + 4));

    if (kind == LongValueInline) {
        if (length > static_cast<std::size_t>(size - MDB_MEMO_OVERHEAD))
            damaged();
        return std::string(reinterpret_cast<const char *>(mdb->pg_buf) + start + MDB_MEMO_OVERHEAD, length);
    }
    if (kind != LongValueOnePage && kind != LongValuePages)
        damaged();

    std::string value;
    value.reserve(length);
    int next = pgRow;
    // Each page carries at least one byte of the value: a chain longer than
    // that loops.
    for (std::size_t hops = 0; value.size() < length; ++hops) {
        if (hops > length || next == 0)
            damaged();
        void *buf = nullptr;
        int rowStart = 0;
        std::size_t rowLength = 0;
        if (mdb_find_pg_row(mdb, next, &buf, &rowStart, &rowLength) != 0)
            damaged();
        const char *row = static_cast<const char *>(buf) + rowStart;
        if (kind == LongValueOnePage) {
            if (rowLength < length)
                damaged();
            value.assign(row, length);
            break;
        }
        if (rowLength <= 4)
            damaged();
        next = static_cast<int>(mdb_get_int32(buf, rowStart));
        value.append(row + 4, std::min(rowLength - 4, length - value.size()));
    }
    return value;
}

// Text as the library decodes it, into a buffer that is always large enough:
// one stored byte never gives more than 3 bytes of UTF-8 (1 byte of a code page
// or of compressed Unicode, 2 of UTF-16), and a result that fills the buffer
// is tried again with a larger one.
std::string text(MdbHandle *mdb, const char *src, std::size_t length)
{
    if (length == 0)
        return {};
    std::size_t capacity = 3 * length + 16;
    for (int attempt = 0; attempt < 4; ++attempt, capacity *= 2) {
        std::string out(capacity, '\0');
        const int n = mdb_unicode2ascii(mdb, src, length, out.data(), capacity);
        if (n >= 0 && static_cast<std::size_t>(n) + 8 < capacity) {
            out.resize(static_cast<std::size_t>(n));
            return out;
        }
    }
    damaged();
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
        damaged();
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

Value cellValue(MdbHandle *mdb, const MdbColumn *col, const MdbField &field)
{
    Value v;
    const int type = col->col_type;
    if (type == MDB_BOOL) { // kept in the null bit, never NULL
        v.kind = Value::Kind::Integer;
        v.integer = field.is_null ? 0 : 1;
        return v;
    }
    if (field.is_null)
        return v;

    const int start = field.start;
    const int size = field.siz;
    if (start < 0 || size < 0 || start + size > mdb->fmt->pg_size)
        damaged();
    const char *bytes = reinterpret_cast<const char *>(mdb->pg_buf) + start;
    const int fixed = fixedSize(type);
    if (fixed > 0 && size < fixed)
        damaged();

    switch (type) {
    case MDB_TEXT:
        v.kind = Value::Kind::Text;
        v.bytes = text(mdb, bytes, static_cast<std::size_t>(size));
        break;
    case MDB_MEMO: {
        const std::string raw = longValue(mdb, start, size);
        v.kind = Value::Kind::Text;
        v.bytes = text(mdb, raw.data(), raw.size());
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
        v.bytes = longValue(mdb, start, size);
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
