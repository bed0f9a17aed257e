#include "main_window/ContactDetails.h"
#include "main_window/DetailsPane.h"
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
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <filesystem>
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
    void aStaleEntryShowsAndDeletesNoOtherContact_data();
    void aStaleEntryShowsAndDeletesNoOtherContact();
    void aDeleteThatCannotBeMadeIsTold_data();
    void aDeleteThatCannotBeMadeIsTold();
    void endAndHomeActAtTheFirstPressAfterARebuild();
    void everyEntryOfALongListCanBeReached();
    void thePaneScrollsAndWrapsWhatDoesNotFit_data();
    void thePaneScrollsAndWrapsWhatDoesNotFit();
    void aHugeNoteIsShownAPartAtATimeAndWhole();

private:
    void open(const std::vector<Row> &rows);
    void elsewhere(const char *sql) const
    {
        SQLite::Database(dir->file("Phone.mdb").string(), SQLite::OPEN_READWRITE).exec(sql);
    }
    QListView *list() const { return form->findChild<QListView *>("LstName"); }
    DetailsPane *pane() const { return form->findChild<DetailsPane *>("LstNumber"); }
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

void Form1Test::aStaleEntryShowsAndDeletesNoOtherContact_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("deleting");

    const QString reused = "DELETE FROM TelInfo WHERE Name = 'Cid'; INSERT INTO TelInfo VALUES ('Dan', '999', 'private')";
    QTest::newRow("removed, then clicked") << "DELETE FROM TelInfo WHERE Name = 'Cid'" << false;
    QTest::newRow("its rowid given to another, then clicked") << reused << false;
    QTest::newRow("renamed, then clicked") << "UPDATE TelInfo SET Name = 'Dan' WHERE Name = 'Cid'" << false;
    QTest::newRow("clicked, its rowid given to another, then deleted") << reused << true;
    QTest::newRow("clicked, given another number, then deleted")
        << "UPDATE TelInfo SET \"Phone No\" = '4' WHERE Name = 'Cid'" << true;
}

void Form1Test::aStaleEntryShowsAndDeletesNoOtherContact()
{
    QFETCH(QString, sql);
    QFETCH(bool, deleting);
    open({{"Ann", "1", ""}, {"Bob", "2", ""}, {"Cid", "3", "Cid's note"}});
    if (deleting)
        clickRow(list(), 2);
    // Another program, while the list still shows Cid.
    elsewhere(sql.toUtf8().constData());
    const std::vector<Row> after = readPhoneBook(dir->file("Phone.mdb"));

    const QStringList messages = answerMessages([&] {
        if (deleting)
            menu(1);
        else
            clickRow(list(), 2);
    });

    QCOMPARE(messages, QStringList("This contact was changed or removed by another program. "
                                   "The list has been brought up to date."));
    QCOMPARE(readPhoneBook(dir->file("Phone.mdb")), after);
    QStringList names;
    for (const Row &row : after)
        names << QString::fromStdString(row.name);
    QCOMPARE(listEntries(list()), names);
    QCOMPARE(pane()->text(), QString());
    QCOMPARE(answerMessages([&] { menu(1); }), QStringList{"No name is selected to delete !!"});
}

void Form1Test::aDeleteThatCannotBeMadeIsTold_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");

    // After the quoted path of the book.
    QTest::newRow("a trigger ignores it")
        << "CREATE TRIGGER stay BEFORE DELETE ON TelInfo BEGIN SELECT RAISE(IGNORE); END"
        << " refused the change: a rule stored in it, such as a trigger, ignored it. Nothing was changed.";
    QTest::newRow("the book was deleted")
        << QString() << " no longer exists: it was deleted or moved while Orlavin was running. The change was not saved.";
}

void Form1Test::aDeleteThatCannotBeMadeIsTold()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    open(Book);
    clickRow(list(), 1);
    const QString shown = pane()->text();
    if (sql.isEmpty())
        std::filesystem::remove(dir->file("Phone.mdb"));
    else
        elsewhere(sql.toUtf8().constData());

    const QString book = QString::fromStdString(dir->file("Phone.mdb").string());
    QCOMPARE(answerMessages([&] { menu(1); }), QStringList("The phone book \"" + book + "\"" + message));
    QCOMPARE(listEntries(list()), QStringList({"Ann", "Bob", "Ann"}));
    QCOMPARE(pane()->text(), shown);
    if (!sql.isEmpty())
        QCOMPARE(readPhoneBook(dir->file("Phone.mdb")), Book);
}

