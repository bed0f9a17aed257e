// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The registry calls keep the shapes and result codes of their Win32
// namesakes, with every string in UTF-8 (a text value's size counts its bytes
// in UTF-8). Under Windows they are the system's own; elsewhere they stand in
// for a registry that holds no keys.
namespace platform {

// A registry key: a predefined root, or a handle from RegOpenKeyExA.
using Hkey = std::uintptr_t;
using Dword = std::uint32_t;

inline constexpr Hkey HkeyLocalMachine = 0x80000002;

inline constexpr long ErrorSuccess = 0;
inline constexpr long ErrorFileNotFound = 2;
inline constexpr long ErrorInvalidHandle = 6;
inline constexpr long ErrorMoreData = 234;

inline constexpr Dword RegSz = 1;
inline constexpr Dword RegDword = 4;

// The access that reading values needs, and all that ordinary users are
// granted under HKEY_LOCAL_MACHINE.
inline constexpr Dword KeyRead = 0x20019;

// Whether the system keeps a registry at all.
bool hasRegistry();

long RegOpenKeyExA(Hkey root, const char *subKey, Dword options, Dword access, Hkey *result);
long RegQueryValueExA(Hkey key, const char *valueName, Dword *reserved, Dword *type, unsigned char *data,
                      Dword *size);
long RegCloseKey(Hkey key);

} // namespace platform
