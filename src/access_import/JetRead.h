// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading "TelInfo" out of an Access file: the reader program
// (reader/) does it, and this takes over what it reports.

#include "access_import/JetTable.h"
#include "store/Text.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace jet {

struct ReaderOptions {
    std::filesystem::path reader;        // the reader program
    std::chrono::milliseconds silence{}; // how long it may go without reporting
    // Called with the rows read so far and the rows the table records.
    std::function<void(std::uint64_t, std::uint64_t)> progress;
};

// Reads "TelInfo" from the Access file at path, size bytes long, with the
// reader program; throws ReadError, and std::system_error when the reader
// cannot be started. A reader that crashes, reports nonsense or stays silent
// past the limit (which it then is ended for) makes a ReadError that says
// which.
Table readTelInfo(const std::filesystem::path &path, std::uint64_t size, const ReaderOptions &options);

// The column type's name, for messages ("Text", "Memo", "OLE Object", ...).
::Text typeName(std::uint32_t type);

// The SQLite column type that keeps the values read from a column of this type
// exactly as they are: INTEGER, REAL, TEXT, BLOB, or BOOLEAN and DATETIME,
// which keep integers and "YYYY-MM-DD HH:MM:SS" text as they are.
const char *sqlType(std::uint32_t type);

} // namespace jet
