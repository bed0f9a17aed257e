// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Finding and starting another program, which runs on its own. Paths are UTF-8.
namespace platform {

// The file of the program named name (on Windows without its ".exe"), found
// in the absolute folders of PATH; empty text when there is none. A folder
// given relative to the current one is passed over: the current folder holds
// the user's phone book, and no program of theirs.
std::string findProgram(const std::string &name);

// Starts exactly the program file at path, with no arguments, in a normal
// window. False when it could not be started.
bool startProgram(const std::string &path);

// Starts a command line: a program, found the system's usual way (on POSIX
// systems as findProgram finds it), and its arguments. False when it could
// not be started.
bool startCommandLine(const std::string &commandLine);

// Whether path names a normal file: one that exists and is not a folder,
// hidden or a system file.
bool isNormalFile(const std::string &path);

// Whether path names a file of any kind, not a folder.
bool isFile(const std::string &path);

} // namespace platform
