#include "platform/Platform.h"

#include <windows.h>

namespace platform {

namespace {

// The predefined roots are sign-extended 32-bit values in a 64-bit HKEY, not
// the plain numbers the platform's own type holds.
HKEY toHkey(Hkey key)
{
    return key == HkeyLocalMachine ? HKEY_LOCAL_MACHINE : reinterpret_cast<HKEY>(key);
}

// applicationName, when given, is the file started, whatever the command
// line says; without it the system takes the program from the command line.
bool createProcess(const char *applicationName, std::string commandLine)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(applicationName, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace

long RegOpenKeyExA(Hkey root, const char *subKey, Dword options, Dword access, Hkey *result)
{
    HKEY opened = nullptr;
    const LONG status = ::RegOpenKeyExA(toHkey(root), subKey, options, access, &opened);
    *result = reinterpret_cast<Hkey>(opened);
    return status;
}

long RegQueryValueExA(Hkey key, const char *valueName, Dword *reserved, Dword *type, unsigned char *data,
                      Dword *size)
{
    static_assert(sizeof(DWORD) == sizeof(Dword));
    return ::RegQueryValueExA(toHkey(key), valueName, reinterpret_cast<DWORD *>(reserved),
                              reinterpret_cast<DWORD *>(type), data, reinterpret_cast<DWORD *>(size));
}

long RegCloseKey(Hkey key)
{
    return ::RegCloseKey(toHkey(key));
}

bool startProgram(const std::string &path)
{
    // File names cannot hold quotes, so quoting keeps the program's own
    // argument 0 whole.
    return createProcess(path.c_str(), '"' + path + '"');
}

bool startCommandLine(const std::string &commandLine)
{
    return createProcess(nullptr, commandLine);
}

bool isNormalFile(const std::string &path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES
        && !(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY));
}

bool isFile(const std::string &path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::error_code createNewFile(const std::filesystem::path &path)
{
    // The wide call, so that any name the file system holds can be made.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {static_cast<int>(GetLastError()), std::system_category()};
    CloseHandle(file);
    return {};
}

} // namespace platform
