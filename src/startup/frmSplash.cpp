// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/frmSplash.h"

#include "shared/Look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

frmSplash::frmSplash(QWidget *mainWindow)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsSize(6390, 3240));
    // What the picture says, for screen readers: the splash has the focus.
    setAccessibleName(QStringLiteral("Orlavin: press a key or click to begin"));

    // The picture is a little wider than the window, so its right edge is cut.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(0, 0, 6480, 3240));
    Image1->setPixmap(picture(QStringLiteral(":/orlavin/splash.jpg"), this));
    Image1->setScaledContents(true);
    Image1->installEventFilter(this);

    centreOnScreen(this);
}

void frmSplash::Load()
{
    m_mainWindow->show();
    show();
    raise();
    activateWindow();
}

void frmSplash::keyPressEvent(QKeyEvent *event)
{
    // Delete types no character, though X11 hands it over with the DEL
    // control code as its text.
    if (event->text().isEmpty() || event->key() == Qt::Key_Delete) {
        QWidget::keyPressEvent(event);
        return;
    }
    Unload();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Unload();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmSplash::Unload()
{
    close();
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}
