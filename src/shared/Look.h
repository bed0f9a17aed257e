// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>

#include <cstdint>

class QWidget;

// Window layouts are drawn up in twips: 1440 to the inch, 15 to a pixel at
// 96 DPI. Qt scales the resulting logical pixels on high-DPI screens.
constexpr int twips(int value)
{
    return (value + 7) / 15;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

inline QSize twipsSize(int width, int height)
{
    return QSize(twips(width), twips(height));
}

// Colours are 0x00BBGGRR; with the top bit set the low byte names a system
// colour by its index, taken from the application palette.
QColor colour(std::uint32_t value);

// The dialog font at a point size: the classic sans serif where installed,
// else a face of about its width so that captions keep inside their boxes.
QFont sansFont(double pointSize, bool bold = false);

// Places a top-level window in the middle of the screen, its frame included
// where the window system tells it before the window is shown (Windows does,
// X11 only once a window manager has framed it).
void centreOnScreen(QWidget *window);
