// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program: opens the phone book in the current directory and shows the
// splash window over the main window. Given arguments, it only answers them;
// without a display to show windows on, it says so and ends.
int orlavinMain(int argc, char *argv[]);
