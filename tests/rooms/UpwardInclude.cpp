// SPDX-License-Identifier: GPL-3.0-or-later
// The store including a window's header: this must not compile.
#include "main_window/Form1.h"
