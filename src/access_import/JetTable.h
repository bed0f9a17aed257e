// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "TelInfo" as the Access reader (reader/, a program of its own) finds it in
// the file, or why it cannot be read: what the reader hands over to the
// conversion (JetWire.h carries it). Both sides include this header; the
// reader needs nothing else of the conversion, and the conversion nothing of
// the Access library.

#include <cstdint>
#include <string>
#include <vector>

namespace jet {

// One value as read: NULL stays NULL; text is UTF-8.
struct Value {
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes; // Text and Blob

    friend bool operator==(const Value &, const Value &) = default;
};

// The column types, by the numbers the file format gives them.
enum ColumnType : std::uint32_t {
    Bool = 1,     // Yes/No
    Byte = 2,
    Int = 3,      // Integer
    LongInt = 4,  // Long Integer, and AutoNumber
    Money = 5,    // Currency
    Float = 6,    // Single
    Double = 7,
    DateTime = 8,
    Binary = 9,
    Text = 10,
    Ole = 11,     // OLE Object
    Memo = 12,
    RepId = 15,   // Replication ID
    Numeric = 16, // Decimal
    Complex = 18, // Attachment or multi-valued
};

struct Column {
    std::string name;
    std::uint32_t type = 0;
};

// "TelInfo" with its columns in the table's column order and its rows in the
// table's own order.
struct Table {
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;
    std::uint64_t declaredRows = 0; // the row count the table definition gives
};

// Why a file could not be read.
enum class ReadProblem : std::uint8_t {
    Unreadable = 1, // no sense could be made of it: damaged or encrypted
    NoTelInfo,      // no table "TelInfo"
    TelInfoLinked,  // "TelInfo" is only a link to a table in another file
    MovedRows,      // rows moved inside the file (overflow rows), which the library cannot follow
    // Damage in "TelInfo" itself, found by the checks of what the library hands over:
    CutShort,       // the file ends inside a page, or a page of the table lies beyond its end (detail: ListedBeyondEnd)
    Misplaced,      // a page of the table is of another kind or another table's, or is reached twice
    BadRecord,      // a record's own layout does not hold together
    BadText,        // text that no character set reads: not UTF-16, or not of the file's code page
    RepeatedNumber, // two records with the same AutoNumber (detail: the field)
    MissingNumber,  // a record without its AutoNumber (detail: the field)
    CountDiffers,   // other than as many rows as the table definition records
    BadDefinition,  // the table's description of its columns does not hold together
    CopiedPage,     // two of the table's data pages are byte for byte the same, as a page copied over another leaves
    // Told by the conversion, never by the reader:
    ReaderFailed,   // the reader crashed, hung or reported nonsense (detail: which)
};

// The detail of CutShort when the file is whole pages and the table names a
// page beyond them: the end is missing, or the table's list of its pages is
// damaged, and the file cannot tell which.
inline constexpr const char *ListedBeyondEnd = "listed";

struct ReadError {
    ReadProblem problem;
    std::string detail{};
};

} // namespace jet
