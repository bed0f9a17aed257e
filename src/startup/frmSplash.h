// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;

// The splash window: shown over the main window at start, until a key that
// types a character is pressed or the picture is clicked. There is no timer.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *mainWindow);

    // Shows the main window, then the splash above it.
    void Load();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Unload();

    QWidget *m_mainWindow;
    QLabel *Image1;
};
