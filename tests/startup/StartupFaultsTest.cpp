// SPDX-License-Identifier: GPL-3.0-or-later
// The program started on a phone book it cannot use: it shows why in a message
// box, ends with a failure status once the box is closed, and leaves the file
// as it was.

#include "Program.h"
#include "TestSupport.h"
#include "store/Recordset.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

QStringList shownMessages;

// Every message box is noted with its caption and answered with OK.
void answerWithOk()
{
    answerMessageBoxes([](const QMessageBox &box) { shownMessages << box.windowTitle() + ": " + box.text(); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(answerWithOk)

TEST(StartupFaults, ABookThatCannotBeUsedIsToldAndEndsTheProgram)
{
    const struct {
        const char *what;
        std::function<void(const fs::path &)> make;
        const char *message; // after the quoted path
    } cases[] = {
        {"text file", [](const fs::path &f) { std::ofstream(f) << "Ann 123\n"; },
         " is not a phone book of this program (it is not an SQLite database). It was left as it is."},
        {"folder", [](const fs::path &f) { fs::create_directory(f); }, " is a folder, not a phone book file."},
        {"view",
         [](const fs::path &f) {
             SQLite::Database(f.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
                 .exec("CREATE TABLE People (\"Name\", \"Phone No\", \"Note\");"
                       "CREATE VIEW TelInfo AS SELECT * FROM People");
         },
         " holds \"TelInfo\" as a view, not as a table. It was left as it is."},
    };
    for (const auto &badFile : cases) {
        SCOPED_TRACE(badFile.what);
        ScratchDir dir;
        const fs::path file = dir.file(Recordset::FileName);
        badFile.make(file);
        const std::string bytes = fs::is_directory(file) ? std::string() : fileBytes(file);

        EXPECT_EQ(runOrlavin(shownMessages), 1);

        // Named as the system writes the path (with backslashes on Windows).
        const QString path = QString::fromStdU16String(fs::path(file).make_preferred().u16string());
        EXPECT_EQ(shownMessages, QStringList("Orlavin: The phone book \"" + path + "\"" + badFile.message));
        EXPECT_EQ(fs::is_directory(file) ? std::string() : fileBytes(file), bytes);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

TEST(StartupFaults, AStartInAFolderRemovedMeanwhileSaysSo)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows lets no program's current folder be removed";
#endif
    ScratchDir dir;
    fs::create_directory(dir.file("gone"));
    fs::current_path(dir.file("gone"));
    fs::remove(dir.file("gone"));

    EXPECT_EQ(runOrlavin(shownMessages), 1);

    fs::current_path(dir.path());
    EXPECT_EQ(shownMessages, QStringList("Orlavin: The phone book \"Phone.mdb\" cannot be opened or created: the "
                                         "folder Orlavin was started in no longer exists."));
}
