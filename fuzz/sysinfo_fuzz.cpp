// The system information launcher against a registry made of the input: for
// each of its two values, whether the key opens, whether the value is there,
// its type and its bytes (up to a little more than the launcher's buffer).
// GetKeyValue's trimming and typing are checked against the rule: a string
// loses one terminating NUL, a 32-bit number reads as its decimal text, any
// other type leaves the text as it was, a value of size 0 is an error, and a
// missing or oversized value reads as empty. Every opened key is closed, and
// StartSysInfo starts at most one program.

#include "about/SysInfo.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

using namespace platform;

namespace {

constexpr std::size_t Buffer = 1024;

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
    Dword type;
    std::string bytes;

    static Entry read(Input &in)
    {
        const std::uint8_t flags = in.byte();
        const Dword type = in.byte() % 8;
        const std::size_t length = (in.byte() | std::size_t(in.byte()) << 8) % (Buffer + 64);
        return {(flags & 1) != 0, (flags & 2) != 0, type, in.bytes(length)};
    }
};

// Keys 1 and 2 are the tool's and the location's; the registry behaves as
// Windows does, including ERROR_MORE_DATA for a value too large for the buffer.
class Registry final : public SystemAccess
{
public:
    Entry entries[2];
    bool filesExist = false;
    std::set<Hkey> open;
    int started = 0;

    long RegOpenKeyExA(Hkey, const char *subKey, Dword, Dword, Hkey *result) override
    {
        const Hkey key = std::strstr(subKey, "Location") ? 2 : 1;
        if (entries[key - 1].refused)
            return ErrorAccessDenied;
        *result = key;
        open.insert(key);
        return ErrorSuccess;
    }

    long RegQueryValueExA(Hkey key, const char *, Dword *, Dword *type, unsigned char *data, Dword *size) override
    {
        if (!open.count(key))
            return ErrorInvalidHandle;
        const Entry &entry = entries[key - 1];
        if (entry.missing)
            return ErrorFileNotFound;
        *type = entry.type;
        const bool fits = *size >= entry.bytes.size();
        *size = Dword(entry.bytes.size());
        if (!fits)
            return ErrorMoreData;
        std::memcpy(data, entry.bytes.data(), entry.bytes.size());
        return ErrorSuccess;
    }

    long RegCloseKey(Hkey key) override { return open.erase(key) ? ErrorSuccess : ErrorInvalidHandle; }
    bool startProgram(const std::string &) override { return ++started == 1; }
    bool startCommandLine(const std::string &) override { return ++started == 1; }
    bool isNormalFile(const std::string &) override { return filesExist; }
    bool isFile(const std::string &) override { return filesExist; }
};

void check(bool holds)
{
    if (!holds)
        std::abort();
}

void checkGetKeyValue(Registry &registry, const Entry &entry, const char *key, const std::string &before)
{
    std::string value = before;
    bool found = false;
    try {
        found = GetKeyValue(registry, HkeyLocalMachine, key, "PATH", value);
    } catch (const std::length_error &) {
        check(!entry.refused && !entry.missing && entry.bytes.empty());
        check(registry.open.empty());
        return;
    }
    check(registry.open.empty());
    const bool readable = !entry.refused && !entry.missing && entry.bytes.size() <= Buffer;
    check(found == readable);
    if (!found) {
        check(value.empty());
        return;
    }
    check(!entry.bytes.empty());
    std::string stored = entry.bytes;
    if (entry.type == RegSz) {
        if (stored.back() == '\0')
            stored.pop_back();
        check(value == stored);
    } else if (entry.type == RegDword) {
        stored.resize(4, '\0');
        const auto byte = [&](int i) { return std::uint32_t(std::uint8_t(stored[std::size_t(i)])) << (8 * i); };
        check(value == std::to_string(byte(0) | byte(1) | byte(2) | byte(3)));
    } else {
        check(value == before);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input in(data, size);
    Registry registry;
    registry.entries[0] = Entry::read(in);
    registry.entries[1] = Entry::read(in);
    registry.filesExist = in.byte() & 1;

    checkGetKeyValue(registry, registry.entries[0], "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "earlier text");
    checkGetKeyValue(registry, registry.entries[1], "SOFTWARE\\Microsoft\\Shared Tools Location", "");

    const bool started = StartSysInfo(registry);
    check(registry.open.empty());
    check(registry.started <= 1);
    check(!started || registry.started == 1);
    return 0;
}
