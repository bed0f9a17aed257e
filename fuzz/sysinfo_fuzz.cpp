// SPDX-License-Identifier: GPL-3.0-or-later
// The system information launcher against a registry made of the input: for
// each of its two values, whether the key opens, whether the value is there,
// its type and its bytes (up to a little more than the launcher's buffer).
// GetKeyValue's trimming and typing are checked against the rule: a string
// loses one terminating NUL, a 32-bit number reads as its decimal text, any
// other type leaves the text as it was, a value of size 0 is an error, and a
// missing or oversized value reads as empty. Every opened key is closed, and
// StartSysInfo starts at most one program.

#include "FakeSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

using namespace platform;

namespace {

constexpr std::size_t Buffer = 1024;
const std::string ToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string LocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) { }
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::string bytes(std::size_t n)
    {
        n = std::min(n, m_size - m_at);
        std::string s(reinterpret_cast<const char *>(m_data + m_at), n);
        m_at += n;
        return s;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

struct Entry {
    bool refused, missing;
    FakeSystem::Value value;

    static Entry read(Input &in)
    {
        const std::uint8_t flags = in.byte();
        const Dword type = in.byte() % 8;
        const std::size_t length = (in.byte() | std::size_t(in.byte()) << 8) % (Buffer + 64);
        return {(flags & 1) != 0, (flags & 2) != 0, {type, in.bytes(length)}};
    }

    void enter(FakeSystem &system, const std::string &key, const char *valueName) const
    {
        if (refused)
            system.refused.insert(key);
        auto &values = system.keys[key];
        if (!missing)
            values[valueName] = value;
    }

    bool readable() const { return !refused && !missing && !value.bytes.empty() && value.bytes.size() <= Buffer; }

    // What GetKeyValue gives for the entry, starting from before.
    std::string text(const std::string &before) const
    {
        std::string stored = value.bytes;
        if (value.type == RegSz) {
            if (stored.back() == '\0')
                stored.pop_back();
            return stored;
        }
        if (value.type == RegDword) {
            stored.resize(4, '\0');
            const auto byte = [&](int i) { return std::uint32_t(std::uint8_t(stored[std::size_t(i)])) << (8 * i); };
            return std::to_string(byte(0) | byte(1) | byte(2) | byte(3));
        }
        return before;
    }
};

void check(bool holds)
{
    if (!holds)
        std::abort();
}

void checkGetKeyValue(FakeSystem &system, const Entry &entry, const std::string &key, const char *valueName,
                      const std::string &before)
{
    std::string value = before;
    bool found = false;
    try {
        found = GetKeyValue(system, HkeyLocalMachine, key, valueName, value);
    } catch (const std::length_error &) {
        check(!entry.refused && !entry.missing && entry.value.bytes.empty());
        check(system.open.empty());
        return;
    }
    check(system.open.empty());
    check(found == entry.readable());
    check(value == (found ? entry.text(before) : std::string()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input in(data, size);
    const Entry tool = Entry::read(in);
    const Entry location = Entry::read(in);
    const bool filesExist = in.byte() & 1;

    FakeSystem system;
    tool.enter(system, ToolKey, "PATH");
    location.enter(system, LocationKey, "MSINFO");
    // The files the launcher looks for, named as it reads them.
    if (filesExist) {
        if (tool.readable())
            system.files[tool.text("")] = true;
        if (location.readable())
            system.files[location.text("") + "\\MSINFO32.EXE"] = true;
    }

    checkGetKeyValue(system, tool, ToolKey, "PATH", "earlier text");
    checkGetKeyValue(system, location, LocationKey, "MSINFO", "");

    const bool started = StartSysInfo(system);
    check(system.open.empty());
    check(system.started.size() <= 1);
    check(started == (system.started.size() == 1));
    return 0;
}
