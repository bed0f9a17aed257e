// SPDX-License-Identifier: GPL-3.0-or-later
#include "Marker.h"

#include "about/SysInfo.h"
#include "platform/Programs.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Checks how programs are found and started where there is no registry, with copies of a marker
// program as the installed tools. SetUp moves the process into a fresh folder and narrows PATH to
// its bin folder; the tests install copies, start them, and read from the marker file which path
// and arguments arrived. TearDown puts PATH and the working folder back. The path here is made
// absolute because the working folder changes later.
const fs::path MarkerProgram = fs::absolute(MARKER_PROGRAM);

// Runs in a fresh folder of its own, with a PATH of only its bin folder.
class PosixPlatform : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the six X's, so it needs a string it may change.
        std::string name = (fs::temp_directory_path() / "orlavin-platform-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(name.data()));
        dir = name;
        bin = dir / "bin";
        fs::create_directory(bin);
        marker = dir / "marker";
        previousDir = fs::current_path();
        fs::current_path(dir);
        previousPath = std::getenv("PATH");
        ::setenv("PATH", bin.c_str(), 1);
        ::setenv("ORLAVIN_MARKER", marker.c_str(), 1);
    }

    void TearDown() override
    {
        ::setenv("PATH", previousPath.c_str(), 1);
        // The process leaves the folder before it is removed.
        fs::current_path(previousDir);
        fs::remove_all(dir);
    }

    fs::path install(const fs::path &path)
    {
        fs::create_directories(path.parent_path());
        fs::copy_file(MarkerProgram, path);
        return path;
    }

    fs::path dir, bin, marker, previousDir;
    std::string previousPath;
    HostSystem host;
};

TEST_F(PosixPlatform, RegistryHoldsNoKeys)
{
    // The tool is there, so the lookup below fails for want of a registry and not of a tool.
    install(bin / "hardinfo");
    EXPECT_FALSE(hasRegistry());
    std::string text;
    EXPECT_FALSE(GetKeyValue(host, HkeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", text));
}

TEST_F(PosixPlatform, LauncherStartsTheInstalledTool)
{
    const fs::path tool = install(bin / "hardinfo");
    ASSERT_TRUE(StartSysInfo(host));
    EXPECT_EQ(waitForMarker(marker), std::vector<std::string>{tool.string()});
}

TEST_F(PosixPlatform, LauncherFailsWithoutAnInstalledTool)
{
    // A file written this way has no execute permission; the right name alone must not be enough.
    std::ofstream(bin / "hardinfo") << "not a program";
    EXPECT_FALSE(StartSysInfo(host));
}

TEST_F(PosixPlatform, ProgramsStartWithoutAShell)
{
    // A shell given this path would run touch and leave a file "injected", which is looked for at
    // the end.
    const fs::path tool = install(dir / "tools; touch injected" / "a tool $(touch injected)");
    ASSERT_TRUE(startProgram(tool.string()));
    EXPECT_EQ(waitForMarker(marker), std::vector<std::string>{tool.string()});

    fs::remove(marker);
    const fs::path found = install(bin / "hardinfo");
    // The line is split at spaces and nothing else: the double space makes no empty argument, and
    // the semicolon and quotes stay as letters, which gives four arguments after the program.
    ASSERT_TRUE(startCommandLine("hardinfo  one;touch injected 'two three'"));
    EXPECT_EQ(waitForMarker(marker),
              (std::vector<std::string>{found.string(), "one;touch", "injected", "'two", "three'"}));

    EXPECT_FALSE(fs::exists(dir / "injected"));
    EXPECT_FALSE(startProgram((dir / "missing").string()));
    EXPECT_FALSE(startCommandLine("missing-program"));
}

// The folder Orlavin runs in holds the phone book: a program lying there, or
// in a folder below it, is never taken for the tool, whatever PATH says.
TEST_F(PosixPlatform, OnlyAbsoluteFoldersOfThePathAreSearched)
{
    install(dir / "hardinfo");
    install(dir / "tools" / "hardinfo");
    // ":" is two empty entries, which by custom mean the working folder. bin has no tool yet, so
    // the last case finds nothing either.
    for (const std::string &path : {std::string("."), std::string("tools"), std::string(":"), "tools:" + bin.string()}) {
        SCOPED_TRACE("PATH=" + path);
        ::setenv("PATH", path.c_str(), 1);
        EXPECT_EQ(findProgram("hardinfo"), "");
        EXPECT_FALSE(StartSysInfo(host));
        EXPECT_FALSE(startCommandLine("hardinfo"));
    }
    EXPECT_FALSE(fs::exists(marker));

    ::setenv("PATH", (".:tools:" + bin.string()).c_str(), 1);
    // Installed only now, so the relative entries before bin must be passed over to reach it.
    const fs::path tool = install(bin / "hardinfo");
    EXPECT_EQ(findProgram("hardinfo"), tool.string());
    ASSERT_TRUE(StartSysInfo(host));
    EXPECT_EQ(waitForMarker(marker), std::vector<std::string>{tool.string()});
}

TEST_F(PosixPlatform, NormalFilesAreVisibleRegularFiles)
{
    std::ofstream(dir / "file") << "x";
    std::ofstream(dir / ".hidden") << "x";
    struct Case {
        fs::path path;
        bool normal, file;
    };
    // A leading dot makes a file hidden: still a file, but not a normal one. A folder and a
    // missing path are neither.
    for (const Case &c : {Case{dir / "file", true, true}, Case{dir / ".hidden", false, true},
                          Case{bin, false, false}, Case{dir / "missing", false, false}}) {
        EXPECT_EQ(isNormalFile(c.path.string()), c.normal) << c.path;
        EXPECT_EQ(isFile(c.path.string()), c.file) << c.path;
    }
}

} // namespace
