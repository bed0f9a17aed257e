// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

// The application title every message box carries.
inline constexpr const char *AppTitle = "Orlavin";

// Shows text in a modal box with a single OK button, no icon and the
// application title as caption. When it closes, the window that showed it is
// active again.
void MsgBox(QWidget *parent, const QString &text);
