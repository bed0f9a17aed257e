// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/SysInfo.h"

#include "platform/Programs.h"

#include <array>
#include <cstring>
#include <stdexcept>

using namespace platform;

namespace {

// Where no registry names the system's tool: the system information tools of
// the free desktops, most fitting first.
constexpr std::array<const char *, 3> DesktopTools = {"hardinfo", "hardinfo2", "kinfocenter"};

bool startDesktopTool(SystemAccess &system)
{
    for (const char *tool : DesktopTools) {
        if (const std::string path = system.findProgram(tool); !path.empty())
            return system.startProgram(path);
    }
    return false;
}

} // namespace

long HostSystem::RegOpenKeyExA(Hkey root, const char *subKey, Dword options, Dword access, Hkey *result)
{
    return platform::RegOpenKeyExA(root, subKey, options, access, result);
}

long HostSystem::RegQueryValueExA(Hkey key, const char *valueName, Dword *reserved, Dword *type,
                                  unsigned char *data, Dword *size)
{
    return platform::RegQueryValueExA(key, valueName, reserved, type, data, size);
}

long HostSystem::RegCloseKey(Hkey key)
{
    return platform::RegCloseKey(key);
}

bool HostSystem::hasRegistry()
{
    return platform::hasRegistry();
}

std::string HostSystem::findProgram(const std::string &name)
{
    return platform::findProgram(name);
}

bool HostSystem::startProgram(const std::string &path)
{
    return platform::startProgram(path);
}

bool HostSystem::startCommandLine(const std::string &commandLine)
{
    return platform::startCommandLine(commandLine);
}

bool HostSystem::isNormalFile(const std::string &path)
{
    return platform::isNormalFile(path);
}

bool HostSystem::isFile(const std::string &path)
{
    return platform::isFile(path);
}

bool GetKeyValue(SystemAccess &system, Hkey KeyRoot, const std::string &KeyName, const std::string &SubKeyRef,
                 std::string &KeyVal)
{
    Hkey key = 0;
    std::string buffer(1024, '\0');
    auto size = Dword(buffer.size());
    Dword type = 0;
    long result = system.RegOpenKeyExA(KeyRoot, KeyName.c_str(), 0, KeyRead, &key);
    if (result == ErrorSuccess)
        result = system.RegQueryValueExA(key, SubKeyRef.c_str(), nullptr, &type,
                                         reinterpret_cast<unsigned char *>(buffer.data()), &size);
    // Closed whether or not it was opened; a key that was not is refused
    // harmlessly.
    system.RegCloseKey(key);
    if (result != ErrorSuccess) {
        KeyVal.clear();
        return false;
    }
    if (size == 0 || size > buffer.size())
        throw std::length_error("registry value of unusable size");
    // A string stored with its terminating NUL counts it in its size; one
    // stored without keeps its last character.
    const Dword kept = buffer[size - 1] == '\0' ? size - 1 : size;
    if (type == RegSz) {
        KeyVal = buffer.substr(0, kept);
    } else if (type == RegDword) {
        std::uint32_t number = 0;
        std::memcpy(&number, buffer.data(), sizeof number);
        KeyVal = std::to_string(number);
    }
    return true;
}

bool StartSysInfo(SystemAccess &system)
{
    try {
        std::string path;
        if (GetKeyValue(system, HkeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path)) {
            // Given as a command line, a path with blanks ("C:\Program
            // Files\...") can start another program ("C:\Program.exe"), so a
            // value that names a file as a whole is started as that file.
            return system.isFile(path) ? system.startProgram(path) : system.startCommandLine(path);
        }
        if (GetKeyValue(system, HkeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", path)) {
            path += "\\MSINFO32.EXE";
            return system.isNormalFile(path) && system.startProgram(path);
        }
    } catch (const std::exception &) {
        return false;
    }
    return !system.hasRegistry() && startDesktopTool(system);
}