void Form1Test::endAndHomeActAtTheFirstPressAfterARebuild()
{
    open(Book);
    QWidget other;
    other.show();
    for (const auto &[key, row] : {std::pair{Qt::Key_End, 2}, std::pair{Qt::Key_Home, 0}}) {
        clickRow(list(), 1);
        QVERIFY(activate(&other));
        QVERIFY(activate(form.get()));
        QVERIFY(list()->selectionModel()->selectedIndexes().isEmpty());
        QTest::keyClick(list(), key);
        QCOMPARE(list()->selectionModel()->selectedIndexes().value(0).row(), row);
        QCOMPARE(pane()->text(), QString::fromStdString(contactDetails(Book[std::size_t(row)].number,
                                                                       Book[std::size_t(row)].note)));
    }
}

void Form1Test::everyEntryOfALongListCanBeReached()
{
    std::vector<Row> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back({"Name " + std::to_string(i), std::to_string(i), ""});
    open(rows);
    const QScrollBar *bar = list()->verticalScrollBar();
    const int shown = list()->viewport()->height() / list()->visualRect(list()->model()->index(0, 0)).height();
    // Right from the start, without the list having been scrolled.
    QCOMPARE(bar->maximum(), 200 - shown);
    QCOMPARE(list()->indexAt(QPoint(5, 5)).row(), 0);

    QTest::keyClick(list(), Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(list()->viewport()->rect().contains(list()->visualRect(list()->model()->index(199, 0))));
    QTest::keyClick(list(), Qt::Key_PageUp);
    QCOMPARE(list()->currentIndex().row(), 199 - (shown - 1));
    QCOMPARE(pane()->text(), QString::fromStdString(contactDetails(std::to_string(199 - (shown - 1)), "")));

    clickRow(list(), 120);
    QCOMPARE(list()->selectionModel()->selectedIndexes().value(0).row(), 120);
    QCOMPARE(pane()->text(), QStringLiteral("Phone Number: 120\r\n"));
}

void Form1Test::thePaneScrollsAndWrapsWhatDoesNotFit_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("scrolls");

    QString lines;
    for (int i = 1; i <= 60; ++i)
        lines += QStringLiteral("line %1\r\n").arg(i);
    QTest::newRow("a short note") << "call after six" << false;
    QTest::newRow("more lines than fit") << lines << true;
    QTest::newRow("a word wider than the pane") << QString(120, QLatin1Char('W')) << false;
    QTest::newRow("a word longer than the pane holds") << QString(3000, QLatin1Char('W')) << true;
}

void Form1Test::thePaneScrollsAndWrapsWhatDoesNotFit()
{
    QFETCH(QString, note);
    QFETCH(bool, scrolls);
    open({{"Ann", "1", note.toStdString()}});
    clickRow(list(), 0);
    (void)form->grab();

    QTRY_COMPARE(pane()->verticalScrollBar()->isVisible(), scrolls);
    QCOMPARE(pane()->horizontalScrollBar()->maximum(), 0);
    // Scrolled to the end, the pane's last line is the note's.
    pane()->verticalScrollBar()->setValue(pane()->verticalScrollBar()->maximum());
    const QTextBlock last = pane()->document()->lastBlock();
    const QTextLayout *layout = last.layout();
    QVERIFY(layout && layout->lineCount() > 0);
    for (int i = 0; i < layout->lineCount(); ++i)
        QVERIFY(layout->lineAt(i).naturalTextWidth() <= pane()->viewport()->width());
    QCOMPARE(pane()->toPlainText().right(10), QString(note).remove(QLatin1Char('\r')).right(10));
}

void Form1Test::aHugeNoteIsShownAPartAtATimeAndWhole()
{
    std::string note;
    for (int i = 0; note.size() < 2'000'000; ++i)
        note += "line " + std::to_string(i) + " of a note another program stored\r\n";
    open({{"Ann", "1", note}});
    clickRow(list(), 0);
    const QString whole = QString::fromStdString(contactDetails("1", note));
    QCOMPARE(pane()->text(), whole);
    QVERIFY(pane()->shownText().size() < whole.size() / 10);

    // Scrolling to the end of what is shown brings the next part, until all is.
    QScrollBar *bar = pane()->verticalScrollBar();
    for (int i = 0; i < 1000 && pane()->shownText() != whole; ++i) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    QCOMPARE(pane()->shownText(), whole);
    QCOMPARE(pane()->toPlainText(), QString(whole).remove(QLatin1Char('\r')));
}

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
