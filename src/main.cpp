// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/Startup.h"

// Passes the arguments to orlavinMain and exits with its result.
int main(int argc, char *argv[])
{
    return orlavinMain(argc, argv);
}
