// SPDX-License-Identifier: GPL-3.0-or-later
#include "OtherProgram.h"

#include <QThread>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

// Runs the test binary a second time with a marker argument and talks to it through its pipes. The
// child prints its window id as one line once its window is exposed, and ends when its input is
// closed. So windowId() is empty until start() has succeeded, and close() works by shutting the
// child's input.
const QString StandInArgument = QStringLiteral("--other-program");

} // namespace

OtherProgram::~OtherProgram()
{
    // Ends a child that close() was never called for, or that outlasted its wait.
    m_process.kill();
    m_process.waitForFinished();
}

bool OtherProgram::start()
{
    m_process.start(QCoreApplication::applicationFilePath(), {StandInArgument});
    if (!m_process.waitForReadyRead(20000))
        return false;
    m_windowId = QString::fromLatin1(m_process.readLine().trimmed());
    return true;
}

bool OtherProgram::close()
{
    m_process.closeWriteChannel();
    return m_process.waitForFinished(10000);
}

bool OtherProgram::standsIn()
{
    return QCoreApplication::arguments().contains(StandInArgument);
}

int OtherProgram::runStandIn()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Another program"));
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::printf("%llu\n", static_cast<unsigned long long>(window.winId()));
    // Output to a pipe is buffered in full: without the flush the id would stay in the child and
    // start() would time out.
    std::fflush(stdout);
    // The input is read on a thread of its own, so that the window goes on
    // answering the window system until it ends.
    const std::unique_ptr<QThread> input(QThread::create([] {
        while (std::getchar() != EOF) { }
    }));
    // With qApp as context the quit is queued to the main thread, so it still takes effect when
    // the input ends before exec() runs.
    QObject::connect(input.get(), &QThread::finished, qApp, &QCoreApplication::quit);
    input->start();
    const int status = QApplication::exec();
    input->wait();
    return status;
}
