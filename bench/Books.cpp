// SPDX-License-Identifier: GPL-3.0-or-later
#include "Books.h"

#include "store/Recordset.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <QFile>
#include <QSaveFile>

#include <array>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

void makeTable(SQLite::Database &db)
{
    db.exec("CREATE TABLE \"TelInfo\" (\"Name\" TEXT, \"Phone No\" TEXT, \"Note\" TEXT)");
}

void makeBook(const fs::path &file, int contacts)
{
    static const std::array<const char *, 8> given{"Anna", "Bo", "Hugo", "Ines", "Jonas", "Katarina", "Lars", "Greta"};
    static const std::array<const char *, 8> family{"Andersen", "Berg", "Castillo", "Dahl",
                                                    "Fontaine", "Gustavsson", "Holm", "Lindqvist"};
    static const std::array<const char *, 8> givenBeyond{"Zoë", "Søren", "Łukasz", "Mária", "José", "Jörg", "Åsa", "Chloé"};
    static const std::array<const char *, 8> familyBeyond{"Müller", "Ødegård", "Sánchez", "Çelik",
                                                          "Dvořák", "Kovács", "Šimić", "Łukasiewicz"};
    std::mt19937 random(static_cast<unsigned>(contacts));
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('0' + pick(10));
        return s;
    };

    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    makeTable(db);
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db, "INSERT INTO \"TelInfo\" VALUES (?, ?, ?)");
    for (int i = 0; i < contacts; ++i) {
        const bool beyond = pick(4) != 0;
        const auto &families = beyond ? familyBeyond : family;
        const auto &givens = beyond ? givenBeyond : given;
        std::string name;
        switch (pick(4)) {
        case 0: // a first name alone, or a company
            name = std::string(givens[std::size_t(pick(8))]) + " " + digits(1 + pick(3));
            break;
        case 1: // double-barrelled, with two first names
            name = std::string(families[std::size_t(pick(8))]) + "-" + families[std::size_t(pick(8))] + ", "
                   + givens[std::size_t(pick(8))] + " " + given[std::size_t(pick(8))];
            break;
        default:
            name = std::string(families[std::size_t(pick(8))]) + ", " + givens[std::size_t(pick(8))];
            break;
        }
        std::string numbers = digits(7 + pick(5));
        for (int more = pick(3); more > 0; --more)
            numbers += ' ' + digits(7 + pick(5));
        const std::string note = i % 4 == 0 ? std::string(std::size_t(20 + pick(130)), 'n') : std::string();
        insert.bind(1, name.substr(0, 40));
        insert.bind(2, numbers);
        insert.bind(3, note);
        insert.exec();
        insert.reset();
    }
    transaction.commit();
}

} // namespace

const fs::path &Books::original(int contacts)
{
    auto it = m_books.find(contacts);
    if (it == m_books.end()) {
        const fs::path dir = root() / ("book-" + std::to_string(contacts));
        fs::create_directories(dir);
        it = m_books.emplace(contacts, dir / Recordset::FileName).first;
        makeBook(it->second, contacts);
    }
    return it->second;
}

fs::path Books::copy(int contacts)
{
    const fs::path dir = root() / ("work-" + std::to_string(contacts));
    fs::create_directories(dir);
    const fs::path file = dir / Recordset::FileName;
    // QSaveFile syncs what it wrote before it puts the file in place, so the
    // copy is on the disk before it is used: otherwise the first change
    // synced to the disk waits for the whole copy to be written out.
    QFile from(QString::fromStdString(original(contacts).string()));
    QSaveFile to(QString::fromStdString(file.string()));
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot copy " + original(contacts).string());
    while (!from.atEnd())
        to.write(from.read(1 << 20));
    if (!to.commit())
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

const fs::path &Books::hugeNote(bool unbroken)
{
    fs::path &book = m_hugeNotes[unbroken];
    if (book.empty()) {
        const fs::path dir = root() / (unbroken ? "unbroken-note-book" : "note-book");
        fs::create_directories(dir);
        book = dir / Recordset::FileName;
        std::string note;
        if (unbroken) {
            note.reserve(UnbrokenNote);
            for (std::size_t i = 0; i < UnbrokenNote; ++i)
                note += "0123456789abcdefghijklmnopqrstuvwxyz"[i % 36];
        } else {
            note.reserve(HugeNote);
            for (int line = 0; note.size() < HugeNote; ++line)
                note += "Line " + std::to_string(line) + ": call after six, ask for the night desk\r\n";
            note.resize(HugeNote);
        }
        SQLite::Database db(book.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        makeTable(db);
        SQLite::Statement insert(db, "INSERT INTO \"TelInfo\" VALUES (?, ?, ?)");
        for (const char *name : {"Ann", "Big note", "Cid"}) {
            insert.bind(1, name);
            insert.bind(2, "5550100");
            insert.bind(3, std::string(name) == "Big note" ? note : std::string("short"));
            insert.exec();
            insert.reset();
        }
    }
    return book;
}

std::vector<std::string> readAllNames(sqlite3 *db)
{
    std::vector<std::string> names;
    sqlite3_stmt *scan = nullptr;
    sqlite3_prepare_v2(db, "SELECT \"Name\" FROM \"TelInfo\"", -1, &scan, nullptr);
    while (sqlite3_step(scan) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(scan, 0));
        names.emplace_back(text ? text : "", std::size_t(sqlite3_column_bytes(scan, 0)));
    }
    sqlite3_finalize(scan);
    return names;
}
