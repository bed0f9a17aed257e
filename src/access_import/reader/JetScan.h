// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading "TelInfo" out of an Access file with the Access library, in the
// reader program. The library reads whatever the bytes say and makes up what
// is not there (a page beyond the end reads as zeros, a record it cannot make
// sense of is skipped without a word): everything it hands over is checked
// against the file before it is passed on, and anything that does not hold
// is reported as damage, never passed on as a contact.

#include "access_import/JetTable.h"
#include "access_import/reader/Mdb.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jet {

// The file the library has open, and how many pages long it is.
struct File {
    MdbHandle *mdb = nullptr;
    std::uint32_t pages = 0;
};

// Ends the reading with a ReadError.
[[noreturn]] void fail(ReadProblem problem, std::string detail = {});

// Where the table goes as it is read.
class TableSink
{
public:
    virtual ~TableSink() = default;
    virtual void columns(std::uint64_t declaredRows, const std::vector<Column> &columns) = 0;
    virtual void row(const std::vector<Value> &values) = 0;
    // The rows of a page are done: a moment to pass them on.
    virtual void pageDone() = 0;
};

// Reads "TelInfo" of the file the library has open, fileSize bytes long, into
// sink; throws ReadError.
void readTelInfo(MdbHandle *mdb, std::uint64_t fileSize, TableSink &sink);

} // namespace jet
