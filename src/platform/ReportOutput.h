// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// For a helper program (ChildProcess.h): takes its standard output, where its
// report goes, for the writer it returns, and points the C library's standard
// output, which libraries write their notes to, at the null device.
class ReportOutput
{
public:
    static ReportOutput take();
    // False when the program that reads the report is gone.
    bool write(const char *data, std::size_t size);

private:
    explicit ReportOutput(std::intptr_t handle) : m_handle(handle) { }
    std::intptr_t m_handle;
};

} // namespace platform
