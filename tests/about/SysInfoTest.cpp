// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <stdexcept>

using namespace platform;

namespace {

const std::string ToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string LocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

std::string bytes(const char *text, std::size_t size)
{
    return std::string(text, size);
}

struct ValueCase {
    const char *name;
    std::function<void(FakeSystem &)> setUp;
    bool found;
    std::string text;
};

class GetKeyValueTest : public testing::TestWithParam<ValueCase>
{
};

TEST_P(GetKeyValueTest, ReadsOneValueAsText)
{
    FakeSystem system;
    GetParam().setUp(system);
    std::string text = "before";
    EXPECT_EQ(GetKeyValue(system, HkeyLocalMachine, "Key", "Value", text), GetParam().found);
    EXPECT_EQ(text, GetParam().text);
    EXPECT_TRUE(system.open.empty()) << "a key was left open";
}

INSTANTIATE_TEST_SUITE_P(
    Values, GetKeyValueTest,
    testing::Values(
        ValueCase{"StringWithItsNulLosesOnlyTheNul",
                  [](FakeSystem &s) { s.keys["Key"]["Value"] = {RegSz, bytes("C:\\msinfo32.exe\0", 16)}; }, true,
                  "C:\\msinfo32.exe"},
        ValueCase{"StringWithoutNulKeepsItsLastCharacter",
                  [](FakeSystem &s) { s.keys["Key"]["Value"] = {RegSz, "C:\\msinfo32.exe"}; }, true,
                  "C:\\msinfo32.exe"},
        ValueCase{"StringThatFillsTheBufferWithoutNulIsReadWhole",
                  [](FakeSystem &s) { s.keys["Key"]["Value"] = {RegSz, std::string(1024, 'x')}; }, true,
                  std::string(1024, 'x')},
        ValueCase{"StringOfOneNulIsEmpty", [](FakeSystem &s) { s.keys["Key"]["Value"] = {RegSz, bytes("\0", 1)}; },
                  true, ""},
        ValueCase{"NumberBecomesDecimalText",
                  [](FakeSystem &s) { s.keys["Key"]["Value"] = {RegDword, bytes("\x34\x12\0\0", 4)}; }, true,
                  "4660"},
        ValueCase{"OtherTypeLeavesTheTextAsItWas",
                  [](FakeSystem &s) { s.keys["Key"]["Value"] = {3, bytes("\1\2\3", 3)}; }, true, "before"},
        ValueCase{"MissingValueEmptiesTheText", [](FakeSystem &s) { s.keys["Key"]["Other"] = {RegSz, "x"}; },
                  false, ""},
        ValueCase{"MissingKeyEmptiesTheText", [](FakeSystem &) {}, false, ""},
        ValueCase{"RefusedKeyEmptiesTheText",
                  [](FakeSystem &s) {
                      s.keys["Key"]["Value"] = {RegSz, "x"};
                      s.refused.insert("Key");
                  },
                  false, ""},
        ValueCase{"ValueLargerThanTheBufferIsNotRead",
                  [](FakeSystem &s) { s.keys["Key"]["Value"] = {RegSz, std::string(1025, 'x')}; }, false, ""}),
    [](const testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.name); });

TEST(GetKeyValue, RaisesAnErrorForAValueOfSizeZero)
{
    FakeSystem system;
    system.keys["Key"]["Value"] = {RegSz, ""};
    std::string text;
    EXPECT_THROW(GetKeyValue(system, HkeyLocalMachine, "Key", "Value", text), std::length_error);
    EXPECT_TRUE(system.open.empty());
}

struct LaunchCase {
    const char *name;
    std::function<void(FakeSystem &)> setUp;
    std::vector<std::string> keysRead;
    std::vector<std::string> started;
    bool succeeds;
};

class StartSysInfoTest : public testing::TestWithParam<LaunchCase>
{
};

TEST_P(StartSysInfoTest, FindsAndStartsTheTool)
{
    FakeSystem system;
    GetParam().setUp(system);
    EXPECT_EQ(StartSysInfo(system), GetParam().succeeds);
    EXPECT_EQ(system.opened, GetParam().keysRead);
    EXPECT_EQ(system.started, GetParam().started);
    EXPECT_TRUE(system.open.empty()) << "a key was left open";
}

const std::string ToolPath = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe";
const std::string ToolFolder = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";

void toolPath(FakeSystem &s, const std::string &path)
{
    s.keys[ToolKey]["PATH"] = {RegSz, path + '\0'};
}

