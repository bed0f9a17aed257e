// SPDX-License-Identifier: GPL-3.0-or-later
#include "XScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>


namespace {

// A property of window as a list of 32-bit items (longs in Xlib).
std::vector<unsigned long> property(Display *display, ::Window window, const char *name, Atom type)
{
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char *data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 16, False, type, &actual,
                           &format, &count, &left, &data)
            == Success
        && data && format == 32) {
        const auto *values = reinterpret_cast<const unsigned long *>(data);
        items.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

} // namespace

XScreen::XScreen() : m_display(XOpenDisplay(nullptr))
{
    // The program's windows come and go while they are looked at: a window
    // gone by the time it is asked about is no error of the benchmark's.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
}

XScreen::~XScreen()
{
    if (m_display)
        XCloseDisplay(m_display);
}

std::vector<XScreen::Rect> XScreen::windows(std::int64_t pid, const std::string &title)
{
    std::vector<Rect> found;
    const ::Window root = DefaultRootWindow(m_display);
    for (const unsigned long window : property(m_display, root, "_NET_CLIENT_LIST", XA_WINDOW)) {
        const std::vector<unsigned long> owner = property(m_display, window, "_NET_WM_PID", XA_CARDINAL);
        XWindowAttributes attributes{};
        if (owner.empty() || std::int64_t(owner[0]) != pid || !XGetWindowAttributes(m_display, window, &attributes)
            || attributes.map_state != IsViewable)
            continue;
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates(m_display, window, root, 0, 0, &x, &y, &child);
        const Rect rect{x, y, attributes.width, attributes.height};
        char *name = nullptr;
        const bool titled = XFetchName(m_display, window, &name) && name && title == name;
        if (name)
            XFree(name);
        found.insert(titled ? found.begin() : found.end(), rect);
    }
    return found;
}

std::vector<std::uint32_t> XScreen::pixels(const Rect &rect)
{
    std::vector<std::uint32_t> colours;
    XImage *image = XGetImage(m_display, DefaultRootWindow(m_display), rect.x, rect.y, unsigned(rect.width),
                              unsigned(rect.height), AllPlanes, ZPixmap);
    if (!image)
        return colours;
    colours.reserve(std::size_t(rect.width) * std::size_t(rect.height));
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x)
            colours.push_back(std::uint32_t(XGetPixel(image, x, y) & 0xFFFFFF));
    }
    XDestroyImage(image);
    return colours;
}

void XScreen::key(const char *name, bool control)
{
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(name));
    const KeyCode ctrl = XKeysymToKeycode(m_display, XK_Control_L);
    if (control)
        XTestFakeKeyEvent(m_display, ctrl, True, 0);
    XTestFakeKeyEvent(m_display, code, True, 0);
    XTestFakeKeyEvent(m_display, code, False, 0);
    if (control)
        XTestFakeKeyEvent(m_display, ctrl, False, 0);
    XFlush(m_display);
}

void XScreen::click(int x, int y)
{
    XTestFakeMotionEvent(m_display, -1, x, y, 0);
    XTestFakeButtonEvent(m_display, 1, True, 0);
    XTestFakeButtonEvent(m_display, 1, False, 0);
    XFlush(m_display);
}
