#include "platform/Platform.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace platform {

namespace {

// There is no registry here. The one value anyone reads names the system
// information tool, so that is the one value this stand-in holds: the path of
// such a tool installed on the host. The tools location key is absent.
constexpr std::string_view SysInfoKeyName = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr std::string_view SysInfoValueName = "PATH";
constexpr Hkey SysInfoKey = 1;

// System information tools of the free desktops, most fitting first.
constexpr std::array<std::string_view, 3> SysInfoTools = {"hardinfo", "hardinfo2", "kinfocenter"};

bool isExecutableFile(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program name as found on PATH, or empty text. Only absolute entries
// are searched: an empty or relative one names a folder relative to the
// current one, which holds the user's phone book and no program of theirs.
std::string findOnPath(std::string_view name)
{
    const char *searchPath = std::getenv("PATH");
    if (!searchPath)
        return {};
    std::string_view dirs = searchPath;
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        if (!dir.starts_with('/'))
            continue;
        std::string candidate = std::string(dir) + '/' + std::string(name);
        if (isExecutableFile(candidate))
            return candidate;
    }
    return {};
}

// The first of the tools found on PATH, or empty text.
std::string installedSysInfoTool()
{
    for (std::string_view tool : SysInfoTools) {
        if (std::string found = findOnPath(tool); !found.empty())
            return found;
    }
    return {};
}

bool spawn(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // The program runs on its own; waiting for it here only keeps it from
    // lingering as a zombie after it ends.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace

long RegOpenKeyExA(Hkey root, const char *subKey, Dword, Dword, Hkey *result)
{
    *result = 0;
    if (root != HkeyLocalMachine || subKey != SysInfoKeyName)
        return ErrorFileNotFound;
    *result = SysInfoKey;
    return ErrorSuccess;
}

long RegQueryValueExA(Hkey key, const char *valueName, Dword *, Dword *type, unsigned char *data, Dword *size)
{
    if (key != SysInfoKey)
        return ErrorInvalidHandle;
    const std::string tool = valueName == SysInfoValueName ? installedSysInfoTool() : std::string();
    if (tool.empty())
        return ErrorFileNotFound;
    // Stored as Windows stores a string: with its terminating NUL.
    const auto needed = Dword(tool.size() + 1);
    const bool fits = size && *size >= needed;
    if (type)
        *type = RegSz;
    if (size)
        *size = needed;
    if (!data)
        return ErrorSuccess;
    if (!fits)
        return ErrorMoreData;
    std::memcpy(data, tool.c_str(), needed);
    return ErrorSuccess;
}

long RegCloseKey(Hkey key)
{
    return key == SysInfoKey ? ErrorSuccess : ErrorInvalidHandle;
}

// The program is started directly, never through a shell, so that nothing in
// a path or a command line is taken as shell syntax. A desktop gives a newly
// mapped window the focus by itself.
bool startProgram(const std::string &path)
{
    return spawn({path});
}

bool startCommandLine(const std::string &commandLine)
{
    std::vector<std::string> args;
    std::size_t end = 0;
    while (true) {
        const std::size_t start = commandLine.find_first_not_of(" \t", end);
        if (start == std::string::npos)
            break;
        end = commandLine.find_first_of(" \t", start);
        args.push_back(commandLine.substr(start, end - start));
    }
    if (args.empty())
        return false;
    // A bare name is looked up on PATH as a shell would, but in its absolute
    // folders only.
    if (args[0].find('/') == std::string::npos) {
        args[0] = findOnPath(args[0]);
        if (args[0].empty())
            return false;
    }
    return spawn(args);
}

bool isNormalFile(const std::string &path)
{
    return isFile(path) && !std::filesystem::path(path).filename().string().starts_with('.');
}

bool isFile(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::error_code createNewFile(const std::filesystem::path &path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return {errno, std::system_category()};
    ::close(fd);
    return {};
}

} // namespace platform
