// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultHelpers.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <type_traits>

namespace fs = std::filesystem;

namespace {

// Sets up conditions on Linux under which file work fails, and takes them down again. Forked
// children do what the test process must not do itself: one gives up root for good, another holds
// something until its parent lets go, and pipes carry results and signals between them. The small
// disk and the immutable file belong to objects whose destructors undo them. Where the system
// refuses a disk, an attribute or a change of user, a skip reason built from errno is kept, so
// errno must be read before another call can change it.
std::string errorText(const char *doing)
{
    return std::string(doing) + ": " + std::strerror(errno);
}

} // namespace

// Returns what work returned, or nothing with skipReason set. A caller other than root runs work
// in place; root passes permission checks, so for root it runs in a child that becomes "nobody".
std::optional<std::string> asUnprivileged(const std::function<std::string()> &work, std::string &skipReason)
{
    if (geteuid() != 0)
        return work();
    const passwd *nobody = getpwnam("nobody");
    if (!nobody) {
        skipReason = "there is no user \"nobody\" to check permissions with";
        return std::nullopt;
    }
    int channel[2];
    if (pipe(channel) != 0) {
        skipReason = errorText("pipe");
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        skipReason = errorText("fork");
        close(channel[0]);
        close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(channel[0]);
        std::string result;
        // The group goes first: after setuid the process may no longer change it.
        if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
            result = '\1' + errorText("could not become \"nobody\"");
        else
            result = work();
        const char *at = result.data();
        // A write to a pipe may take a part of the bytes, so the loop goes on from where the last
        // one stopped.
        for (std::size_t left = result.size(); left > 0;) {
            const ssize_t n = write(channel[1], at, left);
            if (n <= 0)
                break;
            at += n;
            left -= std::size_t(n);
        }
        _exit(0);
    }
    // While the parent kept its own write end open, the read below would never meet the end of the
    // pipe.
    close(channel[1]);
    std::string result;
    char chunk[4096];
    // Read to the end before waiting: a child with more to say than the pipe holds stays blocked
    // in write until someone reads.
    for (ssize_t n; (n = read(channel[0], chunk, sizeof chunk)) > 0;)
        result.append(chunk, std::size_t(n));
    close(channel[0]);
    waitpid(child, nullptr, 0);
    // A first byte of 1 marks a failed change of user, and the text after it is the reason. A
    // result of work must therefore not begin with that byte.
    if (result.rfind('\1', 0) == 0) {
        skipReason = result.substr(1);
        return std::nullopt;
    }
    return result;
}

static_assert(std::is_same_v<pid_t, int>, "HoldingProcess keeps the child's pid as an int");

// Returns once the child has called hold from within take, so the caller can count on the thing
// being held. A child that ends without calling hold makes this throw.
HoldingProcess::HoldingProcess(const std::function<void(const std::function<void()> &hold)> &take)
{
    int held[2];
    int release[2];
    if (pipe2(held, O_CLOEXEC) != 0 || pipe2(release, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    m_child = fork();
    if (m_child < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (m_child == 0) {
        close(held[0]);
        // With its own copy of this end open, the child would never see the parent close the pipe.
        close(release[1]);
        try {
            take([&] {
                char byte = 1;
                // One byte reports that the thing is held. The read then blocks until the parent
                // closes its end, which gives 0 and ends the loop; a signal gives EINTR and
                // another try.
                if (write(held[1], &byte, 1) == 1)
                    while (read(release[0], &byte, 1) < 0 && errno == EINTR) { }
            });
        } catch (const std::exception &error) {
            std::fprintf(stderr, "The holding process failed: %s\n", error.what());
        }
        // The test framework's exit handlers, which the child inherited, are
        // the parent's to run.
        _exit(0);
    }
    // With this copy closed, a child that ends early gives the read below 0 bytes instead of
    // leaving it waiting.
    close(held[1]);
    close(release[0]);
    m_release = release[1];
    char byte = 0;
    const bool holding = read(held[0], &byte, 1) == 1;
    close(held[0]);
    if (!holding) {
        // The destructor does not run for a constructor that throws, so the pipe and the child are
        // seen to here.
        close(m_release);
        waitpid(m_child, nullptr, 0);
        throw std::runtime_error("the holding process took nothing");
    }
}

HoldingProcess::~HoldingProcess()
{
    // Closing the pipe is the signal to let go; the wait makes sure the child has ended before the
    // test goes on.
    close(m_release);
    waitpid(m_child, nullptr, 0);
}

void makeNamedPipe(const fs::path &path)
{
    if (mkfifo(path.c_str(), 0600) != 0)
        throw std::system_error(errno, std::generic_category(), "mkfifo " + path.string());
}

SmallDisk::SmallDisk(const fs::path &folder, std::size_t bytes) : m_folder(folder)
{
    fs::create_directory(folder);
    if (unshare(CLONE_NEWNS) != 0) {
        m_skipReason = errorText("this process may not have mounts of its own (unshare)");
        return;
    }
    // Nothing mounted from here on reaches the rest of the system.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        m_skipReason = errorText("mounts cannot be made private");
        return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (mount("orlavin-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        m_skipReason = errorText("a tmpfs cannot be mounted");
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH takes the disk out of the folder even while a file on it is still open.
    if (m_skipReason.empty())
        umount2(m_folder.c_str(), MNT_DETACH);
}

bool SmallDisk::makeReadOnly()
{
    // The kernel refuses this while a file on the disk is open for writing.
    return mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

fs::path SmallDisk::fill()
{
    const fs::path filler = m_folder / "filler";
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'f');
    // Flushing after each block brings the lack of room to light at once. A disk of 262144 bytes
    // takes at most 64 such blocks, less what it already holds.
    while (out.write(block.data(), std::streamsize(block.size())) && out.flush()) { }
    return filler;
}

Immutable::Immutable(const fs::path &path) : m_path(path)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        m_skipReason = errorText("the file system keeps no file attributes here");
    } else {
        // Added to the flags just read, so that the file's other attributes stay.
        flags |= FS_IMMUTABLE_FL;
        if (ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            m_skipReason = errorText("files cannot be made immutable here (this needs root)");
        else
            m_set = true;
    }
    if (fd >= 0)
        close(fd);
}

Immutable::~Immutable()
{
    clear();
}

void Immutable::clear()
{
    if (!m_set)
        return;
    const int fd = open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        // m_set stays true when the flag could not be removed, so the destructor tries once more
        // after a failed clear.
        m_set = ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0;
    }
    if (fd >= 0)
        close(fd);
}
