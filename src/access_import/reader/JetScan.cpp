// SPDX-License-Identifier: GPL-3.0-or-later
#include "access_import/reader/JetScan.h"

#include "access_import/reader/JetText.h"
#include "access_import/reader/JetValue.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace jet {

static_assert(int(ColumnType::Bool) == MDB_BOOL && int(ColumnType::Byte) == MDB_BYTE
              && int(ColumnType::Int) == MDB_INT && int(ColumnType::LongInt) == MDB_LONGINT
              && int(ColumnType::Money) == MDB_MONEY && int(ColumnType::Float) == MDB_FLOAT
              && int(ColumnType::Double) == MDB_DOUBLE && int(ColumnType::DateTime) == MDB_DATETIME
              && int(ColumnType::Binary) == MDB_BINARY && int(ColumnType::Text) == MDB_TEXT
              && int(ColumnType::Ole) == MDB_OLE && int(ColumnType::Memo) == MDB_MEMO
              && int(ColumnType::RepId) == MDB_REPID && int(ColumnType::Numeric) == MDB_NUMERIC
              && int(ColumnType::Complex) == MDB_COMPLEX);

void fail(ReadProblem problem, std::string detail)
{
    throw ReadError{problem, std::move(detail)};
}

namespace {

// The flags of a row's entry in its page's table of rows.
constexpr int RowOffsetMask = 0x1fff;
constexpr int RowDeleted = 0x4000;
constexpr int RowMoved = 0x8000; // the entry points to where the row was moved

struct TableFreer {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableFreer>;

// A table as the library reads it, with the column names as the file holds
// them (the library cuts them at 256 bytes, in a character set of its build's
// choosing), in the order of table->columns.
struct Definition {
    TablePtr table;
    std::vector<std::string> names;
};

// What a fault found in a table is reported as.
struct Faults {
    ReadProblem beyondEnd;  // a page of it lies beyond the end of the file
    ReadProblem page;       // a page of it is of another kind or another table's, or it is reached twice
    ReadProblem record;     // a record does not hold together
    ReadProblem moved;      // a record was moved inside the file
    ReadProblem definition; // its description does not hold together
    ReadProblem copied;     // two of its data pages are one and the same
};
// In "TelInfo" each is told apart; in the catalog, each makes the whole file
// unreadable.
constexpr Faults TableFaults{ReadProblem::CutShort,      ReadProblem::Misplaced,
                             ReadProblem::BadRecord,     ReadProblem::MovedRows,
                             ReadProblem::BadDefinition, ReadProblem::CopiedPage};
constexpr Faults CatalogFaults{ReadProblem::Unreadable, ReadProblem::Unreadable, ReadProblem::Unreadable,
                               ReadProblem::Unreadable, ReadProblem::Unreadable, ReadProblem::Unreadable};

MdbColumn *column(const MdbTableDef *table, unsigned i)
{
    return static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
}

// The bytes a column of a fixed-length type takes in the fixed part of a
// record (a Yes/No field takes none: it is a bit of the record's NULL
// flags); nothing for one of variable length; -1 for a type the format does
// not have.
std::optional<int> fixedSize(int type)
{
    switch (type) {
    case MDB_BOOL:
        return 0;
    case MDB_BYTE:
        return 1;
    case MDB_INT:
        return 2;
    case MDB_LONGINT:
    case MDB_FLOAT:
    case MDB_COMPLEX:
        return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return 8;
    case MDB_REPID:
        return 16;
    case MDB_NUMERIC:
        return 17;
    case MDB_BINARY:
    case MDB_TEXT:
    case MDB_OLE:
    case MDB_MEMO:
        return std::nullopt;
    default:
        return -1;
    }
}

// A column as the table's description gives it.
struct ColumnEntry {
    int type;
    unsigned number;         // among the fields of a record, deleted ones included
    unsigned variableNumber; // among those of variable length
    bool fixed;
    unsigned fixedOffset;    // in the fixed part of a record
    unsigned size;
};

// Whether a table's description holds together: a column placed wrongly
// reads another column's bytes, or none, and every record would come over
// shifted or empty. maxColumns and variableColumns are the description's own
// counts: of the fields a record may have (deleted columns keep their
// numbers), and of those of variable length.
bool holdsTogether(const std::vector<ColumnEntry> &columns, const std::vector<std::string> &names,
                   unsigned maxColumns, unsigned variableColumns, unsigned pageSize)
{
    if (columns.size() > maxColumns)
        return false;
    std::set<unsigned> numbers, variableNumbers;
    std::vector<std::pair<unsigned, unsigned>> fixedParts;
    for (const ColumnEntry &column : columns) {
        const std::optional<int> size = fixedSize(column.type);
        if ((size && *size < 0) || column.fixed != size.has_value() || column.number >= maxColumns
            || !numbers.insert(column.number).second)
            return false;
        if (!size) {
            if (column.variableNumber >= maxColumns || !variableNumbers.insert(column.variableNumber).second)
                return false;
        } else if (*size > 0) {
            const unsigned end = column.fixedOffset + unsigned(*size);
            if (column.size != unsigned(*size) || end > pageSize)
                return false;
            fixedParts.emplace_back(column.fixedOffset, end);
        }
    }
    if (variableNumbers.size() != variableColumns)
        return false;
    std::sort(fixedParts.begin(), fixedParts.end());
    for (std::size_t i = 1; i < fixedParts.size(); ++i) {
        if (fixedParts[i].first < fixedParts[i - 1].second)
            return false;
    }
    // Field names are told apart without regard to case.
    const auto before = [](const std::string &a, const std::string &b) {
        return g_ascii_strcasecmp(a.c_str(), b.c_str()) < 0;
    };
    std::set<std::string, decltype(before)> distinct(before);
    for (const std::string &name : names) {
        if (name.empty() || !distinct.insert(name).second)
            return false;
    }
    return true;
}

// Reads a page into the library's page buffer.
void readPage(const File &file, std::uint64_t page, const Faults &faults)
{
    if (page >= file.pages || mdb_read_pg(file.mdb, static_cast<unsigned long>(page)) != file.mdb->fmt->pg_size)
        fail(faults.beyondEnd);
}

// The table definition of entry. Its pages, the first whole and the rest from
// byte 8, are joined and its column entries and names found in them before
// the library reads them the same way, so that the library reads within them
// alone: no page beyond the end (which would read as zeros), none twice.
Definition readDefinition(const File &file, MdbCatalogEntry &entry, const Faults &faults)
{
    const ReadProblem damage = faults.page;
    MdbHandle *mdb = file.mdb;
    const MdbFormatConstants &fmt = *mdb->fmt;
    std::string bytes;
    std::set<std::uint32_t> seen;
    for (auto page = static_cast<std::uint32_t>(entry.table_pg); page != 0;) {
        if (!seen.insert(page).second)
            fail(damage);
        readPage(file, page, faults);
        if (mdb->pg_buf[0] != MDB_PAGE_TABLE)
            fail(damage);
        const char *buf = reinterpret_cast<const char *>(mdb->pg_buf);
        bytes.append(bytes.empty() ? buf : buf + 8, bytes.empty() ? fmt.pg_size : fmt.pg_size - 8);
        page = static_cast<std::uint32_t>(mdb_get_int32(mdb->pg_buf, 4));
    }
    const auto at16 = [&bytes](std::size_t at) { return static_cast<unsigned>(mdb_get_int16(bytes.data(), at)); };
    const auto at32 = [&bytes](std::size_t at) { return static_cast<std::uint32_t>(mdb_get_int32(bytes.data(), at)); };

    // The pages the library reads the table's page maps from.
    for (std::size_t at : {std::size_t(fmt.tab_usage_map_offset), std::size_t(fmt.tab_free_map_offset)}) {
        if ((at32(at) >> 8) >= file.pages)
            fail(faults.beyondEnd, ListedBeyondEnd);
    }
    const unsigned columns = at16(fmt.tab_num_cols_offset);
    const std::uint32_t indexes = at32(fmt.tab_num_ridxs_offset);
    if (columns == 0 || indexes > bytes.size())
        fail(damage);
    std::size_t at = fmt.tab_cols_start_offset + std::size_t(indexes) * fmt.tab_ridx_entry_size;
    std::vector<unsigned> numbers;
    std::vector<ColumnEntry> entries;
    for (unsigned i = 0; i < columns; ++i, at += fmt.tab_col_entry_size) {
        if (at + fmt.tab_col_entry_size > bytes.size())
            fail(damage);
        numbers.push_back(static_cast<unsigned char>(bytes[at + fmt.col_num_offset]));
        entries.push_back({static_cast<unsigned char>(bytes[at]), at16(at + fmt.col_num_offset),
                           at16(at + fmt.tab_col_offset_var), (bytes[at + fmt.col_flags_offset] & 1) != 0,
                           at16(at + fmt.tab_col_offset_fixed), at16(at + fmt.col_size_offset)});
    }
    std::vector<std::string> names(256);
    std::vector<bool> named(256);
    for (unsigned i = 0; i < columns; ++i) {
        const std::size_t lengthSize = IS_JET3(mdb) ? 1 : 2;
        if (at + lengthSize > bytes.size())
            fail(damage);
        const std::size_t length = IS_JET3(mdb) ? static_cast<unsigned char>(bytes[at]) : at16(at);
        at += lengthSize;
        if (at + length > bytes.size() || named[numbers[i]])
            fail(damage);
        names[numbers[i]] = text(file, std::string_view(bytes).substr(at, length));
        named[numbers[i]] = true;
        at += length;
    }

    Definition definition{TablePtr(mdb_read_table(&entry)), {}};
    MdbTableDef *table = definition.table.get();
    if (!table || !mdb_read_columns(table) || table->num_cols != columns)
        fail(damage);
    for (unsigned i = 0; i < columns; ++i)
        definition.names.push_back(names[column(table, i)->col_num]);
    // The counts stand just before the number of columns.
    if (!holdsTogether(entries, definition.names, at16(fmt.tab_num_cols_offset - 4), at16(fmt.tab_num_cols_offset - 2),
                       static_cast<unsigned>(fmt.pg_size)))
        fail(faults.definition);
    return definition;
}

// The data pages the table's page map names, in order: each within the file,
// a data page, and the table's own (a data page carries the page number of
// its table's definition).
std::vector<std::uint32_t> dataPages(const File &file, const MdbTableDef &table, const Faults &faults)
{
    const ReadProblem damage = faults.page;
    MdbHandle *mdb = file.mdb;
    const std::size_t pageSize = static_cast<std::size_t>(mdb->fmt->pg_size);
    const unsigned char *map = table.usage_map;
    const std::size_t size = table.map_sz;
    std::vector<std::uint64_t> listed;
    // Bit i of bitmap stands for page first + i; page 0 is the file's header,
    // never a data page, and the library never reads it as one.
    const auto add = [&listed](const unsigned char *bitmap, std::size_t bytes, std::uint64_t first) {
        for (std::size_t i = 0; i < 8 * bytes; ++i) {
            if ((bitmap[i / 8] >> (i % 8) & 1) && first + i != 0)
                listed.push_back(first + i);
        }
    };
    if (size >= 5 && map[0] == 0) {
        // The map itself: the first page it stands for, then its bits.
        add(map + 5, size - 5, static_cast<std::uint32_t>(mdb_get_int32(const_cast<unsigned char *>(map), 1)));
    } else if (size >= 1 && map[0] == 1) {
        // Numbers of map pages, each of whose bits stand for the pages after
        // those of the one before.
        const std::size_t bits = (pageSize - 4) * 8;
        for (std::size_t m = 0; 1 + 4 * m + 4 <= size; ++m) {
            const auto mapPage = static_cast<std::uint32_t>(mdb_get_int32(const_cast<unsigned char *>(map), 1 + 4 * m));
            if (mapPage == 0)
                continue;
            if (mapPage >= file.pages)
                fail(faults.beyondEnd, ListedBeyondEnd);
            readPage(file, mapPage, faults);
            if (mdb->pg_buf[0] != MDB_PAGE_MAP)
                fail(damage);
            add(mdb->pg_buf + 4, pageSize - 4, m * bits);
        }
    } else {
        fail(damage);
    }

    std::vector<std::uint32_t> pages;
    for (const std::uint64_t page : listed) {
        if (page >= file.pages)
            fail(faults.beyondEnd, ListedBeyondEnd);
        readPage(file, page, faults);
        if (mdb->pg_buf[0] != MDB_PAGE_DATA
            || static_cast<std::uint32_t>(mdb_get_int32(mdb->pg_buf, 4)) != table.entry->table_pg)
            fail(damage);
        pages.push_back(static_cast<std::uint32_t>(page));
    }
    return pages;
}

// The rows on the page in the library's page buffer, each as its bytes; an
// entry that names no row within the page fails with damage.
std::vector<std::string_view> rowBytes(MdbHandle *mdb, int rows, int rowsStart, ReadProblem damage)
{
    const int rowCountAt = mdb->fmt->row_count_offset;
    std::vector<std::string_view> found;
    for (int r = 0; r < rows; ++r) {
        if (mdb_get_int16(mdb->pg_buf, rowCountAt + 2 + 2 * r) & (RowDeleted | RowMoved))
            continue;
        int start = 0;
        std::size_t size = 0;
        if (mdb_find_row(mdb, r, &start, &size) != 0 || size == 0 || (start & RowOffsetMask) < rowsStart)
            fail(damage);
        found.emplace_back(reinterpret_cast<const char *>(mdb->pg_buf) + (start & RowOffsetMask), size);
    }
    return found;
}

// Whether the data page in the library's page buffer is byte for byte one
// read before: what a page copied over another leaves. A real table holds no
// two such pages, unless every record on them is the same one repeated, and
// then nothing is lost by reading both. Notes the page as read.
bool sameAsAnEarlierPage(const File &file, std::unordered_multimap<std::size_t, std::uint32_t> &read,
                         std::uint32_t page, int rows, int rowsStart, ReadProblem damage)
{
    MdbHandle *mdb = file.mdb;
    const std::size_t pageSize = static_cast<std::size_t>(mdb->fmt->pg_size);
    const std::string_view bytes(reinterpret_cast<const char *>(mdb->pg_buf), pageSize);
    const std::size_t hash = std::hash<std::string_view>()(bytes);
    const auto [first, last] = read.equal_range(hash);
    bool same = false;
    for (auto earlier = first; earlier != last && !same; ++earlier) {
        same = mdb_read_alt_pg(mdb, earlier->second) == mdb->fmt->pg_size
               && std::memcmp(mdb->alt_pg_buf, mdb->pg_buf, pageSize) == 0;
    }
    read.emplace(hash, page);
    if (!same)
        return false;
    const std::vector<std::string_view> found = rowBytes(mdb, rows, rowsStart, damage);
    return std::adjacent_find(found.begin(), found.end(), std::not_equal_to<>()) != found.end();
}

// Calls row(fields, rowColumns) for every row of the table, in the table's
// order, on its page; pageDone() after each page. A row the library cannot
// make sense of is a fault, never skipped.
template<typename Row, typename PageDone>
void forEachRow(const File &file, const MdbTableDef &table, const Faults &faults, Row row, PageDone pageDone)
{
    const ReadProblem damage = faults.record;
    MdbHandle *mdb = file.mdb;
    const int pageSize = static_cast<int>(mdb->fmt->pg_size);
    const int rowCountAt = mdb->fmt->row_count_offset;
    std::vector<MdbField> fields(table.num_cols);
    // The data pages read so far, by a hash of their bytes.
    std::unordered_multimap<std::size_t, std::uint32_t> read;
    for (const std::uint32_t page : dataPages(file, table, faults)) {
        readPage(file, page, faults);
        const int rows = mdb_get_int16(mdb->pg_buf, rowCountAt);
        // The table of rows comes first; the rows fill the page from its end.
        const int rowsStart = rowCountAt + 2 + 2 * rows;
        if (rows > 1000 || rowsStart > pageSize)
            fail(damage);
        if (sameAsAnEarlierPage(file, read, page, rows, rowsStart, damage))
            fail(faults.copied);
        for (int r = 0; r < rows; ++r) {
            const int entry = mdb_get_int16(mdb->pg_buf, rowCountAt + 2 + 2 * r);
            if (entry & RowDeleted)
                continue;
            if (entry & RowMoved)
                fail(faults.moved);
            int start = 0;
            std::size_t size = 0;
            if (mdb_find_row(mdb, r, &start, &size) != 0 || size == 0 || (start & RowOffsetMask) < rowsStart)
                fail(damage);
            const int columns = mdb_crack_row(const_cast<MdbTableDef *>(&table), start & RowOffsetMask, size,
                                              fields.data());
            // A record holds at least one field: a zero there is an empty
            // stretch of the page, which the library reads as a row of NULLs.
            if (columns < 1)
                fail(damage);
            row(fields, static_cast<unsigned>(columns));
        }
        pageDone();
    }
}

// The catalog: finds "TelInfo" among the objects of the file.
MdbCatalogEntry findTelInfo(const File &file)
{
    MdbCatalogEntry catalog{};
    catalog.mdb = file.mdb;
    catalog.object_type = MDB_TABLE;
    catalog.table_pg = 2;
    std::snprintf(catalog.object_name, sizeof catalog.object_name, "%s", "MSysObjects");

    std::optional<MdbCatalogEntry> telInfo;
    bool linked = false;
    try {
        const Definition objects = readDefinition(file, catalog, CatalogFaults);
        const MdbTableDef &table = *objects.table;
        const auto find = [&objects](const char *name) {
            for (unsigned i = 0; i < objects.names.size(); ++i) {
                if (objects.names[i] == name)
                    return i;
            }
            fail(ReadProblem::Unreadable);
        };
        const unsigned idColumn = find("Id"), nameColumn = find("Name"), typeColumn = find("Type");

        forEachRow(file, table, CatalogFaults, [&](const std::vector<MdbField> &fields, unsigned columns) {
            // The first object of that name counts, as for the library.
            if (telInfo || linked)
                return;
            const auto value = [&](unsigned c) {
                for (const MdbField &field : fields) {
                    if (static_cast<unsigned>(field.colnum) == c)
                        return cellValue(file, column(&table, c), field, columns);
                }
                fail(ReadProblem::Unreadable);
            };
            const Value name = value(nameColumn);
            if (name.kind != Value::Kind::Text || name.bytes.size() != 7
                || g_ascii_strcasecmp(name.bytes.c_str(), "TelInfo") != 0)
                return;
            const Value type = value(typeColumn);
            const Value id = value(idColumn);
            if (type.kind != Value::Kind::Integer || id.kind != Value::Kind::Integer)
                fail(ReadProblem::Unreadable);
            if ((type.integer & 0x7F) == MDB_LINKED_TABLE) {
                linked = true;
            } else if ((type.integer & 0x7F) == MDB_TABLE) {
                MdbCatalogEntry entry{};
                entry.mdb = file.mdb;
                entry.object_type = MDB_TABLE;
                entry.table_pg = static_cast<unsigned long>(id.integer & 0x00FFFFFF);
                std::snprintf(entry.object_name, sizeof entry.object_name, "%s", "TelInfo");
                telInfo = entry;
            }
        }, [] { });
    } catch (const ReadError &) {
        // Nothing of a file whose catalog is damaged (or encrypted) can be
        // trusted.
        fail(ReadProblem::Unreadable);
    }
    if (linked)
        fail(ReadProblem::TelInfoLinked);
    if (!telInfo)
        fail(ReadProblem::NoTelInfo);
    return *telInfo;
}

} // namespace

void readTelInfo(MdbHandle *mdb, std::uint64_t fileSize, TableSink &sink)
{
    const auto pageSize = static_cast<std::uint64_t>(mdb->fmt->pg_size);
    // A file is whole pages; anything else was cut short (or grew by a part
    // of a page, which the library reads as a page ending in zeros).
    if (fileSize % pageSize != 0 || fileSize / pageSize < 3 || fileSize / pageSize > 0xFFFFFF)
        fail(ReadProblem::CutShort);
    const File file{mdb, static_cast<std::uint32_t>(fileSize / pageSize)};

    MdbCatalogEntry entry = findTelInfo(file);
    const Definition definition = readDefinition(file, entry, TableFaults);
    const MdbTableDef &table = *definition.table;

    std::vector<Column> columns;
    for (unsigned i = 0; i < table.num_cols; ++i)
        columns.push_back({definition.names[i], static_cast<std::uint32_t>(column(&table, i)->col_type)});
    sink.columns(table.num_rows, columns);

    // An AutoNumber is given to every record, a different one to each.
    std::vector<std::set<std::string>> numbers(table.num_cols);
    std::vector<bool> autoNumber(table.num_cols);
    for (unsigned i = 0; i < table.num_cols; ++i) {
        const MdbColumn *col = column(&table, i);
        autoNumber[i] = (col->is_long_auto && col->col_type == MDB_LONGINT)
                        || (col->is_uuid_auto && col->col_type == MDB_REPID);
    }

    std::vector<Value> row(table.num_cols);
    forEachRow(file, table, TableFaults, [&](const std::vector<MdbField> &fields, unsigned rowColumns) {
        for (unsigned i = 0; i < table.num_cols; ++i) {
            const int c = fields[i].colnum;
            if (c < 0 || static_cast<unsigned>(c) >= table.num_cols)
                fail(ReadProblem::BadRecord);
            row[c] = cellValue(file, column(&table, c), fields[i], rowColumns);
        }
        for (unsigned c = 0; c < table.num_cols; ++c) {
            if (!autoNumber[c])
                continue;
            if (row[c].kind == Value::Kind::Null)
                fail(ReadProblem::MissingNumber, definition.names[c]);
            const std::string key = row[c].kind == Value::Kind::Integer ? std::to_string(row[c].integer) : row[c].bytes;
            if (!numbers[c].insert(key).second)
                fail(ReadProblem::RepeatedNumber, definition.names[c]);
        }
        sink.row(row);
    }, [&sink] { sink.pageDone(); });
}

} // namespace jet
