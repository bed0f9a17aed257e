// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>

#include <filesystem>
#include <string>
#include <vector>

// The phone book driver (PhoneBookDriver.cpp) running as a child process: a
// further instance of the program working on a file. Not copied, as its
// QProcess is not.
class DriverProcess
{
public:
    explicit DriverProcess(const std::filesystem::path &phoneBook);
    ~DriverProcess();

    void send(const std::string &commands);
    // The next answer; "(no answer)" when none came within 20 s (a wait for a
    // lock gives up after 5), "(ended)" when the driver is gone.
    std::string answer();
    // One command and its answer.
    std::string ask(const std::string &command);

    // Kills the driver with SIGKILL and returns every answer it gave before.
    std::vector<std::string> kill();

    // A command line from fields, separated by tabs.
    static std::string command(const std::vector<std::string> &fields);

private:
    QProcess m_process;
};
