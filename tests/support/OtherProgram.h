// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QProcess>
#include <QString>
#include <QTest>

// Another program with a window of its own, for the tests of activation
// coming from outside the program: the test program itself, started again as
// a stand-in. Such a test's main() is testsOrOtherProgram.
class OtherProgram
{
public:
    ~OtherProgram();

    // Starts the stand-in and waits until its window, which asks to become
    // active, is on screen; false when it did not come up within 20 s.
    bool start();
    // Its window, as the window system names it.
    const QString &windowId() const { return m_windowId; }
    // Closes its window; false when it did not end within 10 s.
    bool close();

    // The stand-in's side: whether this run of the test program is one, and
    // its main().
    static bool standsIn();
    static int runStandIn();

private:
    QProcess m_process;
    QString m_windowId;
};

// main() of a test of activation from another program: the stand-in when
// started as one, the tests of Test otherwise.
template <class Test>
int testsOrOtherProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (OtherProgram::standsIn())
        return OtherProgram::runStandIn();
    Test test;
    return QTest::qExec(&test, argc, argv);
}
