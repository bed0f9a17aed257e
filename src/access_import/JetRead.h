#pragma once

// Reading "TelInfo" out of an Access file with mdbtools; used by JetImport.

#include <chrono>
#include <cstdint>
#include <string>
#include <system_error>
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

struct Column {
    std::string name;
    int type = 0; // the mdbtools column type (MDB_TEXT, MDB_MEMO, ...)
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
    Damaged = 1,  // unreadable, damaged or encrypted (also: the reader crashed or hung)
    NoTelInfo,    // no table "TelInfo"
    TelInfoLinked, // "TelInfo" is only a link to a table in another file
    MovedRows,    // rows moved inside the file (overflow rows), which the library cannot follow
};

struct ReadError {
    ReadProblem problem;
};

// Reads "TelInfo" from the bytes of an Access file, in a child process; throws
// ReadError. The environment of the program changes nothing of what is read.
Table readTelInfo(const std::vector<char> &file, std::chrono::milliseconds timeout);

// The column type's name, for messages ("Text", "Memo", "OLE Object", ...).
const char *typeName(int type);

// The SQLite column type that keeps the values read from a column of this type
// exactly as they are: INTEGER, REAL, TEXT, BLOB, or BOOLEAN and DATETIME,
// which keep integers and "YYYY-MM-DD HH:MM:SS" text as they are.
const char *sqlType(int type);

} // namespace jet
