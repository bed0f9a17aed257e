// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Files.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

// A file open for reading and locked, for as long as this lives, against a
// second copy of the program taking the same lock. The lock keeps no one
// from reading the file.
class LockedFile
{
public:
    LockedFile() = default;
    LockedFile(LockedFile &&other) noexcept : m_handle(std::exchange(other.m_handle, -1)) { }
    LockedFile &operator=(LockedFile &&other) noexcept
    {
        if (this != &other) {
            close();
            m_handle = std::exchange(other.m_handle, -1);
        }
        return *this;
    }
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;
    ~LockedFile() { close(); }

    // Opens path and takes its lock without waiting for it: the error is
    // resource_unavailable_try_again when another holds it.
    std::error_code open(const std::filesystem::path &path);
    // The identity of the open file.
    std::error_code identify(FileIdentity &identity) const;
    // Gives up the lock and closes the file: Windows cannot rename a file over
    // one that is open.
    void close();

private:
    std::intptr_t m_handle = -1;
};

} // namespace platform
