// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's arguments: --help and --version, and --export or --import
// with a file. Given any argument at all, this answers it, or refuses it,
// without opening a window, and returns the exit status: 0 for an answer, 2
// for a refusal. --help and --version open no file; --export and --import
// work with the phone book of the current folder and end with their own
// status (0 done; 1 failed, or nothing imported; 3 contacts skipped).
int answerCommandLine(int argc, char *argv[]);
