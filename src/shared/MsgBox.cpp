// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/MsgBox.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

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
    if (const std::function<void(QMessageBox &)> answer = testAnswer())
        QTimer::singleShot(0, &box, [&box, answer] { answer(box); });
    box.exec();
    // Without a window manager nothing hands the focus back.
    if (owner && owner->isVisible())
        owner->activateWindow();
}

void setMsgBoxAnswer(std::function<void(QMessageBox &)> answer)
{
    testAnswer() = std::move(answer);
}
