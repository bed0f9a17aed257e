#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

// What the program asks of the operating system. The registry calls keep the
// shapes and result codes of their Win32 namesakes; under Windows every call
// here is the system's own, elsewhere they stand in for it.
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

} // namespace platform