void toolFolder(FakeSystem &s, bool withTool, bool normal = true)
{
    s.keys[LocationKey]["MSINFO"] = {RegSz, ToolFolder + '\0'};
    if (withTool)
        s.files[ToolFolder + "\\MSINFO32.EXE"] = normal;
}

INSTANTIATE_TEST_SUITE_P(
    Registry, StartSysInfoTest,
    testing::Values(
        LaunchCase{"PathNamingTheToolStartsExactlyThatFile",
                   [](FakeSystem &s) {
                       toolPath(s, ToolPath);
                       s.files[ToolPath] = true;
                       toolFolder(s, true);
                   },
                   {ToolKey}, {"file " + ToolPath}, true},
        LaunchCase{"PathNamingNoFileIsStartedAsACommandLine",
                   [](FakeSystem &s) { toolPath(s, "msinfo32.exe /report"); }, {ToolKey},
                   {"command msinfo32.exe /report"}, true},
        LaunchCase{"ToolsLocationHoldingTheToolStartsIt", [](FakeSystem &s) { toolFolder(s, true); }, {LocationKey},
                   {"file " + ToolFolder + "\\MSINFO32.EXE"}, true},
        LaunchCase{"ToolsLocationWithoutTheToolFails", [](FakeSystem &s) { toolFolder(s, false); }, {LocationKey},
                   {}, false},
        LaunchCase{"HiddenToolInTheToolsLocationFails", [](FakeSystem &s) { toolFolder(s, true, false); },
                   {LocationKey}, {}, false},
        LaunchCase{"NeitherValueFails", [](FakeSystem &s) { s.keys[ToolKey]["Other"] = {RegSz, "x"}; }, {ToolKey}, {},
                   false},
        LaunchCase{"RefusedPathKeyFallsBackToTheToolsLocation",
                   [](FakeSystem &s) {
                       toolPath(s, ToolPath);
                       s.refused.insert(ToolKey);
                       toolFolder(s, true);
                   },
                   {LocationKey}, {"file " + ToolFolder + "\\MSINFO32.EXE"}, true},
        LaunchCase{"BothKeysRefusedFails",
                   [](FakeSystem &s) {
                       toolPath(s, ToolPath);
                       toolFolder(s, true);
                       s.refused = {ToolKey, LocationKey};
                   },
                   {}, {}, false},
        LaunchCase{"PathOfSizeZeroFailsAtOnce",
                   [](FakeSystem &s) {
                       s.keys[ToolKey]["PATH"] = {RegSz, ""};
                       toolFolder(s, true);
                   },
                   {ToolKey}, {}, false},
        LaunchCase{"FailingStartFails",
                   [](FakeSystem &s) {
                       toolPath(s, ToolPath);
                       s.files[ToolPath] = true;
                       s.startFails = true;
                   },
                   {ToolKey}, {"file " + ToolPath}, false},
        LaunchCase{"DesktopToolsAreNotLookedForBesideARegistry",
                   [](FakeSystem &s) { s.programs["hardinfo"] = "/usr/bin/hardinfo"; }, {}, {}, false}),
    [](const testing::TestParamInfo<LaunchCase> &info) { return std::string(info.param.name); });

void withoutRegistry(FakeSystem &s, std::initializer_list<const char *> installed)
{
    s.registry = false;
    for (const char *name : installed)
        s.programs[name] = std::string("/usr/bin/") + name;
}

INSTANTIATE_TEST_SUITE_P(
    WithoutRegistry, StartSysInfoTest,
    testing::Values(
        LaunchCase{"FirstInstalledToolStarts",
                   [](FakeSystem &s) { withoutRegistry(s, {"hardinfo", "hardinfo2", "kinfocenter"}); }, {},
                   {"file /usr/bin/hardinfo"}, true},
        LaunchCase{"LaterToolStartsWhenTheFirstIsMissing",
                   [](FakeSystem &s) { withoutRegistry(s, {"kinfocenter", "hardinfo2"}); }, {},
                   {"file /usr/bin/hardinfo2"}, true},
        LaunchCase{"NoToolFails", [](FakeSystem &s) { withoutRegistry(s, {}); }, {}, {}, false},
        LaunchCase{"FailingStartFails",
                   [](FakeSystem &s) {
                       withoutRegistry(s, {"hardinfo", "kinfocenter"});
                       s.startFails = true;
                   },
                   {}, {"file /usr/bin/hardinfo"}, false}),
    [](const testing::TestParamInfo<LaunchCase> &info) { return std::string(info.param.name); });

} // namespace
