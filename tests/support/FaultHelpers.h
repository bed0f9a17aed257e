// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Runs work in a child process as the user "nobody", for whom permission bits
// count, and returns its result; when this process is not root, runs it here.
// Returns nothing, and says why in skipReason, when the child cannot change
// its user.
std::optional<std::string> asUnprivileged(const std::function<std::string()> &work, std::string &skipReason);

// A child process that takes something, a lock on a file say, and holds it
// until this is destroyed. take() runs in the child and calls hold() once it
// has what it holds; the constructor returns then. Throws when the child could
// not be started or take() failed.
class HoldingProcess
{
public:
    explicit HoldingProcess(const std::function<void(const std::function<void()> &hold)> &take);
    ~HoldingProcess();
    HoldingProcess(const HoldingProcess &) = delete;
    HoldingProcess &operator=(const HoldingProcess &) = delete;

private:
    int m_child = -1;
    int m_release = -1; // closed, the child lets go and ends
};

// Makes a named pipe (FIFO) at path; throws when it cannot.
void makeNamedPipe(const std::filesystem::path &path);

// A tmpfs of a few pages mounted over a new folder in a mount namespace of
// this thread's own, so that no one else sees it and it goes with the process.
class SmallDisk
{
public:
    SmallDisk(const std::filesystem::path &folder, std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Empty when mounted; otherwise why not.
    const std::string &skipReason() const { return m_skipReason; }
    // Remounts read-only; false, with errno set, when the kernel refuses.
    bool makeReadOnly();
    // Fills what room is left with a file "filler" and returns its path.
    std::filesystem::path fill();

private:
    std::filesystem::path m_folder;
    std::string m_skipReason;
};

// Sets the immutable attribute of a file or folder, which stops writes even by
// root and through files already open, and clears it on destruction.
class Immutable
{
public:
    explicit Immutable(const std::filesystem::path &path);
    ~Immutable();
    Immutable(const Immutable &) = delete;
    Immutable &operator=(const Immutable &) = delete;

    const std::string &skipReason() const { return m_skipReason; }
    void clear();

private:
    std::filesystem::path m_path;
    bool m_set = false;
    std::string m_skipReason;
};
