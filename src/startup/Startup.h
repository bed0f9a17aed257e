#pragma once

// The program: opens the phone book in the current directory and shows the
// splash window over the main window.
int orlavinMain(int argc, char *argv[]);
