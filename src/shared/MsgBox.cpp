// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/MsgBox.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

namespace {

std::function<void(QMessageBox &)> &testAnswer()
{
    static std::function<void(QMessageBox &)> answer;
    return answer;
}

} // namespace

void MsgBox(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(AppTitle), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    QPointer<QWidget> owner = parent ? parent->window() : nullptr;
    if (const std::function<void(QMessageBox &)> answer = testAnswer()) {
        // As a user answers: once the box is the active window. A box closed
        // sooner can be gone before the window system has activated it, and
        // the activations it then hands out late move the focus through the
        // program's other windows.
        QObject::connect(
            qGuiApp, &QGuiApplication::focusWindowChanged, &box,
            [&box, answer] {
                if (QGuiApplication::focusWindow() == box.windowHandle())
                    answer(box);
            },
            Qt::QueuedConnection);
    }
    box.exec();
    // Without a window manager nothing hands the focus back.
    if (owner && owner->isVisible())
        owner->activateWindow();
}

void setMsgBoxAnswer(std::function<void(QMessageBox &)> answer)
{
    testAnswer() = std::move(answer);
}
