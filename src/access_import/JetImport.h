// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Bringing over a phone book kept in the original Access (Jet 3, Jet 4 or ACE)
// format: at first use, "Phone.mdb" becomes a phone book of this program, with
// every row and every column of "TelInfo" kept, and the Access original kept
// beside it under a name that says what it is.

// What a conversion did.
struct JetImportReport {
    std::filesystem::path book;     // the converted phone book, absolute
    std::filesystem::path original; // where the Access original is kept now, absolute
    std::int64_t contacts = 0;      // rows brought over

    // The one message that tells the user about it.
    std::string message() const;
};

// The steps of a conversion, in order, for tests that make one fail.
enum class JetImportStep {
    Read,          // "TelInfo" has been read from the Access file; nothing is written yet
    Written,       // the new file is complete and durable under its temporary name
    Checked,       // every row and value has been read back from it and compared
    OriginalMoved, // the Access original is kept under its new name; the new file is not in place yet
};

// How far a conversion has come.
struct JetImportProgress {
    enum class Stage { Reading, Writing };
    Stage stage = Stage::Reading;
    std::uint64_t done = 0; // contacts read, or written
    std::uint64_t rows = 0; // the contacts the Access table records
};

// The program that reads Access files for the conversion, as installed with
// the running program.
std::filesystem::path installedJetReader();

struct JetImportOptions {
    // Called after each step. Whatever it throws makes the conversion fail at
    // that point, as a failure of the step would: a StoreError is passed on,
    // anything else told in one.
    std::function<void(JetImportStep)> afterStep;
    // Called as the contacts are read and as they are written.
    std::function<void(const JetImportProgress &)> progress;
    // How long the reader of the Access file may go without reporting before
    // the file is taken as unreadable (a damaged file can make the library
    // loop forever). A healthy reader reports every page of rows it reads.
    std::chrono::milliseconds readerTimeout{3000};
    // The reader program.
    std::filesystem::path reader = installedJetReader();
};

// Whether the file at phoneMdb is an Access database, told by its first bytes.
bool isJetPhoneBook(const std::filesystem::path &phoneMdb);

// When the file at phoneMdb is an Access database, converts it in place and
// returns what was done; returns nothing, and touches nothing, for any other
// file or none. Throws StoreError (store/StoreError.h), naming the file and
// the problem, when an Access file cannot be converted; the original is then
// left in place, byte for byte, with nothing written beside it.
//
// The Access file is read by a program of its own (the reader), so that a
// damaged file that crashes or hangs the Access library cannot take the
// program with it. It may be called on any thread; options.progress is called
// on that thread.
std::optional<JetImportReport> convertJetPhoneBook(const std::filesystem::path &phoneMdb,
                                                   const JetImportOptions &options = {});
