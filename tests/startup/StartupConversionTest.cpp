// SPDX-License-Identifier: GPL-3.0-or-later
// The program started on an old Access phone book, as at a first start: a
// window says that the book is being converted while it is, then a message
// says how it went, and the main window shows the contacts; a damaged book is
// refused with the program's end, and left as it was. Files of contacts opened
// with the program, as a file manager does, are imported before the main
// window lists the book, each with a message. In a folder whose name is not
// ASCII, as a user's may be.

#include "Program.h"
#include "TestSupport.h"
#include "store/PhoneFile.h"
#include "store/Recordset.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QMessageBox>
#include <QTimer>

#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the user saw, in order: the windows as they were shown (by object
// name) and the messages (by text).
QStringList seen;

class Watcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() && !qobject_cast<QMessageBox *>(widget))
            seen << widget->objectName();
        return false;
    }
};

// Each application the program makes is watched: its message boxes are
// answered with OK, and once the main window lists names, they are noted and
// the program ended.
void watch()
{
    QCoreApplication::instance()->installEventFilter(new Watcher(QCoreApplication::instance()));
    answerMessageBoxes([](const QMessageBox &box) { seen << box.text(); });
    auto *poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QLatin1String("Form1") || !window->isVisible())
                continue;
            const QStringList names = listEntries(window->findChild<QListView *>(QStringLiteral("LstName")));
            if (!names.isEmpty()) {
                seen << names.join(QLatin1Char('|'));
                window->close();
            }
        }
    });
    poll->start(5);
}

// A folder of the scratch folder, made the current one while this lives.
class Folder
{
public:
    explicit Folder(const ScratchDir &dir) : m_path(dir.path() / u8"Zoë's phone book")
    {
        fs::create_directory(m_path);
        fs::current_path(m_path);
    }
    ~Folder() { fs::current_path(m_path.parent_path()); }
    fs::path file(const char *name) const { return m_path / name; }
    std::size_t files() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_path), fs::directory_iterator()));
    }

private:
    fs::path m_path;
};

QString shown(const fs::path &file)
{
    return QString::fromStdU16String(fs::path(file).make_preferred().u16string());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watch)

TEST(StartupConversion, AnOldAccessBookIsConvertedBehindAWindowThatSaysSoAndThenShown)
{
    if (jetFixtures().empty())
        GTEST_SKIP() << "the legacy Jet fixtures are absent";
    ScratchDir dir;
    const Folder folder(dir);
    const std::string original = fileBytes(jetFixtures() / "phone-jet4-2000.mdb");
    std::ofstream(folder.file("Phone.mdb"), std::ios::binary) << original;

    EXPECT_EQ(runOrlavin(seen), 0);

    const fs::path kept = folder.file("Phone (Access original).mdb");
    ASSERT_EQ(seen.size(), 5) << seen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(seen[0], QStringLiteral("ConversionWindow"));
    EXPECT_EQ(seen[1], QStringLiteral("Your phone book \"%1\" was in the old Access format. It has been converted for "
                                      "this program, and all 4 contacts were brought over. The Access original is "
                                      "kept, unchanged, as \"%2\".")
                           .arg(shown(folder.file("Phone.mdb")), shown(kept)));
    EXPECT_EQ(seen[2], QStringLiteral("Form1"));
    EXPECT_EQ(seen[3], QStringLiteral("frmSplash"));
    EXPECT_EQ(seen[4], QString::fromUtf8("Anna Müller|Иван Петров|山田太郎|O'Brien, \"Pat\""));
    EXPECT_EQ(detectPhoneFile(folder.file("Phone.mdb")), PhoneFileKind::SQLite);
    EXPECT_EQ(fileBytes(kept), original);
    EXPECT_EQ(folder.files(), 2u);
}

TEST(StartupConversion, ADamagedAccessBookIsRefusedAndEndsTheProgram)
{
    if (jetFixtures().empty())
        GTEST_SKIP() << "the legacy Jet fixtures are absent";
    ScratchDir dir;
    const Folder folder(dir);
    const std::string damaged = fileBytes(jetFixtures() / "phone-jet4-2003.mdb").substr(0, 97772);
    std::ofstream(folder.file("Phone.mdb"), std::ios::binary) << damaged;

    EXPECT_EQ(runOrlavin(seen), 1);

    ASSERT_EQ(seen.size(), 2) << seen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(seen[0], QStringLiteral("ConversionWindow"));
    EXPECT_EQ(seen[1], QStringLiteral("The phone book \"%1\" is in the old Access format, and it is damaged: a part "
                                      "of the file is missing, as if it had been cut short. None of its contacts "
                                      "were brought over to this program. It was left as it is.")
                           .arg(shown(folder.file("Phone.mdb"))));
    EXPECT_EQ(fileBytes(folder.file("Phone.mdb")), damaged);
    EXPECT_EQ(folder.files(), 1u);
}

TEST(StartupConversion, FilesOpenedWithTheProgramAreImportedAndToldBeforeTheListIsShown)
{
    ScratchDir dir;
    const Folder folder(dir);
    makePhoneBook(folder.file("Phone.mdb"), {{"Ann", "1", ""}});
    std::ofstream(folder.file("Bob.vcf"), std::ios::binary) << "BEGIN:VCARD\r\nFN:Bob\r\nTEL:2\r\nEND:VCARD\r\n";
    std::ofstream(folder.file("cut.vcf"), std::ios::binary) << "BEGIN:VCARD\r\nFN:Cy\r\n";

    EXPECT_EQ(runOrlavin(seen, {"Bob.vcf", "cut.vcf"}), 0);

    ASSERT_EQ(seen.size(), 5) << seen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(seen[0], QStringLiteral("Added 1 contact from \"%1\" to the phone book \"%2\".")
                           .arg(shown(folder.file("Bob.vcf")), shown(folder.file("Phone.mdb"))));
    EXPECT_EQ(seen[1], QStringLiteral("\"%1\", line 1: the card that begins on this line has no END:VCARD: the file is "
                                      "cut short or damaged. Nothing was added to the phone book.")
                           .arg(shown(folder.file("cut.vcf"))));
    EXPECT_EQ(seen[2], QStringLiteral("Form1"));
    EXPECT_EQ(seen[3], QStringLiteral("frmSplash"));
    EXPECT_EQ(seen[4], QStringLiteral("Ann|Bob"));
}
