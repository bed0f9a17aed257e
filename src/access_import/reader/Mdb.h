// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Access library's header. Built with GLib, the library wants glib.h
// included first in C++; the Windows build carries its own stand-in for GLib,
// which the header includes itself.
#if !__has_include(<mdbfakeglib.h>)
#include <glib.h>
#endif
#include <mdbtools.h>
