// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/Formats.h"
#include "store/Text.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Taking the contacts of a phone book to a vCard or CSV file, and bringing
// those of such a file into a phone book. Both throw StoreError
// (store/StoreError.h), whose message names the files and the problem, when
// they cannot be done; nothing is then changed.

// Whether the file's name is that of a vCard (.vcf, .vcard) or CSV (.csv) file.
bool isContactsFile(const std::filesystem::path &file);

struct ExportReport {
    std::filesystem::path file; // absolute
    std::int64_t contacts = 0;

    Text message() const;
};

// Writes every contact of the phone book at book, in its order, to file: a
// vCard file when its name ends in .vcf, a CSV file when in .csv. The book is
// only read. The file is written under a name of its own beside file and
// renamed into place once complete; an existing file is replaced only when
// replace is true.
ExportReport exportPhoneBook(const std::filesystem::path &book, const std::filesystem::path &file, bool replace);

struct ImportReport {
    std::filesystem::path file; // absolute
    std::filesystem::path book; // absolute
    std::int64_t added = 0;
    // The contacts left out for want of a name, and where the first begin.
    std::int64_t skipped = 0;
    std::vector<std::int64_t> skippedLines;
    ReadNotes notes;

    Text message() const;
};

// Adds the contacts of file, a vCard (.vcf) or CSV (.csv) file, after the
// last of the phone book at book, in the file's order and all in one
// transaction: the book gets all of them or, at any failure, none. Contacts
// without a name are left out and counted.
ImportReport importIntoPhoneBook(const std::filesystem::path &book, const std::filesystem::path &file);
