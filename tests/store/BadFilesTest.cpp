// SPDX-License-Identifier: GPL-3.0-or-later
// Files at the phone book's place that the program cannot use: each is refused
// with a message that names the problem, and is left exactly as it was.

#include "FaultHelpers.h"
#include "TestSupport.h"
#include "store/Recordset.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <random>

namespace fs = std::filesystem;

namespace {

void writeBytes(const fs::path &file, const std::string &bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

void sqlite(const fs::path &file, const char *sql)
{
    SQLite::Database(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec(sql);
}

// A book of many pages, so that cutting or damaging it hits the contacts.
void bigPhoneBook(const fs::path &file)
{
    std::vector<Row> rows;
    for (int i = 0; i < 300; ++i)
        rows.push_back({"Name " + std::to_string(i), "555 " + std::to_string(i), std::string(100, 'n')});
    makePhoneBook(file, rows);
}

void overwrite(const fs::path &file, std::size_t at, const std::string &bytes)
{
    std::fstream(file, std::ios::binary | std::ios::in | std::ios::out).seekp(std::streamoff(at)) << bytes;
}

// What stands in the folder: every name with its bytes, "(folder)" for a folder.
std::map<std::string, std::string> folder(const fs::path &dir)
{
    std::map<std::string, std::string> entries;
    for (const auto &entry : fs::directory_iterator(dir))
        entries[entry.path().filename().string()] = entry.is_directory() ? "(folder)"
                                                    : entry.is_fifo()    ? "(pipe)"
                                                                         : fileBytes(entry.path());
    return entries;
}

// The message the program shows for the file at path, or "(opened)".
std::string openingMessage(const fs::path &file)
{
    try {
        Recordset data(file);
        return "(opened)";
    } catch (const StoreError &error) {
        return error.what();
    }
}

struct BadFile {
    const char *what;
    std::function<void(const fs::path &)> make;
    const char *message; // after the quoted path
};

const BadFile badFiles[] = {
    {"an empty file", [](const fs::path &f) { writeBytes(f, ""); }, " is an empty file, not a phone book."},
    {"a text file", [](const fs::path &f) { writeBytes(f, "Ann 123 456\r\nBob 789\r\n"); },
     " is not a phone book of this program (it is not an SQLite database)."},
    {"random bytes",
     [](const fs::path &f) {
         std::mt19937 random(5);
         std::string bytes(8192, '\0');
         for (char &byte : bytes)
             byte = char(random());
         writeBytes(f, bytes);
     },
     " is not a phone book of this program (it is not an SQLite database)."},
    {"an Access phone book not converted",
     [](const fs::path &f) {
         writeBytes(f, std::string("\0\1\0\0Standard Jet DB\0", 20) + std::string(4096 - 20, '\0'));
     },
     " is not a phone book of this program (it is not an SQLite database)."},
    {"a cut-off phone book",
     [](const fs::path &f) {
         bigPhoneBook(f);
         fs::resize_file(f, 3 * 4096);
     },
     " is damaged"},
    {"a phone book with a damaged page",
     [](const fs::path &f) {
         bigPhoneBook(f);
         overwrite(f, 5 * 4096, std::string(4096, '\x55'));
     },
     " is damaged"},
    {"another program's database",
     [](const fs::path &f) { sqlite(f, "CREATE TABLE Orders (Id INTEGER, Item TEXT)"); },
     " has no table \"TelInfo\"."},
    {"a table lacking the note",
     [](const fs::path &f) { sqlite(f, "CREATE TABLE TelInfo (\"Name\" TEXT, \"Phone No\" TEXT)"); },
     ": the table \"TelInfo\" lacks the field \"Note\"."},
    {"a note computed from the other fields",
     [](const fs::path &f) {
         sqlite(f, "CREATE TABLE TelInfo (\"Name\" TEXT, \"Phone No\" TEXT, \"Note\" TEXT AS (\"Name\" || '!'))");
     },
     ": the field \"Note\" of the table \"TelInfo\" is computed from other fields, so contacts cannot be written "
     "to it."},
    {"an Access book whose first page is damaged",
     [](const fs::path &f) {
         // Its third page begins as the description of the catalog does.
         std::string bytes(3 * 4096, '\x55');
         bytes.replace(2 * 4096, 2, "\x02\x01");
         writeBytes(f, bytes);
     },
     " looks like an old Access phone book whose first part is damaged, so it can be neither opened nor brought over."},
    {"TelInfo as a view",
     [](const fs::path &f) {
         sqlite(f, "CREATE TABLE People (\"Name\" TEXT, \"Phone No\" TEXT, \"Note\" TEXT);"
                   "CREATE VIEW TelInfo AS SELECT * FROM People");
     },
     " holds \"TelInfo\" as a view, not as a table."},
    {"a table without rowid",
     [](const fs::path &f) {
         sqlite(f, "CREATE TABLE TelInfo (\"Name\" TEXT PRIMARY KEY, \"Phone No\" TEXT, \"Note\" TEXT) WITHOUT ROWID");
     },
     ": the table \"TelInfo\" was made WITHOUT ROWID, so its rows lack the number by which this program tells "
     "its contacts apart."},
    {"a table whose fields take every name of the rowid",
     [](const fs::path &f) {
         sqlite(f, "CREATE TABLE TelInfo (\"Name\" TEXT, \"Phone No\" TEXT, \"Note\" TEXT, rowid, _rowid_, OID);"
                   "INSERT INTO TelInfo VALUES ('Ann', '1', '', 1, 1, 1)");
     },
     ": the table \"TelInfo\" has fields named \"rowid\", \"_rowid_\" and \"oid\", which hide the number by "
     "which this program tells its contacts apart."},
    {"a folder", [](const fs::path &f) { fs::create_directory(f); }, " is a folder, not a phone book file."},
    {"a link to a file that does not exist", [](const fs::path &f) { fs::create_symlink("Gone.mdb", f); },
     " is a link to \"Gone.mdb\", which does not exist. Nothing was created."},
    {"a named pipe", [](const fs::path &f) { makeNamedPipe(f); },
     " is not a phone book of this program (it is not an SQLite database)."},
};

void PrintTo(const BadFile &badFile, std::ostream *out)
{
    *out << badFile.what;
}

class BadFiles : public testing::TestWithParam<BadFile>
{
};

} // namespace

TEST_P(BadFiles, AreRefusedWithAMessageAndLeftAsTheyWere)
{
    ScratchDir dir;
    const fs::path file = dir.file(Recordset::FileName);
    GetParam().make(file);
    const auto before = folder(dir.path());

    const std::string message = openingMessage(file);

    const std::string book = "The phone book \"" + file.string() + "\"";
    EXPECT_EQ(message.rfind(book + GetParam().message, 0), 0u) << message;
    EXPECT_EQ(folder(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(, BadFiles, testing::ValuesIn(badFiles), [](const auto &info) {
    std::string name;
    for (const char c : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(BadFile, LockedByAnotherProgramIsRefusedAfterAWaitAndLeftAsItWas)
{
    ScratchDir dir;
    const fs::path file = dir.file(Recordset::FileName);
    makePhoneBook(file, {{"Ann", "123", ""}});

    std::map<std::string, std::string> before;
    std::string message;
    {
        // Another program holds the file exclusively until the end of the block.
        const HoldingProcess other([&](const std::function<void()> &hold) {
            SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
            db.exec("BEGIN EXCLUSIVE");
            hold();
        });
        before = folder(dir.path());
        message = openingMessage(file);
    }
    EXPECT_EQ(message,
              "The phone book \"" + file.string() + "\" is in use by another program. Close it there and start again.");
    EXPECT_EQ(folder(dir.path()), before);
}

TEST(BadFile, WithoutReadPermissionIsRefusedAndLeftAsItWas)
{
    ScratchDir dir;
    const fs::path file = dir.file(Recordset::FileName);
    makePhoneBook(file, {{"Ann", "123", ""}});
    fs::permissions(file, fs::perms::owner_write);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const auto before = folder(dir.path());

    std::string skipReason;
    const auto message = asUnprivileged([&] { return openingMessage(file); }, skipReason);
    if (!message)
        GTEST_SKIP() << "Not checked: " << skipReason;

    EXPECT_EQ(*message, "The phone book \"" + file.string() + "\" cannot be read: Permission denied.");
    EXPECT_EQ(folder(dir.path()), before);
}
