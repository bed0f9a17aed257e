// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Without Qt: the Windows test stage builds the launcher's tests with it.

#include "about/SysInfo.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

// A registry under HKEY_LOCAL_MACHINE as an ordinary user sees it: keys open
// for reading only, values of any type, size and bytes, ERROR_MORE_DATA for a
// value larger than the buffer, and keys whose opening is refused; with files
// to find and a record of what was started. Without the registry, a system
// whose programs are found by name.
class FakeSystem : public SystemAccess
{
public:
    // What Windows answers for a key the user may not open.
    static constexpr long ErrorAccessDenied = 5;

    struct Value {
        platform::Dword type;
        std::string bytes;
    };

    std::map<std::string, std::map<std::string, Value>> keys;
    std::set<std::string> refused;
    std::map<std::string, bool> files; // path → whether it is a normal file
    bool registry = true;
    std::map<std::string, std::string> programs; // name → the file found for it
    bool startFails = false;

    std::vector<std::string> opened;
    std::vector<std::string> started;
    std::set<platform::Hkey> open;

    long RegOpenKeyExA(platform::Hkey root, const char *subKey, platform::Dword, platform::Dword access,
                       platform::Hkey *result) override
    {
        *result = 0;
        if (root != platform::HkeyLocalMachine || refused.count(subKey) || (access & ~platform::KeyRead))
            return ErrorAccessDenied;
        if (!keys.count(subKey))
            return platform::ErrorFileNotFound;
        opened.push_back(subKey);
        *result = opened.size();
        open.insert(*result);
        return platform::ErrorSuccess;
    }

    long RegQueryValueExA(platform::Hkey key, const char *valueName, platform::Dword *, platform::Dword *type,
                          unsigned char *data, platform::Dword *size) override
    {
        if (!open.count(key))
            return platform::ErrorInvalidHandle;
        const auto &values = keys.at(opened[key - 1]);
        const auto found = values.find(valueName);
        if (found == values.end())
            return platform::ErrorFileNotFound;
        const Value &value = found->second;
        *type = value.type;
        const bool fits = *size >= value.bytes.size();
        *size = platform::Dword(value.bytes.size());
        if (!fits)
            return platform::ErrorMoreData;
        std::memcpy(data, value.bytes.data(), value.bytes.size());
        return platform::ErrorSuccess;
    }

    long RegCloseKey(platform::Hkey key) override
    {
        return open.erase(key) ? platform::ErrorSuccess : platform::ErrorInvalidHandle;
    }

    bool hasRegistry() override { return registry; }

    std::string findProgram(const std::string &name) override
    {
        const auto found = programs.find(name);
        return found == programs.end() ? std::string() : found->second;
    }

    bool startProgram(const std::string &path) override
    {
        started.push_back("file " + path);
        return !startFails;
    }

    bool startCommandLine(const std::string &commandLine) override
    {
        started.push_back("command " + commandLine);
        return !startFails;
    }

    bool isNormalFile(const std::string &path) override { return files.count(path) && files[path]; }
    bool isFile(const std::string &path) override { return files.count(path); }
};
