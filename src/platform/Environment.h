// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Whether the environment names a graphical display for the windows to open
// on: X11 and Wayland desktops say where theirs is (DISPLAY, WAYLAND_DISPLAY),
// or Qt is told another way to show windows (QT_QPA_PLATFORM). Windows always
// has its desktop.
bool displayNamed();

// Removes a variable from the environment of this program.
void unsetEnvironmentVariable(const char *name);

} // namespace platform
