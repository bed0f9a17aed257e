// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Registry.h"

#include <QtGlobal>

#include <string>

// Finding and starting the system information tool. Kept apart from the
// window and from the system, so that it runs as well against a registry of a
// test's own making.

inline constexpr const char *SysInfoUnavailable =
    QT_TRANSLATE_NOOP("frmAbout", "System Information Is Unavailable At This Time");

// What the launcher asks of the system.
class SystemAccess
{
public:
    virtual ~SystemAccess() = default;
    virtual long RegOpenKeyExA(platform::Hkey root, const char *subKey, platform::Dword options,
                               platform::Dword access, platform::Hkey *result) = 0;
    virtual long RegQueryValueExA(platform::Hkey key, const char *valueName, platform::Dword *reserved,
                                  platform::Dword *type, unsigned char *data, platform::Dword *size) = 0;
    virtual long RegCloseKey(platform::Hkey key) = 0;
    virtual bool hasRegistry() = 0;
    virtual std::string findProgram(const std::string &name) = 0;
    virtual bool startProgram(const std::string &path) = 0;
    virtual bool startCommandLine(const std::string &commandLine) = 0;
    virtual bool isNormalFile(const std::string &path) = 0;
    virtual bool isFile(const std::string &path) = 0;
};

// The system the program runs on, through the platform layer.
class HostSystem final : public SystemAccess
{
public:
    long RegOpenKeyExA(platform::Hkey root, const char *subKey, platform::Dword options, platform::Dword access,
                       platform::Hkey *result) override;
    long RegQueryValueExA(platform::Hkey key, const char *valueName, platform::Dword *reserved,
                          platform::Dword *type, unsigned char *data, platform::Dword *size) override;
    long RegCloseKey(platform::Hkey key) override;
    bool hasRegistry() override;
    std::string findProgram(const std::string &name) override;
    bool startProgram(const std::string &path) override;
    bool startCommandLine(const std::string &commandLine) override;
    bool isNormalFile(const std::string &path) override;
    bool isFile(const std::string &path) override;
};

// Reads the value SubKeyRef of the key KeyName under KeyRoot into KeyVal: a
// string as its text, a 32-bit number in decimal; a value of another type
// leaves KeyVal as it was. False, with KeyVal empty, when the key cannot be
// opened for reading or holds no such value. Throws std::length_error for a
// value of size 0.
bool GetKeyValue(SystemAccess &system, platform::Hkey KeyRoot, const std::string &KeyName,
                 const std::string &SubKeyRef, std::string &KeyVal);

// Starts the system information tool named in the registry; on a system
// without a registry, the first of the free desktops' tools that is installed.
// False when it is not found or cannot be started, whatever the reason; the
// caller then tells the user SysInfoUnavailable.
bool StartSysInfo(SystemAccess &system);
