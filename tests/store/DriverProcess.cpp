// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriverProcess.h"

DriverProcess::DriverProcess(const std::filesystem::path &phoneBook)
{
    // What the driver says on its standard error (a sanitizer's report, say)
    // goes to the test's.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Qt starts it with vfork semantics: start() returns once the driver's
    // program runs, so that a kill timed from here falls in the driver's work.
    m_process.start(QStringLiteral(ORLAVIN_DRIVER), {QString::fromStdString(phoneBook.string())});
}

DriverProcess::~DriverProcess()
{
    m_process.kill();
    m_process.waitForFinished(-1);
}

void DriverProcess::send(const std::string &commands)
{
    // All of it in the pipe before this returns, as a write to the driver's
    // standard input would be: a kill timed from here finds it there. Qt
    // ignores SIGPIPE, so a driver that died does not take the test down.
    m_process.write(commands.data(), qint64(commands.size()));
    while (m_process.bytesToWrite() > 0 && m_process.waitForBytesWritten(-1)) { }
}

std::string DriverProcess::answer()
{
    for (;;) {
        if (m_process.canReadLine())
            return m_process.readLine().chopped(1).toStdString();
        if (m_process.state() == QProcess::NotRunning)
            return "(ended)";
        // False too when the driver ended; the loop then takes what it wrote.
        if (!m_process.waitForReadyRead(20000) && m_process.state() != QProcess::NotRunning)
            return "(no answer)";
    }
}

std::string DriverProcess::ask(const std::string &command)
{
    send(command + "\n");
    return answer();
}

std::vector<std::string> DriverProcess::kill()
{
    // QProcess::kill sends SIGKILL; terminate() would send SIGTERM.
    m_process.kill();
    m_process.waitForFinished(-1);
    std::vector<std::string> answers;
    while (m_process.canReadLine())
        answers.push_back(m_process.readLine().chopped(1).toStdString());
    return answers;
}

std::string DriverProcess::command(const std::vector<std::string> &fields)
{
    std::string line;
    for (const std::string &field : fields)
        line += (line.empty() ? "" : "\t") + field;
    return line;
}
