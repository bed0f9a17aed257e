// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The X server the real-screen benchmark runs on, as a user sees it: keys
// and clicks go in through the XTest extension, as from a keyboard and a
// mouse, and what the screen shows is read back from the server's frame.
// Kept apart from Qt, whose names the X headers would clash with.
class XScreen
{
public:
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
        bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    };

    XScreen();
    ~XScreen();
    XScreen(const XScreen &) = delete;
    XScreen &operator=(const XScreen &) = delete;

    bool isOpen() const { return m_display != nullptr; }

    // The client areas, on the screen, of the mapped windows of process pid
    // that the window manager lists; the one titled title first, if any.
    std::vector<Rect> windows(std::int64_t pid, const std::string &title);
    // The colours (0xRRGGBB) of a part of the screen, row by row.
    std::vector<std::uint32_t> pixels(const Rect &rect);

    // Presses and releases the key of an X key name ("Return", "d", "End"),
    // with Control held down if asked.
    void key(const char *name, bool control = false);
    void click(int x, int y);

private:
    struct _XDisplay *m_display;
};
