#include "platform/Platform.h"

// The few Win32 calls used, declared here in the platform's own types: DWORD
// and LONG are 32 bits and a handle is pointer-sized, so the calls are the
// same at the binary level.
namespace win32 {

using platform::Dword;
using platform::Hkey;
using Handle = void *;

struct StartupInfoA {
    Dword cb;
    char *lpReserved;
    char *lpDesktop;
    char *lpTitle;
    Dword dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags;
    unsigned short wShowWindow;
    unsigned short cbReserved2;
    unsigned char *lpReserved2;
    Handle hStdInput, hStdOutput, hStdError;
};

struct ProcessInformation {
    Handle hProcess;
    Handle hThread;
    Dword dwProcessId;
    Dword dwThreadId;
};

constexpr Dword StartfUseShowWindow = 0x1;
constexpr unsigned short SwShowNormal = 1;
constexpr Dword InvalidFileAttributes = 0xFFFFFFFF;
constexpr Dword FileAttributeHidden = 0x2;
constexpr Dword FileAttributeSystem = 0x4;
constexpr Dword FileAttributeDirectory = 0x10;

extern "C" {
__declspec(dllimport) long __stdcall RegOpenKeyExA(Hkey key, const char *subKey, Dword options, Dword access,
                                                   Hkey *result);
__declspec(dllimport) long __stdcall RegQueryValueExA(Hkey key, const char *valueName, Dword *reserved, Dword *type,
                                                      unsigned char *data, Dword *size);
__declspec(dllimport) long __stdcall RegCloseKey(Hkey key);
__declspec(dllimport) Dword __stdcall GetFileAttributesA(const char *path);
__declspec(dllimport) int __stdcall CreateProcessA(const char *applicationName, char *commandLine,
                                                   void *processAttributes, void *threadAttributes,
                                                   int inheritHandles, Dword creationFlags, void *environment,
                                                   const char *currentDirectory, StartupInfoA *startupInfo,
                                                   ProcessInformation *processInformation);
__declspec(dllimport) int __stdcall CloseHandle(Handle handle);
}

// applicationName, when given, is the file started, whatever the command
// line says; without it the system takes the program from the command line.
bool createProcess(const char *applicationName, std::string commandLine)
{
    StartupInfoA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = StartfUseShowWindow;
    startup.wShowWindow = SwShowNormal;
    ProcessInformation process{};
    if (!CreateProcessA(applicationName, commandLine.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace win32

namespace platform {

long RegOpenKeyExA(Hkey root, const char *subKey, Dword options, Dword access, Hkey *result)
{
    return win32::RegOpenKeyExA(root, subKey, options, access, result);
}

long RegQueryValueExA(Hkey key, const char *valueName, Dword *reserved, Dword *type, unsigned char *data,
                      Dword *size)
{
    return win32::RegQueryValueExA(key, valueName, reserved, type, data, size);
}

long RegCloseKey(Hkey key)
{
    return win32::RegCloseKey(key);
}

bool startProgram(const std::string &path)
{
    // File names cannot hold quotes, so quoting keeps the program's own
    // argument 0 whole.
    return win32::createProcess(path.c_str(), '"' + path + '"');
}

bool startCommandLine(const std::string &commandLine)
{
    return win32::createProcess(nullptr, commandLine);
}

bool isNormalFile(const std::string &path)
{
    const Dword attributes = win32::GetFileAttributesA(path.c_str());
    return attributes != win32::InvalidFileAttributes
        && !(attributes & (win32::FileAttributeHidden | win32::FileAttributeSystem | win32::FileAttributeDirectory));
}

bool isFile(const std::string &path)
{
    const Dword attributes = win32::GetFileAttributesA(path.c_str());
    return attributes != win32::InvalidFileAttributes && !(attributes & win32::FileAttributeDirectory);
}

} // namespace platform
