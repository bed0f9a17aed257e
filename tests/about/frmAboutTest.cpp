#include "TestSupport.h"

#include "about/SysInfo.h"
#include "about/frmAbout.h"
#include "main_window/Form1.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include <memory>

class AboutBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aboutShowsOneBoxAndBringsItForward();
    void everyWayOfClosingUnloadsItAndTheListIsRebuilt_data();
    void everyWayOfClosingUnloadsItAndTheListIsRebuilt();
    void systemInfoWithoutAToolTellsSoAndStaysOpen();
    void everyTextKeepsInsideItsBoxAndThePictureShows();

private:
    frmAbout *openAbout();
    int listedNames() const;

    std::unique_ptr<ScratchDir> m_dir;
    std::unique_ptr<Form1> m_main;
};

void AboutBoxTest::init()
{
    m_dir = std::make_unique<ScratchDir>();
    makePhoneBook(m_dir->file("Phone.mdb"), {{"Ada", "1", ""}, {"Bert", "2", ""}});
    m_main = std::make_unique<Form1>(m_dir->file("Phone.mdb"));
    m_main->show();
    QVERIFY(activate(m_main.get()));
}

void AboutBoxTest::cleanup()
{
    m_main.reset();
    m_dir.reset();
}

frmAbout *AboutBoxTest::openAbout()
{
    m_main->findChild<QAction *>(QStringLiteral("mnuAbout"))->trigger();
    auto *box = m_main->findChild<frmAbout *>(QStringLiteral("frmAbout"));
    return box && waitForFocus(box) ? box : nullptr;
}

int AboutBoxTest::listedNames() const
{
    return listEntries(m_main->findChild<QListView *>(QStringLiteral("LstName"))).size();
}

void AboutBoxTest::aboutShowsOneBoxAndBringsItForward()
{
    frmAbout *box = openAbout();
    QVERIFY(box);
    QVERIFY(!box->isModal());

    QVERIFY(activate(m_main.get()));
    QCOMPARE(openAbout(), box);
    QCOMPARE(m_main->findChildren<frmAbout *>().size(), 1);
}

void AboutBoxTest::everyWayOfClosingUnloadsItAndTheListIsRebuilt_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("OK") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("close box") << -1;
}

void AboutBoxTest::everyWayOfClosingUnloadsItAndTheListIsRebuilt()
{
    QFETCH(int, key);
    QPointer<frmAbout> box = openAbout();
    QVERIFY(box);
    SQLite::Database(m_dir->file("Phone.mdb").string(), SQLite::OPEN_READWRITE)
        .exec("INSERT INTO TelInfo VALUES ('Cleo', '3', '')");
    QCOMPARE(listedNames(), 2);

    if (key == 0)
        box->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    else if (key == -1)
        box->close();
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

    QTRY_VERIFY(!box);
    QVERIFY(waitForFocus(m_main.get()));
    QCOMPARE(listedNames(), 3);
}

void AboutBoxTest::systemInfoWithoutAToolTellsSoAndStaysOpen()
{
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir noTools;
    qputenv("PATH", noTools.path().toLocal8Bit());
    frmAbout *box = openAbout();
    QVERIFY(box);
    const QStringList messages =
        answerMessages([box] { box->findChild<QPushButton *>(QStringLiteral("cmdSysInfo"))->click(); });
    qputenv("PATH", path);

    QCOMPARE(messages, QStringList{QString::fromLatin1(SysInfoUnavailable)});
    QVERIFY(box->isVisible());
    QVERIFY(waitForFocus(box));
}

void AboutBoxTest::everyTextKeepsInsideItsBoxAndThePictureShows()
{
    frmAbout *box = openAbout();
    QVERIFY(box);
    const auto *picture = box->findChild<QLabel *>(QStringLiteral("picIcon"));
    QVERIFY(!picture->pixmap().isNull());
    QCOMPARE(picture->size(), picture->pixmap().size());
    if (underWine())
        QSKIP("The boxes are sized for Windows' 8-point MS Sans Serif (13-pixel lines); Wine's MS Sans Serif "
              "has no size below its 10-point one (16-pixel lines), so under Wine the texts are a quarter larger");
    for (QLabel *label : box->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || label->objectName() == QLatin1String("Label1"))
            continue;
        const QRect room = label->contentsRect();
        const QFontMetrics metrics(label->font());
        if (label->wordWrap()) {
            QVERIFY2(label->heightForWidth(room.width()) <= room.height(), qPrintable(label->objectName()));
        } else {
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= room.width(), qPrintable(label->objectName()));
            QVERIFY2(metrics.tightBoundingRect(label->text()).height() <= room.height(),
                     qPrintable(label->objectName()));
        }
    }
    for (QPushButton *button : box->findChildren<QPushButton *>())
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->objectName()));
}

QTEST_MAIN(AboutBoxTest)
#include "frmAboutTest.moc"
