// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;
class QWindow;

// Tells when a window becomes the active window coming from another window of
// this program: the first time it is activated, and each time the focus moves
// to it straight from another of the program's windows. Coming back from
// another application does not count, and neither do message boxes, where the
// focus goes while one is open, and the drop-downs of menus: a modal box or an
// open menu is a passing interruption of the window that showed it.
class ActivationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ActivationWatcher(QWidget *window);

signals:
    void activated();

private:
    void focusWindowChanged(QWindow *focus);

    QWidget *m_window;
    bool m_activatedOnce = false;
    bool m_cameFromOwnWindow = false;
};
