// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/Look.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QColor colour(std::uint32_t value)
{
    if (value & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (value & 0xFF) {
        case 7: // menu text
            return palette.color(QPalette::WindowText);
        case 10: // active window border
            return palette.color(QPalette::Button);
        default:
            return palette.color(QPalette::Window);
        }
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QFont sansFont(double pointSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The native window, once made, knows the frame the system will draw.
    window->winId();
    const QMargins frame = window->windowHandle()->frameMargins();
    const QRect whole = window->rect().marginsAdded(frame);
    // move() places the frame's corner.
    window->move(screen->availableGeometry().center() - whole.center() + whole.topLeft());
}
