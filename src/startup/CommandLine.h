// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program takes no arguments but --help and --version. Given any argument
// at all, this answers it, or refuses it, without opening a window or a file,
// and returns the exit status: 0 for an answer, 2 for a refusal.
int answerCommandLine(int argc, char *argv[]);
