// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/ActivationWatcher.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

ActivationWatcher::ActivationWatcher(QWidget *window) : QObject(window), m_window(window)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ActivationWatcher::focusWindowChanged);
}

void ActivationWatcher::focusWindowChanged(QWindow *focus)
{
    // While a modal box is open every other window is blocked, and a focus
    // one of them gets is the window system's doing: Wine hands it through
    // the program's windows as the box opens.
    if (QGuiApplication::modalWindow() || (focus && focus->type() == Qt::Popup))
        return;
    const bool mine = focus && focus == m_window->windowHandle();
    // A window that another application took the focus from reports no focus
    // window at all, so a null focus breaks the chain of own windows.
    const bool fire = mine && (!m_activatedOnce || m_cameFromOwnWindow);
    m_cameFromOwnWindow = focus && !mine;
    if (fire) {
        m_activatedOnce = true;
        emit activated();
    }
}
