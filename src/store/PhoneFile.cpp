// SPDX-License-Identifier: GPL-3.0-or-later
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
    std::array<char, 16> head{};
    in.read(head.data(), head.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0)
        return in.bad() ? PhoneFileKind::Unreadable : PhoneFileKind::Empty;

    if (got == head.size() && std::memcmp(head.data(), "SQLite format 3\0", head.size()) == 0)
        return PhoneFileKind::SQLite;

    // An Access database keeps the description of its catalog on its third
    // page, which begins with the kind of page and a 1: that it is there, in
    // a file of whole pages, tells an Access book whose first page is damaged.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    for (const std::uintmax_t pageSize : {2048u, 4096u}) {
        std::array<char, 2> page{};
        if (!ec && size % pageSize == 0 && size / pageSize >= 3
            && in.seekg(std::streamoff(2 * pageSize)).read(page.data(), page.size()) && page[0] == 2 && page[1] == 1)
            return PhoneFileKind::DamagedAccess;
        in.clear();
    }
    return PhoneFileKind::Foreign;
}
