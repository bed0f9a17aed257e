// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

// What the program asks of the operating system. The registry calls keep the
// shapes and result codes of their Win32 namesakes, with every string in
// UTF-8 (a text value's size counts its bytes in UTF-8); under Windows they
// are the system's own, elsewhere they stand in for it. Paths are UTF-8, too.
namespace platform {

// A registry key: a predefined root, or a handle from RegOpenKeyExA.
using Hkey = std::uintptr_t;
using Dword = std::uint32_t;

inline constexpr Hkey HkeyLocalMachine = 0x80000002;

inline constexpr long ErrorSuccess = 0;
inline constexpr long ErrorFileNotFound = 2;
inline constexpr long ErrorAccessDenied = 5;
inline constexpr long ErrorInvalidHandle = 6;
inline constexpr long ErrorMoreData = 234;

inline constexpr Dword RegSz = 1;
inline constexpr Dword RegDword = 4;

// The access that reading values needs, and all that ordinary users are
// granted under HKEY_LOCAL_MACHINE.
inline constexpr Dword KeyRead = 0x20019;

long RegOpenKeyExA(Hkey root, const char *subKey, Dword options, Dword access, Hkey *result);
long RegQueryValueExA(Hkey key, const char *valueName, Dword *reserved, Dword *type, unsigned char *data,
                      Dword *size);
long RegCloseKey(Hkey key);

// Starts exactly the program file at path, with no arguments, in a normal
// window. False when it could not be started.
bool startProgram(const std::string &path);

// Starts a command line: a program, found the system's usual way (on POSIX
// systems in the absolute folders of PATH only), and its arguments. False when
// it could not be started.
bool startCommandLine(const std::string &commandLine);

// Whether path names a normal file: one that exists and is not a folder,
// hidden or a system file.
bool isNormalFile(const std::string &path);

// Whether path names a file of any kind, not a folder.
bool isFile(const std::string &path);

// Creates an empty file at path, failing when anything stands there already,
// even something that appeared a moment before. The system's reason when it
// could not.
std::error_code createNewFile(const std::filesystem::path &path);

// ---------------------------------------------------------------------------
// Files changing places. Each call returns the system's reason when it
// failed; the reasons callers tell apart compare equal to these std::errc
// values on every system:
//   file_exists                 the new name is taken
//   operation_not_supported     the file system keeps no hard links
//   no_space_on_device          the disk is full
//   permission_denied, read_only_file_system
//   resource_unavailable_try_again   a lock is held by another

// Gives the file at existing a second name, link, as a hard link.
std::error_code linkFile(const std::filesystem::path &existing, const std::filesystem::path &link);

// Renames from to to unless to exists, in one step.
std::error_code renameNoReplace(const std::filesystem::path &from, const std::filesystem::path &to);

// Renames from to to, in one step, putting it in the place of the file at to.
// Windows refuses to replace a file marked read-only: its mark is taken away
// for that, so callers that keep the replaced file under another name give it
// its permissions back there.
std::error_code replaceFile(const std::filesystem::path &from, const std::filesystem::path &to);

// Gives a file that was just written the permissions perms (on Windows: the
// read-only mark or none) and commits it, contents and permissions, to the disk.
std::error_code finishFile(const std::filesystem::path &path, std::filesystem::perms perms);

// Commits the names in folder (files created, renamed, linked) to the disk.
std::error_code syncFolder(const std::filesystem::path &folder);

// What tells a file apart from any other and from itself at another time:
// the same identity means the same file, unchanged since (by its size and
// the time of its last change).
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // in the system's own units
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// The identity of the file at path, or the system's reason.
std::error_code identify(const std::filesystem::path &path, FileIdentity &identity);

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

// ---------------------------------------------------------------------------
// A helper program.

// The file of the program that is running.
std::filesystem::path runningProgram();

// A program started to do one piece of work and report on its standard
// output. Its standard input and error are the null device; it runs in the
// folder it is given and ends when the program that started it ends, however
// that ends. It is ended when this object goes.
class ChildProcess
{
public:
    // Throws std::system_error when the program cannot be started.
    ChildProcess(const std::filesystem::path &program, const std::vector<std::string> &arguments,
                 const std::filesystem::path &folder);
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;
    ~ChildProcess();

    enum class Output { Data, End, Silent };
    // Appends what the program writes next to into: Data when it wrote, End
    // once it closed its output, Silent when it wrote nothing for silence.
    Output read(std::string &into, std::chrono::milliseconds silence);
    // Ends the program at once.
    void kill();
    // Waits for the program to end: its exit status, or -1 when it did not
    // end by exiting (a crash, a signal).
    int wait();

private:
    std::intptr_t m_process = -1;
    std::intptr_t m_output = -1;
    std::intptr_t m_job = -1;
    bool m_killed = false;
    bool m_ended = false;
};

// For such a helper program: takes its standard output, where its report
// goes, for the writer it returns, and points the C library's standard output,
// which libraries write their notes to, at the null device.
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

// Whether the environment names a graphical display for the windows to open
// on: X11 and Wayland desktops say where theirs is (DISPLAY, WAYLAND_DISPLAY),
// or Qt is told another way to show windows (QT_QPA_PLATFORM). Windows always
// has its desktop.
bool displayNamed();

// Removes a variable from the environment of this program.
void unsetEnvironmentVariable(const char *name);

// Text in the code page Windows numbers codePage (1251, 932, 20866, ...), as
// UTF-8: nothing when the bytes are not text of that code page or the system
// does not know it.
std::optional<std::string> codePageToUtf8(unsigned codePage, std::string_view bytes);

} // namespace platform
