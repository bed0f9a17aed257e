#include "main_window/ContactDetails.h"
#include "main_window/Form1.h"
#include "shared/Module1.h"

#include "WindowHarness.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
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
    std::optional<WindowHarness> h;
};

const std::vector<Row> Book = {
    {"Ann", "111 222", "first"},
    {"Bob", "333", ""},
    {"Ann", "444", "second Ann"},
};

void Form1Test::init()
{
    h.emplace();
}

void Form1Test::cleanup()
{
    h.reset();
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
    QVERIFY(h->open(Book));
    QCOMPARE(h->names(), QStringList({"Ann", "Bob", "Ann"}));
    QVERIFY(!h->list()->currentIndex().isValid());
    QCOMPARE(h->form()->windowTitle(), QStringLiteral("Orlavin"));
    QCOMPARE(h->form()->centralWidget()->size(), QSize(363, 308));
}

void Form1Test::clickingANameShowsThatRecordEvenWhenNamesRepeat()
{
    QVERIFY(h->open(Book));
    clickRow(h->list(), 2);
    QCOMPARE(h->pane()->text(), QStringLiteral("Phone Number: 444\r\n\nNote: \n    second Ann"));
    clickRow(h->list(), 0);
    QCOMPARE(h->pane()->text(), QStringLiteral("Phone Numbers:\r\n111\r\n222\r\n\nNote: \n    first"));
    clickRow(h->list(), 0);
    QCOMPARE(h->pane()->text(), QStringLiteral("Phone Numbers:\r\n111\r\n222\r\n\nNote: \n    first"));
}

void Form1Test::theKeyboardMovesThePaneAlong()
{
    QVERIFY(h->open(Book));
    clickRow(h->list(), 0);
    QTest::keyClick(h->list(), Qt::Key_Down);
    QCOMPARE(h->pane()->text(), QStringLiteral("Phone Number: 333\r\n"));
    QTest::keyClick(h->list(), Qt::Key_End);
    QCOMPARE(h->pane()->text(), QStringLiteral("Phone Number: 444\r\n\nNote: \n    second Ann"));
    QTest::keyClick(h->list(), Qt::Key_B);
    QCOMPARE(h->pane()->text(), QStringLiteral("Phone Number: 333\r\n"));
}

void Form1Test::deleteAndModifyNeedASelection()
{
    QVERIFY(h->open(Book));
    Module1::EditMode = 7;
    Module1::EditIndex = 5;
    // Twice each: the focus coming back from a box must not select anything.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(h->messages([&] { QTest::keyClick(h->form(), Qt::Key_D, Qt::ControlModifier); }),
                 QStringList{"No name is selected to delete !!"});
        QVERIFY(waitForFocus(h->form()));
        QCOMPARE(h->messages([&] { QTest::keyClick(h->form(), Qt::Key_M, Qt::ControlModifier); }),
                 QStringList{"No name is selected to modify !!"});
        QVERIFY(waitForFocus(h->form()));
    }
    QCOMPARE(Module1::EditMode, 7);
    QCOMPARE(Module1::EditIndex, 5);
    QCOMPARE(readPhoneBook(h->book()), Book);
}

