// SPDX-License-Identifier: GPL-3.0-or-later
// jet_mutation_sweep: damaged copies of the Access fixtures, converted one by
// one, to show that none converts into contacts other than the original's.
// Run by hand, not by CTest (a few thousand conversions take minutes):
//
//   jet_mutation_sweep [COUNT [FIRST]]    (default 4000 mutants from number 0)
//   jet_mutation_sweep --show N           mutant N: what it is, and each row
//                                         it converts to that differs
//
// Each mutant is made from its number alone, so a run can be split into
// parts and any mutant made again. A line is printed for every mutant that
// was converted into anything but exactly the original's rows, that was
// refused by the timeout, or that left the original changed or anything
// beside it; then the totals and the slowest refusal. First it converts the
// fixtures themselves and prints the longest time the reader went without
// reporting on each (from its start to the first report, and between
// reports), to be measured against the reader's silence limit.

#include "access_import/JetImport.h"
#include "store/PathText.h"
#include "store/StoreError.h"

#include "TestSupport.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> Fixtures = {"phone-jet4-2000.mdb", "phone-jet4-2003.mdb", "phone-jet4-5000.mdb",
                                           "phone-jet4-long-values.mdb", "phone-jet4-empty.mdb"};

// Every value of every row, with its type: what a conversion must reproduce.
using Table = std::vector<std::vector<std::string>>;

