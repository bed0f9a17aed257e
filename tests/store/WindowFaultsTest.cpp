// What the user meets in the windows when the disk is full or the phone book
// read-only: a message for the change, and everything else as it was.

#include "FaultHelpers.h"
#include "TestSupport.h"
#include "main_window/DetailsPane.h"
#include "main_window/Form1.h"
#include "shared/Module1.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

class WindowFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void anAddOnAFullDiskIsToldAndTheDialogKeepsWhatWasTyped();
    void aDeleteOnAReadOnlyDiskIsToldAndTheContactStays();

private:
    void open();
    QListView *list() const { return form->findChild<QListView *>("LstName"); }
    DetailsPane *pane() const { return form->findChild<DetailsPane *>("LstNumber"); }
    void menu(int index) { form->findChild<QAction *>(QStringLiteral("mnuFile%1").arg(index))->trigger(); }

    std::optional<ScratchDir> dir;
    std::optional<SmallDisk> disk;
    std::filesystem::path book;
    std::unique_ptr<Form1> form;
};

const std::vector<Row> Contacts = {{"Ann", "111 222", "first"}, {"Bob", "333", ""}};

void WindowFaultsTest::init()
{
    Module1::EditMode = 0;
    Module1::EditIndex = 0;
    dir.emplace();
    disk.emplace(dir->file("disk"), 256 * 1024);
    if (!disk->skipReason().empty())
        QSKIP(("Not checked, no small disk to fill or make read-only: " + disk->skipReason()).c_str());
    book = dir->file("disk") / "Phone.mdb";
    makePhoneBook(book, Contacts);
}

void WindowFaultsTest::cleanup()
{
    form.reset();
    disk.reset();
    dir.reset();
}

void WindowFaultsTest::open()
{
    form = std::make_unique<Form1>(book);
    form->show();
    QVERIFY(activate(form.get()));
}

void WindowFaultsTest::anAddOnAFullDiskIsToldAndTheDialogKeepsWhatWasTyped()
{
    open();
    disk->fill();
    menu(0);
    auto *dialog = form->findChild<QWidget *>("Form2");
    QVERIFY(dialog && QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
    QTest::keyClicks(dialog->findChild<QLineEdit *>("txtName2"), "Cy");
    QTest::keyClicks(dialog->findChild<QLineEdit *>("txtNumber2"), "444");
    QTest::keyClicks(dialog->findChild<QPlainTextEdit *>("txtNote2"), "new");

    const QStringList messages = answerMessages(
        [&] { QTest::mouseClick(dialog->findChild<QPushButton *>("Command1"), Qt::LeftButton); });

    QCOMPARE(messages, QStringList("There is no room left on the disk for the phone book \""
                                   + QString::fromStdString(book.string()) + "\". The change was not saved."));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit *>("txtName2")->text(), QStringLiteral("Cy"));
    QCOMPARE(dialog->findChild<QLineEdit *>("txtNumber2")->text(), QStringLiteral("444"));
    QCOMPARE(dialog->findChild<QPlainTextEdit *>("txtNote2")->toPlainText(), QStringLiteral("new"));
    QCOMPARE(listEntries(list()), QStringList({"Ann", "Bob"}));
    QCOMPARE(readPhoneBook(book), Contacts);
}

void WindowFaultsTest::aDeleteOnAReadOnlyDiskIsToldAndTheContactStays()
{
    QVERIFY(disk->makeReadOnly());
    open();
    clickRow(list(), 1);
    const QString details = pane()->text();

    const QStringList messages = answerMessages([&] { menu(1); });

    QCOMPARE(messages, QStringList("The phone book \"" + QString::fromStdString(book.string())
                                   + "\" is read-only. The change was not saved."));
    QCOMPARE(listEntries(list()), QStringList({"Ann", "Bob"}));
    QCOMPARE(pane()->text(), details);
    QCOMPARE(readPhoneBook(book), Contacts);
}

QTEST_MAIN(WindowFaultsTest)
#include "WindowFaultsTest.moc"
