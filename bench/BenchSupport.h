// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// What the benchmark programs share.

// Peak memory (VmHWM) of this process, in bytes; -1 where the system does
// not tell it.
inline long peakMemory()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6) * 1024;
    }
    return -1;
}

// The book sizes to measure: those of an argument --sizes=0,1000,..., which is
// taken out of the arguments, or else sizes.
inline std::vector<int> takeSizes(int &argc, char *argv[], std::vector<int> sizes)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--sizes=", 0) != 0)
            continue;
        sizes.clear();
        for (std::size_t at = 8; at < argument.size();) {
            const std::size_t comma = std::min(argument.find(',', at), argument.size());
            sizes.push_back(std::stoi(argument.substr(at, comma - at)));
            at = comma + 1;
        }
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
        break;
    }
    return sizes;
}
