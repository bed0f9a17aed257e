// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The whole program, for the tests of its start.

#include "shared/MsgBox.h"
#include "startup/Startup.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

// Every message box the program shows is passed to note, then answered with OK.
inline void answerMessageBoxes(const std::function<void(const QMessageBox &)> &note)
{
    setMsgBoxAnswer([note](QMessageBox &box) {
        note(box);
        box.button(QMessageBox::Ok)->click();
    });
}

// Runs the program as a user starts it, in the current folder: with no
// arguments, or with those given. The list the test notes what the program
// shows in starts empty.
inline int runOrlavin(QStringList &noted, std::vector<std::string> arguments = {})
{
    noted.clear();
    arguments.insert(arguments.begin(), "orlavin");
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return orlavinMain(int(arguments.size()), argv.data());
}
