// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// What stands at the phone book's path, told by the file's first bytes alone:
// opening a file with a database engine to find out can already change it.
enum class PhoneFileKind {
    Missing,
    Directory,
    Unreadable,
    Empty,
    SQLite,
    DamagedAccess, // whole pages of an Access database, its first page damaged
    Foreign,       // anything else
};

PhoneFileKind detectPhoneFile(const std::filesystem::path &path);
