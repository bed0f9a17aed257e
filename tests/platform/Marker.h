// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// The lines the marker program wrote to marker, waiting for it to have run;
// empty when it did not run within a few seconds.
inline std::vector<std::string> waitForMarker(const std::filesystem::path &marker)
{
    using namespace std::chrono_literals;
    for (auto waited = 0ms; waited < 20s && !std::filesystem::exists(marker); waited += 20ms)
        std::this_thread::sleep_for(20ms);
    std::vector<std::string> lines;
    std::ifstream in(marker);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
