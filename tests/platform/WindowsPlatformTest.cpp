// SPDX-License-Identifier: GPL-3.0-or-later
#include "Marker.h"

#include "about/SysInfo.h"
#include "platform/Files.h"
#include "platform/Programs.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <thread>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Checks the registry, file, program and rename functions against the running Windows system. The
// fixture writes values with the system's own calls, the tests read them through the platform
// functions or let the launcher use them, and the marker file tells which program started and with
// what arguments. The keys lie under HKEY_LOCAL_MACHINE, so the tests need the right to write
// there, and they delete the launcher's real keys before and after each test.
const fs::path MarkerProgram = fs::absolute(MARKER_PROGRAM);
const std::string TestKey = "SOFTWARE\\Orlavin Tests";
const std::string ToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string LocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

// Each test starts from a registry without the keys it uses, and a fresh
// folder whose programs write to one marker file.
class WindowsPlatform : public testing::Test
{
protected:
    void SetUp() override
    {
        removeKeys();
        dir = fs::temp_directory_path() / "orlavin-platform";
        // The folder's name is fixed, so what an interrupted run left behind goes first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        marker = dir / "marker";
        ASSERT_TRUE(SetEnvironmentVariableA("ORLAVIN_MARKER", marker.string().c_str()));
    }

    void TearDown() override
    {
        removeKeys();
        fs::remove_all(dir);
    }

    static void removeKeys()
    {
        // The result is not looked at, because a key that does not exist is the usual case.
        for (const std::string &key : {TestKey, ToolKey, LocationKey})
            RegDeleteTreeA(HKEY_LOCAL_MACHINE, key.c_str());
    }

    // Stores size bytes of data; those after it are left out.
    static void setValue(const std::string &key, const char *name, Dword type, const std::string &data, Dword size)
    {
        HKEY handle = nullptr;
        // Creates the key or opens the one that is there. A failed ASSERT leaves this function but
        // not the test that called it.
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                                  nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExA(handle, name, 0, type, reinterpret_cast<const BYTE *>(data.data()), size),
                  ERROR_SUCCESS);
        ::RegCloseKey(handle);
    }

    static void setText(const std::string &key, const char *name, const std::string &text)
    {
        // The size counts the closing NUL: "abc" is stored as 4 bytes.
        setValue(key, name, RegSz, text + '\0', Dword(text.size() + 1));
    }

    fs::path install(const fs::path &path)
    {
        fs::create_directories(path.parent_path());
        fs::copy_file(MarkerProgram, path);
        return path;
    }

    fs::path dir, marker;
    HostSystem host;
};

// The type and size of a value as the registry gives them back.
std::pair<Dword, Dword> stored(const std::string &key, const char *name)
{
    Hkey handle = 0;
    Dword type = 0;
    // Room for the short values of these tests; a value over 64 bytes would make the query fail.
    unsigned char data[64];
    Dword size = sizeof data;
    EXPECT_EQ(RegOpenKeyExA(HkeyLocalMachine, key.c_str(), 0, KeyRead, &handle), ErrorSuccess);
    EXPECT_EQ(RegQueryValueExA(handle, name, nullptr, &type, data, &size), ErrorSuccess);
    EXPECT_EQ(RegCloseKey(handle), ErrorSuccess);
    return {type, size};
}

TEST_F(WindowsPlatform, RegistryValuesReadAsText)
{
    // data is what is handed over, size how much of it is stored, and text what must be read back.
    // "without nul" stores 4 bytes of "abcdX" and must not lose its d. "number" holds the bytes 34
    // 12 00 00, lowest first, which is hexadecimal 1234 and reads as "4660".
    struct Case {
        const char *name;
        Dword type;
        std::string data;
        Dword size;
        const char *text;
    };
    // A byte other than NUL after the given size keeps the registry from
    // storing a NUL of its own.
    for (const Case &c : {Case{"with nul", RegSz, std::string("abcd\0", 5), 5, "abcd"},
                          Case{"without nul", RegSz, "abcdX", 4, "abcd"},
                          Case{"empty with nul", RegSz, std::string("\0", 1), 1, ""},
                          Case{"number", RegDword, std::string("\x34\x12\0\0", 4), 4, "4660"}}) {
        SCOPED_TRACE(c.name);
        setValue(TestKey, c.name, c.type, c.data, c.size);
        // Makes sure that the value lies in the registry with exactly this size; with a NUL added
        // on the way, the case would test nothing new.
        EXPECT_EQ(stored(TestKey, c.name), std::make_pair(c.type, c.size));
        std::string text;
        EXPECT_TRUE(GetKeyValue(host, HkeyLocalMachine, TestKey, c.name, text));
        EXPECT_EQ(text, c.text);
    }

    // Text from before the call shows that a failed read empties the string and does not leave the
    // old value in it.
    std::string text = "before";
    EXPECT_FALSE(GetKeyValue(host, HkeyLocalMachine, TestKey, "missing", text));
    EXPECT_EQ(text, "");
    text = "before";
    EXPECT_FALSE(GetKeyValue(host, HkeyLocalMachine, TestKey + "\\missing", "with nul", text));
    EXPECT_EQ(text, "");
    Hkey handle = 0;
    EXPECT_EQ(RegOpenKeyExA(HkeyLocalMachine, (TestKey + "\\missing").c_str(), 0, KeyRead, &handle),
              ErrorFileNotFound);
}

