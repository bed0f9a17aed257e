#include "store/StoreError.h"

std::string quoted(const std::filesystem::path &path)
{
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    return '"' + (ec ? path : full).string() + '"';
}
