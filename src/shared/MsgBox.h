// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QMessageBox;
class QString;
class QWidget;

// The application title every message box carries.
inline constexpr const char *AppTitle = "Orlavin";

// Shows text in a modal box with a single OK button, no icon and the
// application title as caption. When it closes, the window that showed it is
// active again.
void MsgBox(QWidget *parent, const QString &text);

// For tests, which stand in for the user: answer is called with each box as
// soon as it is the active window, and closes it. An empty function leaves the
// boxes to the user again.
void setMsgBoxAnswer(std::function<void(QMessageBox &)> answer);
