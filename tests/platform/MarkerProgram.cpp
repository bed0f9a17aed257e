// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for a system information tool in tests: writes the arguments it
// was started with, one a line, to the file that ORLAVIN_MARKER names. The
// file appears whole, so a test can wait for it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char **argv)
{
    const char *marker = std::getenv("ORLAVIN_MARKER");
    if (!marker)
        return 1;
    const std::string part = std::string(marker) + ".part";
    {
        std::ofstream out(part, std::ios::binary);
        for (int i = 0; i < argc; ++i)
            out << argv[i] << '\n';
    }
    return std::rename(part.c_str(), marker) == 0 ? 0 : 1;
}
