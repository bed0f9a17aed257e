// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The whole program, for the tests of its start.

#include "shared/MsgBox.h"
#include "startup/Startup.h"

#include <QMessageBox>
#include <QPushButton>

#include <functional>

// Every message box the program shows is passed to note, then answered with OK.
inline void answerMessageBoxes(const std::function<void(const QMessageBox &)> &note)
{
    setMsgBoxAnswer([note](QMessageBox &box) {
        note(box);
        box.button(QMessageBox::Ok)->click();
    });
}

// Runs the program as a user starts it: no arguments, in the current folder.
inline int runOrlavin()
{
    char name[] = "orlavin";
    char *argv[] = {name, nullptr};
    return orlavinMain(1, argv);
}
