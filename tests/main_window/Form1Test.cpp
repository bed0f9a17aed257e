#include "main_window/ContactDetails.h"
#include "main_window/Form1.h"
#include "shared/Module1.h"

#include "TestSupport.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

class Form1Test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void detailsText_data();
    void detailsText();

    void startsWithEveryNameInTableOrderAndNothingSelected();
    void clickingANameShowsThatRecordEvenWhenNamesRepeat();
    void theKeyboardMovesThePaneAlong();
    void deleteAndModifyNeedASelection();
    void deleteRemovesTheClickedRecordAndEmptiesThePane();
    void deletingEveryContactLeavesAnEmptyListThatAcceptsAdds();
    void returningFromAnotherOwnWindowRebuildsTheList();
    void returningFromAnotherApplicationDoesNotRebuild();
    void aMessageBoxDoesNotCountAsAnotherWindow();
    void exitEndsTheProgramAndHidesEveryWindow();

private:
    void open(const std::vector<Row> &rows);
    QListView *list() const { return form->findChild<QListView *>("LstName"); }
    QLabel *pane() const { return form->findChild<QLabel *>("LstNumber"); }
    void menu(int index) { form->findChild<QAction *>(QStringLiteral("mnuFile%1").arg(index))->trigger(); }

    std::optional<ScratchDir> dir;
    std::unique_ptr<Form1> form;
};

const std::vector<Row> Book = {
    {"Ann", "111 222", "first"},
    {"Bob", "333", ""},
    {"Ann", "444", "second Ann"},
};

void Form1Test::init()
{
    dir.emplace();
    Module1::EditMode = 0;
    Module1::EditIndex = 0;
}

void Form1Test::cleanup()
{
    form.reset();
    dir.reset();
}

void Form1Test::open(const std::vector<Row> &rows)
{
    makePhoneBook(dir->file("Phone.mdb"), rows);
    form = std::make_unique<Form1>();
    form->show();
    QVERIFY(activate(form.get()));
}

void Form1Test::detailsText_data()
{
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("text");

    QTest::newRow("one number") << "123" << "" << "Phone Number: 123\r\n";
    QTest::newRow("two numbers") << "123 456" << "" << "Phone Numbers:\r\n123\r\n456\r\n";
    QTest::newRow("two spaces give an empty line") << "123  456" << "" << "Phone Numbers:\r\n123\r\n\r\n456\r\n";
    QTest::newRow("no numbers") << "" << "" << "Phone Numbers:\r\n";
    QTest::newRow("leading space") << " 123" << "" << "Phone Numbers:\r\n\r\n123\r\n";
    QTest::newRow("trailing space") << "123 " << "" << "Phone Numbers:\r\n123\r\n\r\n";
    QTest::newRow("a note") << "123" << "call after six" << "Phone Number: 123\r\n\nNote: \n    call after six";
    QTest::newRow("a note of several lines, as stored")
        << "" << "line one\r\nline two" << "Phone Numbers:\r\n\nNote: \n    line one\r\nline two";
}

void Form1Test::detailsText()
{
    QFETCH(QString, numbers);
    QFETCH(QString, note);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(contactDetails(numbers.toStdString(), note.toStdString())), text);
}

void Form1Test::startsWithEveryNameInTableOrderAndNothingSelected()
{
    open(Book);
    QCOMPARE(listEntries(list()), QStringList({"Ann", "Bob", "Ann"}));
    QVERIFY(!list()->currentIndex().isValid());
    QCOMPARE(form->windowTitle(), QStringLiteral("Orlavin"));
    QCOMPARE(form->centralWidget()->size(), QSize(363, 308));
}

void Form1Test::clickingANameShowsThatRecordEvenWhenNamesRepeat()
{
    open(Book);
    clickRow(list(), 2);
    QCOMPARE(pane()->text(), QStringLiteral("Phone Number: 444\r\n\nNote: \n    second Ann"));
    clickRow(list(), 0);
    QCOMPARE(pane()->text(), QStringLiteral("Phone Numbers:\r\n111\r\n222\r\n\nNote: \n    first"));
    clickRow(list(), 0);
    QCOMPARE(pane()->text(), QStringLiteral("Phone Numbers:\r\n111\r\n222\r\n\nNote: \n    first"));
}

void Form1Test::theKeyboardMovesThePaneAlong()
{
    open(Book);
    clickRow(list(), 0);
    QTest::keyClick(list(), Qt::Key_Down);
    QCOMPARE(pane()->text(), QStringLiteral("Phone Number: 333\r\n"));
    QTest::keyClick(list(), Qt::Key_End);
    QCOMPARE(pane()->text(), QStringLiteral("Phone Number: 444\r\n\nNote: \n    second Ann"));
    QTest::keyClick(list(), Qt::Key_B);
    QCOMPARE(pane()->text(), QStringLiteral("Phone Number: 333\r\n"));
}

