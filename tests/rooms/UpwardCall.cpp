// SPDX-License-Identifier: GPL-3.0-or-later
// The store calling the program's start, declared by hand: this compiles,
// and the link check must find it.
int orlavinMain(int argc, char *argv[]);

int startAgain()
{
    return orlavinMain(0, nullptr);
}