TEST_F(WindowsPlatform, NormalFilesAreNeitherHiddenNorSystemNorFolders)
{
    struct Case {
        const char *name;
        Dword attributes;
        bool normal, file;
    };
    // Being hidden or a system file makes a file not normal; being read-only or archived does not.
    // All five are files.
    for (const Case &c : {Case{"plain", 0x80, true, true}, Case{"archived", 0x20, true, true},
                          Case{"hidden", 0x2, false, true}, Case{"system", 0x4, false, true},
                          Case{"read-only", 0x1, true, true}}) {
        const std::string path = (dir / c.name).string();
        std::ofstream(path) << "x";
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), c.attributes));
        EXPECT_EQ(isNormalFile(path), c.normal) << c.name;
        EXPECT_EQ(isFile(path), c.file) << c.name;
        // Without this the read-only file could stand in the way of removing the folder.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    EXPECT_FALSE(isNormalFile(dir.string()));
    EXPECT_FALSE(isFile(dir.string()));
    EXPECT_FALSE(isNormalFile((dir / "missing").string()));
    EXPECT_FALSE(isFile((dir / "missing").string()));
}

// Only the absolute folders of PATH are searched. The launcher, which has the
// registry here, does not look for the free desktops' tools.
TEST_F(WindowsPlatform, ProgramsAreFoundInTheAbsoluteFoldersOfPath)
{
    const fs::path tool = install(dir / "bin" / "hardinfo.exe");
    install(dir / "relative" / "hardinfo.exe");
    const fs::path previousDir = fs::current_path();
    // Asked without a buffer, the call returns the length with the closing NUL; the second call
    // returns it without, and resize cuts the NUL off. A PATH of 4 letters gives 5 and then 4.
    std::wstring previousPath(GetEnvironmentVariableW(L"PATH", nullptr, 0), L'\0');
    previousPath.resize(GetEnvironmentVariableW(L"PATH", previousPath.data(), DWORD(previousPath.size())));
    // From here "relative" names a folder that does hold a hardinfo.exe, so the search has to pass
    // over it by choice.
    fs::current_path(dir);

    SetEnvironmentVariableW(L"PATH", (L"relative;" + (dir / "bin").wstring()).c_str());
    // The name is given without an extension, and the file found has .exe.
    EXPECT_EQ(findProgram("hardinfo"), tool.string());
    EXPECT_FALSE(StartSysInfo(host));
    SetEnvironmentVariableW(L"PATH", L"relative");
    EXPECT_EQ(findProgram("hardinfo"), "");

    // PATH and the working folder belong to the whole process and TearDown does not restore them.
    // The process must also be out of the folder before it is removed.
    SetEnvironmentVariableW(L"PATH", previousPath.c_str());
    fs::current_path(previousDir);
}

TEST_F(WindowsPlatform, LauncherStartsExactlyTheFileThatPathNames)
{
    // Taken as a command line, the path would start the decoy.
    const fs::path tool = install(dir / "Common Tools" / "sysinfo.exe");
    // Windows tries an unquoted command line at each space, so "Common Tools\sysinfo.exe" is first
    // taken as Common.exe with the argument "Tools\sysinfo.exe".
    const fs::path decoy = install(dir / "Common.exe");
    // Shows that the decoy works, as otherwise the second half would prove nothing.
    ASSERT_TRUE(startCommandLine(tool.string()));
    EXPECT_EQ(waitForMarker(marker),
              (std::vector<std::string>{(dir / "Common").string(), "Tools\\sysinfo.exe"}));
    // A marker left here would be read as the answer of the next start.
    fs::remove(marker);

    setText(ToolKey, "PATH", tool.string());
    ASSERT_TRUE(StartSysInfo(host));
    EXPECT_EQ(waitForMarker(marker), std::vector<std::string>{tool.string()});
}

