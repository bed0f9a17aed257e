#include "Marker.h"

#include "about/SysInfo.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

// The calls that set up the registry and the files for a test.
namespace win32 {
extern "C" {
__declspec(dllimport) long __stdcall RegCreateKeyExA(Hkey key, const char *subKey, Dword reserved, char *className,
                                                     Dword options, Dword access, void *security, Hkey *result,
                                                     Dword *disposition);
__declspec(dllimport) long __stdcall RegSetValueExA(Hkey key, const char *valueName, Dword reserved, Dword type,
                                                    const unsigned char *data, Dword size);
__declspec(dllimport) long __stdcall RegDeleteTreeA(Hkey key, const char *subKey);
__declspec(dllimport) int __stdcall SetFileAttributesA(const char *path, Dword attributes);
__declspec(dllimport) int __stdcall SetEnvironmentVariableA(const char *name, const char *value);
}
constexpr Dword KeyAllAccess = 0xF003F;
} // namespace win32

namespace {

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
        for (const std::string &key : {TestKey, ToolKey, LocationKey})
            win32::RegDeleteTreeA(HkeyLocalMachine, key.c_str());
        dir = fs::temp_directory_path() / "orlavin-platform";
        fs::remove_all(dir);
        fs::create_directories(dir);
        marker = dir / "marker";
        ASSERT_TRUE(win32::SetEnvironmentVariableA("ORLAVIN_MARKER", marker.string().c_str()));
    }

    void TearDown() override { fs::remove_all(dir); }

    // Stores size bytes of data; those after it are left out.
    static void setValue(const std::string &key, const char *name, Dword type, const std::string &data, Dword size)
    {
        Hkey handle = 0;
        ASSERT_EQ(win32::RegCreateKeyExA(HkeyLocalMachine, key.c_str(), 0, nullptr, 0, win32::KeyAllAccess, nullptr,
                                         &handle, nullptr),
                  ErrorSuccess);
        EXPECT_EQ(win32::RegSetValueExA(handle, name, 0, type, reinterpret_cast<const unsigned char *>(data.data()),
                                        size),
                  ErrorSuccess);
        RegCloseKey(handle);
    }

    static void setText(const std::string &key, const char *name, const std::string &text)
    {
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
    unsigned char data[64];
    Dword size = sizeof data;
    EXPECT_EQ(RegOpenKeyExA(HkeyLocalMachine, key.c_str(), 0, KeyRead, &handle), ErrorSuccess);
    EXPECT_EQ(RegQueryValueExA(handle, name, nullptr, &type, data, &size), ErrorSuccess);
    EXPECT_EQ(RegCloseKey(handle), ErrorSuccess);
    return {type, size};
}

TEST_F(WindowsPlatform, RegistryValuesReadAsText)
{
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
        EXPECT_EQ(stored(TestKey, c.name), std::make_pair(c.type, c.size));
        std::string text;
        EXPECT_TRUE(GetKeyValue(host, HkeyLocalMachine, TestKey, c.name, text));
        EXPECT_EQ(text, c.text);
    }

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
    for (const Case &c : {Case{"plain", 0x80, true, true}, Case{"archived", 0x20, true, true},
                          Case{"hidden", 0x2, false, true}, Case{"system", 0x4, false, true},
                          Case{"read-only", 0x1, true, true}}) {
        const std::string path = (dir / c.name).string();
        std::ofstream(path) << "x";
        ASSERT_TRUE(win32::SetFileAttributesA(path.c_str(), c.attributes));
        EXPECT_EQ(isNormalFile(path), c.normal) << c.name;
        EXPECT_EQ(isFile(path), c.file) << c.name;
        win32::SetFileAttributesA(path.c_str(), 0x80);
    }
    EXPECT_FALSE(isNormalFile(dir.string()));
    EXPECT_FALSE(isFile(dir.string()));
    EXPECT_FALSE(isNormalFile((dir / "missing").string()));
    EXPECT_FALSE(isFile((dir / "missing").string()));
}

TEST_F(WindowsPlatform, LauncherStartsExactlyTheFileThatPathNames)
{
    // Taken as a command line, the path would start the decoy.
    const fs::path tool = install(dir / "Common Tools" / "sysinfo.exe");
    const fs::path decoy = install(dir / "Common.exe");
    ASSERT_TRUE(startCommandLine(tool.string()));
    EXPECT_EQ(waitForMarker(marker),
              (std::vector<std::string>{(dir / "Common").string(), "Tools\\sysinfo.exe"}));
    fs::remove(marker);

    setText(ToolKey, "PATH", tool.string());
    ASSERT_TRUE(StartSysInfo(host));
    EXPECT_EQ(waitForMarker(marker), std::vector<std::string>{tool.string()});
}

TEST_F(WindowsPlatform, LauncherFindsTheToolInTheToolsLocation)
{
    const fs::path folder = dir / "Shared Tools" / "MSInfo";
    const fs::path tool = install(folder / "MSINFO32.EXE");
    setText(LocationKey, "MSINFO", folder.string());
    ASSERT_TRUE(StartSysInfo(host));
    EXPECT_EQ(waitForMarker(marker), std::vector<std::string>{tool.string()});
}

TEST_F(WindowsPlatform, LauncherFailsWithNeitherValue)
{
    setText(ToolKey, "Other", "x");
    EXPECT_FALSE(StartSysInfo(host));
}

} // namespace
