#include "main_window/Form1.h"

#include "TestSupport.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>
#include <optional>

// Under a real X server with a window manager: what the main window looks
// like on screen, and how activation behaves when the window manager, not
// the program, moves the focus.
class RealXTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theMainWindowShowsItsColoursAtItsSize();
    void theWindowManagerReturningFromTheDialogRebuildsTheList();
    void comingBackFromAnotherProgramDoesNotRebuild();

private:
    QImage screenshot(QWidget *widget) const;
    int entries() const { return form->findChild<QListView *>("LstName")->model()->rowCount(); }
    void addContact() const
    {
        SQLite::Database(dir->file("Phone.mdb").string(), SQLite::OPEN_READWRITE)
            .exec("INSERT INTO TelInfo VALUES ('Late', '', '')");
    }

    std::optional<ScratchDir> dir;
    std::unique_ptr<Form1> form;
};

void RealXTest::init()
{
    dir.emplace();
    makePhoneBook(dir->file("Phone.mdb"), {{"Ann", "1", ""}, {"Bob", "2", ""}});
    form = std::make_unique<Form1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(activate(form.get()));
}

void RealXTest::cleanup()
{
    form.reset();
    dir.reset();
}

QImage RealXTest::screenshot(QWidget *widget) const
{
    QTest::qWait(200); // let the window manager and the server settle the frame
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
        .toImage();
}

void RealXTest::theMainWindowShowsItsColoursAtItsSize()
{
    QCOMPARE(form->centralWidget()->size(), QSize(363, 308));
    QCOMPARE(form->frameGeometry().size().width() > 363, true);

    const QColor paleYellow(0xFF, 0xFF, 0xC0);
    for (const char *name : {"Label1", "Label2", "LstName", "LstNumber"}) {
        auto *widget = form->findChild<QWidget *>(name);
        const QImage shot = screenshot(widget);
        // Well inside the frame and past any text: the bottom right corner.
        QCOMPARE(QColor(shot.pixel(shot.width() - 5, shot.height() - 4)), paleYellow);
    }

    for (const char *name : {"Label1", "Label2"}) {
        auto *label = form->findChild<QLabel *>(name);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(), name);
        const QImage shot = screenshot(label);
        bool darkRedText = false;
        for (int y = 0; y < shot.height() && !darkRedText; ++y) {
            for (int x = 0; x < shot.width() && !darkRedText; ++x) {
                const QColor c = shot.pixel(x, y);
                darkRedText = c.red() > 150 && c.green() < 60 && c.blue() < 60;
            }
        }
        QVERIFY2(darkRedText, name);
    }
}

void RealXTest::theWindowManagerReturningFromTheDialogRebuildsTheList()
{
    form->findChild<QAction *>("mnuFile0")->trigger();
    auto *dialog = form->findChild<QWidget *>("Form2");
    QVERIFY(dialog && waitForFocus(dialog));
    addContact();
    // Clicking the main window: the window manager hands it the focus.
    const QPoint list = form->findChild<QListView *>("LstName")->mapToGlobal(QPoint(20, 200));
    QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(list.x()), QString::number(list.y()),
                                  "click", "1"});
    QVERIFY(waitForFocus(form.get()));
    QTRY_COMPARE(entries(), 3);
}

void RealXTest::comingBackFromAnotherProgramDoesNotRebuild()
{
    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), {"--other-program"});
    QVERIFY(other.waitForReadyRead(10000));
    const QString otherWindow = QString::fromLatin1(other.readLine().trimmed());
    QCOMPARE(QProcess::execute("xdotool", {"windowactivate", "--sync", otherWindow}), 0);
    QTRY_VERIFY(!QGuiApplication::focusWindow());

    addContact();
    QCOMPARE(QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(form->winId())}), 0);
    QVERIFY(waitForFocus(form.get()));
    QTest::qWait(200);
    QCOMPARE(entries(), 2);
    other.kill();
    other.waitForFinished();
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (app.arguments().contains(QLatin1String("--other-program"))) {
        // Stands in for another application: a window that prints its id.
        QWidget window;
        window.setWindowTitle(QStringLiteral("Another program"));
        window.resize(200, 100);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        printf("%llu\n", static_cast<unsigned long long>(window.winId()));
        fflush(stdout);
        return QApplication::exec();
    }
    RealXTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RealXTest.moc"