TEST_F(WindowsPlatform, LauncherFindsTheToolInTheToolsLocation)
{
    // This value names just a folder, and the launcher has to add MSINFO32.EXE itself.
    const fs::path folder = dir / "Shared Tools" / "MSInfo";
    const fs::path tool = install(folder / "MSINFO32.EXE");
    setText(LocationKey, "MSINFO", folder.string());
    ASSERT_TRUE(StartSysInfo(host));
    EXPECT_EQ(waitForMarker(marker), std::vector<std::string>{tool.string()});
}

TEST_F(WindowsPlatform, LauncherFindsToolsInFoldersOfAnyLetters)
{
    // Letters of no one code page, which the narrow calls cannot name.
    const fs::path folder = dir / fs::path(u8"Zoë Зоя");
    const fs::path tool = install(folder / "sysinfo.exe");
    // Writes the text with the wide call, as setText goes through the narrow one. The size is in
    // bytes and includes the closing NUL, hence the factor of the letter's width.
    const auto setWide = [](const std::string &key, const wchar_t *name, const std::wstring &text) {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &handle, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                                 DWORD((text.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
        ::RegCloseKey(handle);
    };

    setWide(ToolKey, L"PATH", tool.wstring());
    std::string path;
    ASSERT_TRUE(GetKeyValue(host, HkeyLocalMachine, ToolKey, "PATH", path));
    const std::u8string expected = tool.u8string();
    // The registry's wide text must come back as UTF-8, whatever the system's code page.
    EXPECT_EQ(path, std::string(expected.begin(), expected.end()));
    ASSERT_TRUE(StartSysInfo(host));
    // One line means that the program started with no further arguments. The path in it is not
    // compared, because the marker program receives it in narrow letters.
    EXPECT_EQ(waitForMarker(marker).size(), 1u);
    fs::remove(marker);

    // The same program now serves as the tool in the shared location; the keys are removed so that
    // the PATH value no longer leads to it.
    fs::rename(tool, folder / "MSINFO32.EXE");
    removeKeys();
    setWide(LocationKey, L"MSINFO", folder.wstring());
    ASSERT_TRUE(StartSysInfo(host));
    EXPECT_EQ(waitForMarker(marker).size(), 1u);
}

// Another program holding a file open for a moment, as a virus scanner does,
// delays a rename; one holding it on makes it fail, in the system's words.
TEST_F(WindowsPlatform, RenamesWaitForAFileHeldOpenBriefly)
{
    const fs::path from = dir / "from", to = dir / "to";
    std::ofstream(from) << "x";
    // A share mode of 0 keeps others from opening, renaming or deleting the file until the handle
    // is closed.
    const auto holdOpen = [&] {
        return CreateFileW(from.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    };

    HANDLE held = holdOpen();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Lets go after 150 ms on a thread of its own, while the rename below is already trying.
    std::thread release([held] {
        Sleep(150);
        CloseHandle(held);
    });
    // False means no error here, so the rename must have outlasted the hold.
    EXPECT_FALSE(renameNoReplace(from, to));
    release.join();
    EXPECT_TRUE(fs::exists(to));

    // The first file has moved away, so there has to be a new one to hold.
    std::ofstream(from) << "y";
    held = holdOpen();
    // This thread keeps the file open throughout the call, so waiting cannot help and the call has
    // to give up by itself.
    const std::error_code error = replaceFile(from, to);
    // Closed before the checks, since a failed ASSERT would return with the file still held and
    // the folder could not be removed.
    CloseHandle(held);
    ASSERT_TRUE(error);
    EXPECT_EQ(error.category().name(), std::string("windows"));
    ASSERT_FALSE(error.message().empty());
    // The message must come without a full stop at its end.
    EXPECT_NE(error.message().back(), '.') << error.message();
}

TEST_F(WindowsPlatform, LauncherFailsWithNeitherValue)
{
    // The key exists but has no PATH value, and the key of the tools' location is missing
    // altogether.
    setText(ToolKey, "Other", "x");
    EXPECT_FALSE(StartSysInfo(host));
}

} // namespace
