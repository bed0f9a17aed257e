// SPDX-License-Identifier: GPL-3.0-or-later
// The program killed at any moment loses no confirmed change and leaves a file
// it can start on again. The driver works the phone book as the windows do and
// is killed with SIGKILL after a random wait; the seed (ORLAVIN_KILL_SEED, or
// a fixed one) replays a failing run.

#include "DriverProcess.h"
#include "TestSupport.h"
#include "store/Recordset.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

struct Change {
    std::string command;
    std::vector<Row> after; // the table once the change is stored
};

// A batch of changes as a user would make them, each by a position in the list
// as rebuilt after the change before.
std::vector<Change> plan(std::mt19937 &random, std::vector<Row> rows, int count, int &serial)
{
    std::vector<Change> changes;
    for (int i = 0; i < count; ++i) {
        const int kind = rows.empty() ? 0 : int(random() % 3);
        const std::string id = std::to_string(serial++);
        const Row row{"Name " + id, id + " " + std::to_string(random() % 100000), kind == 1 ? "" : "Note " + id};
        const std::string at = rows.empty() ? "" : std::to_string(random() % rows.size());
        std::string command;
        if (kind == 0) {
            command = DriverProcess::command({"add", row.name, row.number, row.note});
            rows.push_back(row);
        } else if (kind == 1) {
            command = DriverProcess::command({"modify", at, row.name, row.number, row.note});
            rows[std::stoul(at)] = row;
        } else {
            command = DriverProcess::command({"delete", at});
            rows.erase(rows.begin() + std::stol(at));
        }
        changes.push_back({command, rows});
    }
    return changes;
}

std::string integrityCheck(const std::filesystem::path &file)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    return db.execAndGet("PRAGMA integrity_check").getString();
}

unsigned seed()
{
    const char *given = std::getenv("ORLAVIN_KILL_SEED");
    return given ? unsigned(std::strtoul(given, nullptr, 10)) : 20261222u;
}

} // namespace

TEST(Kill, AtAnyMomentLosesNoConfirmedChangeAndLeavesAFileBothInstancesRead)
{
    const unsigned runSeed = seed();
    SCOPED_TRACE("ORLAVIN_KILL_SEED=" + std::to_string(runSeed));
    std::mt19937 random(runSeed);

    ScratchDir dir;
    const auto file = dir.file(Recordset::FileName);
    makePhoneBook(file, {{"Ann", "123 456", "first"}, {"Bob", "789", ""}});
    std::vector<Row> rows = readPhoneBook(file);
    DriverProcess survivor(file);
    ASSERT_EQ(survivor.answer(), "ready");

    int serial = 0;
    int rounds = 0;
    int confirmed = 0;
    int appliedUnconfirmed = 0;
    int killedInWrite = 0;
    // How long the driver takes to open the book and work a batch depends on
    // the machine and on what else runs on it. The window the kills fall in
    // widens after a kill that came before the driver had the book open and
    // narrows again, down to its size on an idle machine, after one that came
    // only when the whole batch was done.
    double stretch = 1.0;
    for (; confirmed < 300; ++rounds) {
        ASSERT_LT(rounds, 400) << "too few changes were confirmed before the kills";
        SCOPED_TRACE("round " + std::to_string(rounds));
        const std::vector<Change> changes = plan(random, rows, 1 + int(random() % 12), serial);
        std::string commands;
        for (const Change &change : changes)
            commands += change.command + "\n";

        DriverProcess driver(file);
        driver.send(commands);
        // Somewhere between opening the file and the last change of the batch.
        const auto window = std::uint64_t(stretch * double(2000 + 1500 * changes.size()));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % window));
        std::vector<std::string> answers = driver.kill();

        const bool opened = !answers.empty() && answers.front() == "ready";
        if (opened)
            answers.erase(answers.begin());
        if (!opened)
            stretch *= 1.1;
        else if (answers.size() == changes.size())
            stretch = std::max(1.0, stretch / 1.1);
        for (const std::string &answer : answers)
            ASSERT_EQ(answer, "ok");
        const std::size_t done = answers.size();
        confirmed += int(done);
        // A journal left behind: the kill fell in the middle of a write.
        std::error_code ec;
        if (std::filesystem::file_size(dir.file("Phone.mdb-journal"), ec) > 0 && !ec)
            ++killedInWrite;

        // The program starts again on the file, and it is whole; the other
        // instance, still running, rebuilds its list from it. Either may be
        // the first to meet what the kill left.
        std::string listed;
        if (rounds % 2 == 0)
            listed = survivor.ask("list");
        std::int64_t count = -1;
        try {
            count = Recordset(file).recordCount();
        } catch (const StoreError &error) {
            FAIL() << "the program does not start again: " << error.what();
        }
        if (rounds % 2 == 1)
            listed = survivor.ask("list");
        ASSERT_EQ(integrityCheck(file), "ok");

        const std::vector<Row> stored = readPhoneBook(file);
        ASSERT_EQ(std::int64_t(stored.size()), count);
        std::vector<std::string> names{"names"};
        for (const Row &row : stored)
            names.push_back(row.name);
        ASSERT_EQ(listed, DriverProcess::command(names));
        const std::vector<Row> &confirmedRows = done == 0 ? rows : changes[done - 1].after;
        if (stored != confirmedRows) {
            // Killed after storing a change but before telling of it.
            ASSERT_LT(done, changes.size()) << "the file differs from the confirmed changes";
            ASSERT_EQ(stored, changes[done].after) << "the file differs from the confirmed changes";
            ++appliedUnconfirmed;
        }
        rows = stored;
    }
    // How the kills fell, for a look at the test's reach.
    RecordProperty("kills", rounds);
    RecordProperty("confirmed", confirmed);
    RecordProperty("storedButUnconfirmed", appliedUnconfirmed);
    RecordProperty("killedInWrite", killedInWrite);
}

TEST(Kill, OnFirstUseLeavesEitherNoPhoneBookOrOneThatOpens)
{
    const unsigned runSeed = seed();
    SCOPED_TRACE("ORLAVIN_KILL_SEED=" + std::to_string(runSeed));
    std::mt19937 random(runSeed);

    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ScratchDir dir;
        const auto file = dir.file(Recordset::FileName);
        {
            DriverProcess driver(file);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
            driver.kill();
        }
        if (!std::filesystem::exists(file))
            continue;
        try {
            EXPECT_EQ(Recordset(file).recordCount(), 0);
        } catch (const StoreError &error) {
            FAIL() << "the program does not start again: " << error.what();
        }
        ASSERT_EQ(integrityCheck(file), "ok");
    }
}
