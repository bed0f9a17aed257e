// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct sqlite3;

// The note of the contact clicked in the note benchmark.
constexpr std::size_t HugeNote = 100 * 1000 * 1000;
// The note without a space or a line break, of the unbroken-note benchmark.
constexpr std::size_t UnbrokenNote = 10 * 1000 * 1000;

// The books of a run, each in a folder of its own as Phone.mdb, made on first
// use and copied for every benchmark that writes, so that each starts from the
// same file. A book of contacts has realistic names: 5 to 40 bytes, three in
// four with letters beyond ASCII; one to three numbers; a note on every
// fourth contact. The same size gives the same book.
class Books
{
public:
    const std::filesystem::path &original(int contacts);
    // A copy of the book, synced to the disk, as file in a folder of its own.
    std::filesystem::path copy(int contacts);
    // Three contacts, the second with a note of HugeNote bytes in lines of
    // some 70 characters, as another tool may have stored it, or, unbroken,
    // with UnbrokenNote letters and digits without a place to break a line.
    const std::filesystem::path &hugeNote(bool unbroken);

private:
    std::filesystem::path root() const { return std::filesystem::path(m_dir.path().toStdString()); }

    QTemporaryDir m_dir;
    std::map<int, std::filesystem::path> m_books;
    std::map<bool, std::filesystem::path> m_hugeNotes;
};

// The floor: every name read with SQLite's own interface into strings, from a
// connection opened once and used by this thread only.
std::vector<std::string> readAllNames(sqlite3 *db);
