// SPDX-License-Identifier: GPL-3.0-or-later
// A full disk and a phone book that may no longer be written: every change the
// user tries is refused with a message, and what was stored stays whole.

#include "FaultHelpers.h"
#include "TestSupport.h"
#include "store/Recordset.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace fs = std::filesystem;

namespace {

const std::vector<Row> Contacts = {{"Ann", "111 222", "first"}, {"Bob", "333", ""}, {"Cy", "444", "third"}};

// The messages the three kinds of change meet, as the windows make them.
std::vector<std::string> tryEveryChange(Recordset &data)
{
    std::vector<std::string> messages;
    const auto attempt = [&](const auto &change) {
        try {
            change();
            messages.push_back("(stored)");
        } catch (const StoreError &error) {
            messages.push_back(error.what());
        }
    };
    attempt([&] {
        data.AddNew();
        data.setValue(Field::Name, "Dee");
        data.setValue(Field::Number, "555");
        data.setValue(Field::Note, std::string(20000, 'n'));
        data.Update();
    });
    attempt([&] {
        data.MoveFirst();
        data.Move(1);
        data.setValue(Field::Note, std::string(20000, 'm'));
        data.Update();
    });
    attempt([&] {
        data.MoveFirst();
        data.Move(2);
        data.Delete();
    });
    return messages;
}

std::vector<std::string> names(Recordset &data)
{
    std::vector<std::string> names;
    data.Requery();
    for (data.MoveFirst(); !data.Eof(); data.MoveNext())
        names.push_back(data.value(Field::Name));
    return names;
}

std::string integrityCheck(const fs::path &file)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    return db.execAndGet("PRAGMA integrity_check").getString();
}

std::vector<std::string> times(int n, const std::string &message)
{
    return std::vector<std::string>(std::size_t(n), message);
}

std::string readOnlyMessage(const fs::path &book)
{
    return "The phone book \"" + book.string() + "\" is read-only. The change was not saved.";
}

std::string cannotReadMessage(const fs::path &book)
{
    return "Orlavin could not read the phone book \"" + book.string() + "\" (disk I/O error).";
}

} // namespace

TEST(DiskFaults, OnAFullDiskEveryChangeIsRefusedAndTheBookStaysWhole)
{
    ScratchDir dir;
    SmallDisk disk(dir.file("disk"), 256 * 1024);
    if (!disk.skipReason().empty())
        GTEST_SKIP() << "Not checked, no small disk to fill: " << disk.skipReason();
    const fs::path book = dir.file("disk") / Recordset::FileName;
    makePhoneBook(book, Contacts);
    Recordset data(book);
    const fs::path filler = disk.fill();

    EXPECT_EQ(tryEveryChange(data), times(3, "There is no room left on the disk for the phone book \"" + book.string()
                                                 + "\". The change was not saved."));
    EXPECT_EQ(names(data), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(readPhoneBook(book), Contacts);
    EXPECT_EQ(integrityCheck(book), "ok");

    // With room again the same session stores changes as before.
    fs::remove(filler);
    EXPECT_EQ(tryEveryChange(data), times(3, "(stored)"));
    EXPECT_EQ(names(data), (std::vector<std::string>{"Ann", "Bob", "Dee"}));
}

TEST(DiskFaults, ABookOnAReadOnlyDiskOpensForReadingAndRefusesChanges)
{
    ScratchDir dir;
    SmallDisk disk(dir.file("disk"), 256 * 1024);
    if (!disk.skipReason().empty())
        GTEST_SKIP() << "Not checked, no disk to make read-only: " << disk.skipReason();
    const fs::path book = dir.file("disk") / Recordset::FileName;
    makePhoneBook(book, Contacts);
    ASSERT_TRUE(disk.makeReadOnly()) << std::strerror(errno);
    const std::string bytes = fileBytes(book);

    Recordset data(book);
    EXPECT_EQ(names(data), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(tryEveryChange(data), times(3, readOnlyMessage(book)));
    EXPECT_EQ(fileBytes(book), bytes);
}

TEST(DiskFaults, ABookMadeReadOnlyWhileInUseRefusesChangesAndStaysWhole)
{
    ScratchDir dir;
    const fs::path book = dir.file(Recordset::FileName);
    makePhoneBook(book, Contacts);
    Recordset data(book);
    EXPECT_EQ(names(data), (std::vector<std::string>{"Ann", "Bob", "Cy"}));

    Immutable readOnly(book);
    if (!readOnly.skipReason().empty())
        GTEST_SKIP() << "Not checked, the file cannot be made read-only for root: " << readOnly.skipReason();
    const std::vector<std::string> messages = tryEveryChange(data);
    EXPECT_EQ(messages.front(), readOnlyMessage(book));
    // The failed write left its journal, which the engine must roll back
    // before it reads again; until the file is writable it cannot.
    for (const std::string &message : messages)
        EXPECT_TRUE(message == readOnlyMessage(book) || message == cannotReadMessage(book)) << message;

    readOnly.clear();
    EXPECT_EQ(names(data), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(readPhoneBook(book), Contacts);
    EXPECT_EQ(integrityCheck(book), "ok");
}

class ReadOnlyFolder : public testing::TestWithParam<bool>
{
};

TEST_P(ReadOnlyFolder, RefusesChangesToTheBookInItAndLeavesItWhole)
{
    const bool whileInUse = GetParam();
    ScratchDir dir;
    const fs::path book = dir.file(Recordset::FileName);
    makePhoneBook(book, Contacts);
    std::optional<Recordset> opened;
    if (whileInUse)
        opened.emplace(book);

    Immutable readOnly(dir.path());
    if (!readOnly.skipReason().empty())
        GTEST_SKIP() << "Not checked, the folder cannot be made read-only for root: " << readOnly.skipReason();
    Recordset &data = opened ? *opened : opened.emplace(book);
    EXPECT_EQ(tryEveryChange(data), times(3, "The phone book \"" + book.string()
                                                 + "\" cannot be changed: no file can be created in its folder. "
                                                   "The change was not saved."));
    EXPECT_EQ(names(data), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(readPhoneBook(book), Contacts);
    readOnly.clear();
    EXPECT_EQ(integrityCheck(book), "ok");
}

INSTANTIATE_TEST_SUITE_P(DiskFaults, ReadOnlyFolder, testing::Bool(),
                         [](const auto &info) { return info.param ? "MadeSoWhileInUse" : "SoFromTheStart"; });
