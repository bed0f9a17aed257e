#include "store/PhoneFile.h"

#include <array>
#include <cstring>
#include <fstream>

PhoneFileKind detectPhoneFile(const std::filesystem::path &path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return PhoneFileKind::Missing;
    if (ec)
        return PhoneFileKind::Unreadable;
    if (std::filesystem::is_directory(status))
        return PhoneFileKind::Directory;
    // Reading a pipe or a device would wait for input that never comes.
    if (!std::filesystem::is_regular_file(status))
        return PhoneFileKind::Foreign;

    std::ifstream in(path, std::ios::binary);
    if (!in)
        return PhoneFileKind::Unreadable;
    std::array<char, 20> head{};
    in.read(head.data(), head.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0)
        return in.bad() ? PhoneFileKind::Unreadable : PhoneFileKind::Empty;

    const auto startsWith = [&](std::size_t at, const char *magic, std::size_t n) {
        return got >= at + n && std::memcmp(head.data() + at, magic, n) == 0;
    };
    if (startsWith(0, "SQLite format 3\0", 16))
        return PhoneFileKind::SQLite;
    if (startsWith(0, "\0\1\0\0", 4) && startsWith(4, "Standard Jet DB\0", 16))
        return PhoneFileKind::Jet;
    if (startsWith(0, "\0\1\0\0", 4) && startsWith(4, "Standard ACE DB\0", 16))
        return PhoneFileKind::Ace;
    return PhoneFileKind::Foreign;
}
