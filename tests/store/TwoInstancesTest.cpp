// SPDX-License-Identifier: GPL-3.0-or-later
// Two instances of the program on one phone book, each a driver process that
// works the file as the windows do.

#include "DriverProcess.h"
#include "TestSupport.h"
#include "store/Recordset.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <thread>

namespace {

std::string names(const std::vector<Row> &rows)
{
    std::vector<std::string> fields{"names"};
    for (const Row &row : rows)
        fields.push_back(row.name);
    return DriverProcess::command(fields);
}

std::string shown(const Row &row)
{
    return DriverProcess::command({"row", row.name, row.number, row.note});
}

class TwoInstances : public testing::Test
{
protected:
    void SetUp() override
    {
        makePhoneBook(book, {{"Ann", "111", "a"}, {"Bob", "222", "b"}, {"Cy", "333", "c"}, {"Dee", "444", "d"}});
        instances.emplace_back(std::make_unique<DriverProcess>(book));
        instances.emplace_back(std::make_unique<DriverProcess>(book));
        ASSERT_EQ(first().answer(), "ready");
        ASSERT_EQ(second().answer(), "ready");
    }

    DriverProcess &first() { return *instances[0]; }
    DriverProcess &second() { return *instances[1]; }

    ScratchDir dir;
    std::filesystem::path book = dir.file(Recordset::FileName);
    std::vector<std::unique_ptr<DriverProcess>> instances;
};

} // namespace

TEST_F(TwoInstances, TakingTurnsEachListShowsTheOthersChangesAndNothingIsLost)
{
    std::mt19937 random(7);
    std::vector<Row> rows = readPhoneBook(book);
    for (int turn = 0; turn < 60; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        DriverProcess &instance = *instances[random() % 2];
        // Coming to the front rebuilds the list from the file as it is now.
        ASSERT_EQ(instance.ask("list"), names(rows));
        if (!rows.empty()) {
            const std::size_t at = random() % rows.size();
            ASSERT_EQ(instance.ask("show\t" + std::to_string(at)), shown(rows[at]));
        }

        const int kind = rows.empty() ? 0 : int(random() % 3);
        const std::string id = std::to_string(turn);
        const Row row{"Name " + id, id + " 5" + id, "Note " + id};
        const std::size_t at = rows.empty() ? 0 : random() % rows.size();
        if (kind == 0) {
            ASSERT_EQ(instance.ask(DriverProcess::command({"add", row.name, row.number, row.note})), "ok");
            rows.push_back(row);
        } else if (kind == 1) {
            ASSERT_EQ(instance.ask(DriverProcess::command({"modify", std::to_string(at), row.name, row.number,
                                                           row.note})),
                      "ok");
            rows[at] = row;
        } else {
            ASSERT_EQ(instance.ask("delete\t" + std::to_string(at)), "ok");
            rows.erase(rows.begin() + std::ptrdiff_t(at));
        }
    }
    EXPECT_EQ(readPhoneBook(book), rows);
}

TEST_F(TwoInstances, APositionMeansTheRecordTheListShowedThereWhateverTheOtherDidSince)
{
    ASSERT_EQ(first().ask("list"), "names\tAnn\tBob\tCy\tDee");
    ASSERT_EQ(second().ask("list"), "names\tAnn\tBob\tCy\tDee");
    ASSERT_EQ(second().ask("delete\t0"), "ok");
    ASSERT_EQ(second().ask("add\tEve\t555\te"), "ok");

    // The first still shows Ann, Bob, Cy, Dee until its list is rebuilt.
    EXPECT_EQ(first().ask("show\t2"), "row\tCy\t333\tc");
    EXPECT_EQ(first().ask("modify\t2\tCyd\t3333\tcc"), "ok");
    EXPECT_EQ(first().ask("list"), "names\tBob\tCyd\tDee\tEve");
    EXPECT_EQ(second().ask("list"), "names\tBob\tCyd\tDee\tEve");
    EXPECT_EQ(second().ask("delete\t3"), "ok");

    // A change to a contact the other removed meanwhile is told, not stored,
    // and the list is brought up to date.
    EXPECT_EQ(first().ask("modify\t3\tEva\t5\te"),
              "error\tThis contact was changed or removed by another program. The list has been brought up to date.");
    EXPECT_EQ(first().ask("show\t2"), "row\tDee\t444\td");
    EXPECT_EQ(first().ask("delete\t1"), "ok");
    EXPECT_EQ(first().ask("list"), "names\tBob\tDee");
    EXPECT_EQ(readPhoneBook(book), (std::vector<Row>{{"Bob", "222", "b"}, {"Dee", "444", "d"}}));
}

TEST_F(TwoInstances, AReadOrWriteThatMeetsTheOthersLockWaitsForItInsteadOfFailing)
{
    SQLite::Database other(book.string(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");
    other.exec("INSERT INTO TelInfo VALUES ('Held', '1', '')");
    first().send("list\nadd\tEve\t555\te\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    other.exec("COMMIT");

    EXPECT_EQ(first().answer(), "names\tAnn\tBob\tCy\tDee\tHeld");
    EXPECT_EQ(first().answer(), "ok");
    EXPECT_EQ(readPhoneBook(book).back(), (Row{"Eve", "555", "e"}));
}

TEST_F(TwoInstances, WritingAtTheSameTimeBothStoreEveryChange)
{
    std::string byFirst;
    std::string bySecond;
    for (int i = 0; i < 50; ++i) {
        byFirst += "add\tFirst " + std::to_string(i) + "\t1\t\nlist\n";
        bySecond += "add\tSecond " + std::to_string(i) + "\t2\t\nlist\n";
    }
    first().send(byFirst);
    second().send(bySecond);
    for (int i = 0; i < 100; ++i) {
        const std::string expected = i % 2 == 0 ? "ok" : "names";
        EXPECT_EQ(first().answer().substr(0, expected.size()), expected);
        EXPECT_EQ(second().answer().substr(0, expected.size()), expected);
    }

    // Each instance's contacts are all there, in the order it added them.
    std::vector<std::string> expected[2];
    for (int i = 0; i < 50; ++i) {
        expected[0].push_back("First " + std::to_string(i));
        expected[1].push_back("Second " + std::to_string(i));
    }
    std::vector<std::string> stored[2];
    const std::vector<Row> rows = readPhoneBook(book);
    ASSERT_EQ(rows.size(), 104u);
    for (auto row = rows.begin() + 4; row != rows.end(); ++row)
        stored[row->number == "1" ? 0 : 1].push_back(row->name);
    EXPECT_EQ(stored[0], expected[0]);
    EXPECT_EQ(stored[1], expected[1]);
}