void Form1Test::deleteAndModifyNeedASelection()
{
    open(Book);
    Module1::EditMode = 7;
    Module1::EditIndex = 5;
    // Twice each: the focus coming back from a box must not select anything.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(answerMessages([&] { QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier); }),
                 QStringList{"No name is selected to delete !!"});
        QVERIFY(waitForFocus(form.get()));
        QCOMPARE(answerMessages([&] { QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier); }),
                 QStringList{"No name is selected to modify !!"});
        QVERIFY(waitForFocus(form.get()));
    }
    QCOMPARE(Module1::EditMode, 7);
    QCOMPARE(Module1::EditIndex, 5);
    QCOMPARE(readPhoneBook(dir->file("Phone.mdb")), Book);
}

void Form1Test::deleteRemovesTheClickedRecordAndEmptiesThePane()
{
    open(Book);
    clickRow(list(), 2);
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(readPhoneBook(dir->file("Phone.mdb")), (std::vector<Row>{Book[0], Book[1]}));
    QCOMPARE(listEntries(list()), QStringList({"Ann", "Bob"}));
    QCOMPARE(pane()->text(), QString());
    QCOMPARE(answerMessages([&] { menu(1); }), QStringList{"No name is selected to delete !!"});
}

void Form1Test::deletingEveryContactLeavesAnEmptyListThatAcceptsAdds()
{
    open(Book);
    for (int left = 3; left > 0; --left) {
        clickRow(list(), 0);
        menu(1);
    }
    QCOMPARE(listEntries(list()), QStringList());
    QVERIFY(readPhoneBook(dir->file("Phone.mdb")).empty());

    QTest::keyClick(form.get(), Qt::Key_A, Qt::ControlModifier);
    auto *dialog = form->findChild<QWidget *>("Form2");
    QVERIFY(dialog && waitForFocus(dialog));
    QTest::keyClicks(dialog->findChild<QLineEdit *>("txtName2"), "Dee");
    QTest::mouseClick(dialog->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QCOMPARE(listEntries(list()), QStringList{"Dee"});
    QCOMPARE(readPhoneBook(dir->file("Phone.mdb")), (std::vector<Row>{{"Dee", "", ""}}));
}

void Form1Test::returningFromAnotherOwnWindowRebuildsTheList()
{
    open(Book);
    clickRow(list(), 1);
    const QString shown = pane()->text();
    SQLite::Database(dir->file("Phone.mdb").string(), SQLite::OPEN_READWRITE)
        .exec("INSERT INTO TelInfo VALUES ('Cy', '5', '')");

    QWidget other;
    other.show();
    QVERIFY(activate(&other));
    QVERIFY(activate(form.get()));
    QCOMPARE(listEntries(list()), QStringList({"Ann", "Bob", "Ann", "Cy"}));
    QVERIFY(!list()->currentIndex().isValid());
    QCOMPARE(pane()->text(), shown);
    QCOMPARE(answerMessages([&] { menu(2); }), QStringList{"No name is selected to modify !!"});

    // A rename alone, which leaves the number of entries as it was.
    clickRow(list(), 3);
    SQLite::Database(dir->file("Phone.mdb").string(), SQLite::OPEN_READWRITE)
        .exec("UPDATE TelInfo SET Name = 'Bobby' WHERE Name = 'Bob'");
    QVERIFY(activate(&other));
    QVERIFY(activate(form.get()));
    QCOMPARE(listEntries(list()), QStringList({"Ann", "Bobby", "Ann", "Cy"}));
    QVERIFY(list()->selectionModel()->selectedIndexes().isEmpty());
}

void Form1Test::returningFromAnotherApplicationDoesNotRebuild()
{
    open(Book);
    clickRow(list(), 1);
    SQLite::Database(dir->file("Phone.mdb").string(), SQLite::OPEN_READWRITE)
        .exec("INSERT INTO TelInfo VALUES ('Cy', '5', '')");
    // Another application taking the focus leaves this program with none.
    emit qGuiApp->focusWindowChanged(nullptr);
    emit qGuiApp->focusWindowChanged(form->windowHandle());
    QCOMPARE(listEntries(list()), QStringList({"Ann", "Bob", "Ann"}));
    QCOMPARE(list()->currentIndex().row(), 1);
}

void Form1Test::aMessageBoxDoesNotCountAsAnotherWindow()
{
    open(Book);
    SQLite::Database(dir->file("Phone.mdb").string(), SQLite::OPEN_READWRITE)
        .exec("INSERT INTO TelInfo VALUES ('Cy', '5', '')");
    answerMessages([&] { menu(1); });
    QVERIFY(waitForFocus(form.get()));
    QCOMPARE(listEntries(list()).size(), 3);
}

void Form1Test::exitEndsTheProgramAndHidesEveryWindow()
{
    open(Book);
    menu(0);
    auto *dialog = form->findChild<QWidget *>("Form2");
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(activate(form.get()));
    QTimer::singleShot(0, form.get(), [&] { QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!form->isVisible());
    QVERIFY(!dialog->isVisible());
}

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