void Form1Test::deleteRemovesTheClickedRecordAndEmptiesThePane()
{
    QVERIFY(h->open(Book));
    clickRow(h->list(), 2);
    QTest::keyClick(h->form(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(readPhoneBook(h->book()), (std::vector<Row>{Book[0], Book[1]}));
    QCOMPARE(h->names(), QStringList({"Ann", "Bob"}));
    QCOMPARE(h->pane()->text(), QString());
    QCOMPARE(h->messages([&] { h->trigger("mnuFile1"); }), QStringList{"No name is selected to delete !!"});
}

void Form1Test::deletingEveryContactLeavesAnEmptyListThatAcceptsAdds()
{
    QVERIFY(h->open(Book));
    for (int left = 3; left > 0; --left) {
        clickRow(h->list(), 0);
        h->trigger("mnuFile1");
    }
    QCOMPARE(h->names(), QStringList());
    QVERIFY(readPhoneBook(h->book()).empty());

    QTest::keyClick(h->form(), Qt::Key_A, Qt::ControlModifier);
    QWidget *dialog = h->entryDialog();
    QVERIFY(waitForFocus(dialog));
    QTest::keyClicks(h->find<QLineEdit>(dialog, "txtName2"), "Dee");
    QTest::mouseClick(h->find<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    QCOMPARE(h->names(), QStringList{"Dee"});
    QCOMPARE(readPhoneBook(h->book()), (std::vector<Row>{{"Dee", "", ""}}));
}

void Form1Test::returningFromAnotherOwnWindowRebuildsTheList()
{
    QVERIFY(h->open(Book));
    clickRow(h->list(), 1);
    const QString shown = h->pane()->text();
    h->changeFromAnotherProgram("INSERT INTO TelInfo VALUES ('Cy', '5', '')");

    QWidget other;
    other.show();
    QVERIFY(activate(&other));
    QVERIFY(activate(h->form()));
    QCOMPARE(h->names(), QStringList({"Ann", "Bob", "Ann", "Cy"}));
    QVERIFY(!h->list()->currentIndex().isValid());
    QCOMPARE(h->pane()->text(), shown);
    QCOMPARE(h->messages([&] { h->trigger("mnuFile2"); }), QStringList{"No name is selected to modify !!"});

    // A rename alone, which leaves the number of entries as it was.
    clickRow(h->list(), 3);
    h->changeFromAnotherProgram("UPDATE TelInfo SET Name = 'Bobby' WHERE Name = 'Bob'");
    QVERIFY(activate(&other));
    QVERIFY(activate(h->form()));
    QCOMPARE(h->names(), QStringList({"Ann", "Bobby", "Ann", "Cy"}));
    QVERIFY(h->list()->selectionModel()->selectedIndexes().isEmpty());

    // Renames far apart: the view, and so the screen and a screen reader, are
    // told of every renamed row.
    QSignalSpy told(h->list()->model(), &QAbstractItemModel::dataChanged);
    h->changeFromAnotherProgram("UPDATE TelInfo SET Name = Name || '!' WHERE rowid IN (1, 3, 4)");
    QVERIFY(activate(&other));
    QVERIFY(activate(h->form()));
    QCOMPARE(h->names(), QStringList({"Ann!", "Bobby", "Ann!", "Cy!"}));
    for (int renamed : {0, 2, 3}) {
        const bool toldOfIt = std::any_of(told.begin(), told.end(), [renamed](const QList<QVariant> &signal) {
            return signal[0].toModelIndex().row() <= renamed && renamed <= signal[1].toModelIndex().row();
        });
        QVERIFY2(toldOfIt, qPrintable(QStringLiteral("row %1 was renamed unseen").arg(renamed)));
    }
}

void Form1Test::returningFromAnotherApplicationDoesNotRebuild()
{
    QVERIFY(h->open(Book));
    clickRow(h->list(), 1);
    h->changeFromAnotherProgram("INSERT INTO TelInfo VALUES ('Cy', '5', '')");
    // Another application taking the focus leaves this program with none.
    emit qGuiApp->focusWindowChanged(nullptr);
    emit qGuiApp->focusWindowChanged(h->form()->windowHandle());
    QCOMPARE(h->names(), QStringList({"Ann", "Bob", "Ann"}));
    QCOMPARE(h->list()->currentIndex().row(), 1);
}

void Form1Test::aMessageBoxDoesNotCountAsAnotherWindow()
{
    QVERIFY(h->open(Book));
    h->changeFromAnotherProgram("INSERT INTO TelInfo VALUES ('Cy', '5', '')");
    h->messages([&] { h->trigger("mnuFile1"); });
    QVERIFY(waitForFocus(h->form()));
    QCOMPARE(h->names().size(), 3);
}

void Form1Test::exitEndsTheProgramAndHidesEveryWindow()
{
    QVERIFY(h->open(Book));
    h->trigger("mnuFile0");
    QWidget *dialog = h->entryDialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(activate(h->form()));
    QTimer::singleShot(0, h->form(), [&] { QTest::keyClick(h->form(), Qt::Key_E, Qt::ControlModifier); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!h->form()->isVisible());
    QVERIFY(!dialog->isVisible());
}

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