Table storedTable(const fs::path &file)
{
    SQLite::Database db(utf8(file), SQLite::OPEN_READONLY);
    SQLite::Statement select(db, "SELECT * FROM \"TelInfo\" ORDER BY rowid");
    Table rows;
    while (select.executeStep()) {
        std::vector<std::string> row;
        for (int i = 0; i < select.getColumnCount(); ++i) {
            const SQLite::Column c = select.getColumn(i);
            row.push_back(c.isNull() ? std::string("\x01NULL") : std::to_string(c.getType()) + ":" + c.getString());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void writeFile(const fs::path &file, const std::string &bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

struct Mutant {
    std::string fixture;
    std::string how;
    std::string bytes;
};

// Mutant number n: a fixture, cut, with a page copied over, swapped or
// cleared, or with a few bytes or a run of bytes changed.
Mutant mutant(unsigned n, const std::map<std::string, std::string> &originals)
{
    std::mt19937_64 random(n * 7919u + 17u);
    Mutant m;
    m.fixture = Fixtures[n % Fixtures.size()];
    m.bytes = originals.at(m.fixture);
    const std::size_t page = 4096;
    const std::size_t pages = m.bytes.size() / page;
    const auto pick = [&random](std::size_t below) { return static_cast<std::size_t>(random() % below); };
    switch ((n / Fixtures.size()) % 7) {
    case 0: { // cut anywhere
        const std::size_t keep = pick(m.bytes.size());
        m.how = "cut to " + std::to_string(keep) + " bytes";
        m.bytes.resize(keep);
        break;
    }
    case 1: { // cut at a page boundary
        const std::size_t keep = 1 + pick(pages - 1);
        m.how = "cut to " + std::to_string(keep) + " pages";
        m.bytes.resize(keep * page);
        break;
    }
    case 2: { // a page copied over another
        const std::size_t from = pick(pages), to = 1 + pick(pages - 1);
        m.how = "page " + std::to_string(from) + " copied over page " + std::to_string(to);
        m.bytes.replace(to * page, page, originals.at(m.fixture).substr(from * page, page));
        break;
    }
    case 3: { // two pages swapped
        const std::size_t a = 1 + pick(pages - 1), b = 1 + pick(pages - 1);
        m.how = "pages " + std::to_string(a) + " and " + std::to_string(b) + " swapped";
        const std::string &o = originals.at(m.fixture);
        m.bytes.replace(a * page, page, o.substr(b * page, page));
        m.bytes.replace(b * page, page, o.substr(a * page, page));
        break;
    }
    case 4: { // a page cleared
        const std::size_t at = 1 + pick(pages - 1);
        m.how = "page " + std::to_string(at) + " zeroed";
        m.bytes.replace(at * page, page, std::string(page, '\0'));
        break;
    }
    case 5: { // a few bytes changed
        const std::size_t count = 1 + pick(8);
        m.how = std::to_string(count) + " bytes changed at";
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = pick(m.bytes.size());
            m.bytes[at] = static_cast<char>(random());
            m.how += " " + std::to_string(at);
        }
        break;
    }
    default: { // a run of bytes overwritten
        const std::size_t length = 1 + pick(256);
        const std::size_t at = pick(m.bytes.size() - length);
        m.how = std::to_string(length) + " bytes overwritten at " + std::to_string(at);
        for (std::size_t i = 0; i < length; ++i)
            m.bytes[at + i] = static_cast<char>(random());
        break;
    }
    }
    return m;
}

// How a converted table compares with the original's: wrong when a contact
// of the original is lost or another row stands in its place (an empty row,
// a second copy of another); rows in their place whose values differ are the
// mutation's own work, bytes written over a record, which no reader can tell
// from the original's (the format keeps no check sums). The rows in another
// order, as when two pages of the table change places, are the original's.
struct Comparison {
    std::string wrong;
    std::size_t changedRows = 0;
};

Comparison compare(const Table &got, const Table &want)
{
    Comparison result;
    if (got.size() != want.size()) {
        result.wrong = std::to_string(got.size()) + " rows instead of " + std::to_string(want.size());
        return result;
    }
    Table sortedGot = got, sortedWant = want;
    std::sort(sortedGot.begin(), sortedGot.end());
    std::sort(sortedWant.begin(), sortedWant.end());
    if (sortedGot == sortedWant)
        return result;
    for (std::size_t r = 0; r < got.size() && result.wrong.empty(); ++r) {
        if (got[r] == want[r])
            continue;
        const auto inOriginal = std::count(want.begin(), want.end(), got[r]);
        const bool allNull = std::all_of(got[r].begin(), got[r].end(), [](const std::string &v) {
            return v == "\x01NULL" || v == "1:0"; // a Yes/No field reads as 0, never as NULL
        });
        if (got[r].size() != want[r].size())
            result.wrong = "row " + std::to_string(r + 1) + " has other columns";
        else if (inOriginal > 0 && std::count(got.begin(), got.end(), got[r]) > inOriginal)
            result.wrong = "row " + std::to_string(r + 1) + " is a second copy of another row";
        else if (allNull)
            result.wrong = "row " + std::to_string(r + 1) + " is all NULL";
        else
            ++result.changedRows;
    }
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool show = argc > 2 && std::string(argv[1]) == "--show";
    const unsigned count = show ? 1 : argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 4000;
    const unsigned first = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 0;
    if (jetFixtures().empty())
        return 1;

    std::map<std::string, std::string> originals;
    std::map<std::string, Table> expected;
    for (const std::string &name : Fixtures) {
        originals[name] = fileBytes(jetFixtures() / name);
        ScratchDir dir;
        writeFile(dir.file("Phone.mdb"), originals[name]);
        JetImportOptions timed;
        auto last = std::chrono::steady_clock::now();
        std::chrono::duration<double> longest{0};
        timed.progress = [&](const JetImportProgress &progress) {
            if (progress.stage != JetImportProgress::Stage::Reading)
                return;
            const auto now = std::chrono::steady_clock::now();
            longest = std::max<std::chrono::duration<double>>(longest, now - last);
            last = now;
        };
        convertJetPhoneBook(dir.file("Phone.mdb"), timed);
        expected[name] = storedTable(dir.file("Phone.mdb"));
        std::cout << name << ": the reader's longest silence " << longest.count() * 1000 << " ms\n";
    }

    unsigned exact = 0, refused = 0, wrong = 0, changed = 0, slow = 0;
    std::size_t changedRows = 0;
    std::chrono::duration<double> slowest{0};
    std::string slowestHow;
    for (unsigned n = first; n < first + count; ++n) {
        const Mutant m = mutant(n, originals);
        ScratchDir dir;
        const fs::path book = dir.file("Phone.mdb");
        writeFile(book, m.bytes);
        const std::string label = std::to_string(n) + " " + m.fixture + ", " + m.how + ": ";
        const auto started = std::chrono::steady_clock::now();
        std::string message;
        bool converted = false;
        try {
            converted = convertJetPhoneBook(book).has_value();
        } catch (const StoreError &error) {
            message = error.what();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        if (!converted) {
            ++refused;
            if (took > slowest) {
                slowest = took;
                slowestHow = label;
            }
            if (took > std::chrono::seconds(1)) {
                ++slow;
                std::cout << label << "refused after " << took.count() << " s: " << message << "\n";
            }
            std::size_t files = 0;
            for ([[maybe_unused]] const auto &entry : fs::directory_iterator(dir.path()))
                ++files;
            if (fileBytes(book) != m.bytes || files != 1) {
                ++wrong;
                std::cout << label << "REFUSED, BUT THE FOLDER CHANGED: " << message << "\n";
            }
            continue;
        }
        const Table got = storedTable(book);
        const Table &want = expected[m.fixture];
        if (show) {
            std::cout << label << "converted\n";
            for (std::size_t r = 0; r < std::min(got.size(), want.size()); ++r) {
                if (got[r] == want[r])
                    continue;
                for (std::size_t c = 0; c < got[r].size(); ++c) {
                    if (got[r][c] != want[r][c])
                        std::cout << "row " << r + 1 << " column " << c + 1 << ": " << got[r][c] << "\n  instead of "
                                  << want[r][c] << "\n";
                }
            }
        }
        const Comparison comparison = compare(got, want);
        if (!comparison.wrong.empty()) {
            ++wrong;
            std::cout << label << "CONVERTED WRONGLY: " << comparison.wrong << "\n";
        } else if (comparison.changedRows) {
            ++changed;
            changedRows += comparison.changedRows;
        } else {
            ++exact;
        }
    }
    std::cout << count << " mutants: " << exact << " converted exactly, " << refused << " refused (" << slow
              << " after more than 1 s), " << changed << " converted with " << changedRows
              << " rows whose bytes the mutation changed in place, " << wrong << " WRONG\n"
              << "slowest refusal: " << slowest.count() << " s, " << slowestHow << "\n";
    return wrong ? 1 : 0;
}
