// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/MsgBox.h"

#include <QMessageBox>
#include <QPointer>

void MsgBox(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(AppTitle), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    QPointer<QWidget> owner = parent ? parent->window() : nullptr;
    box.exec();
    // Without a window manager nothing hands the focus back.
    if (owner && owner->isVisible())
        owner->activateWindow();
}
