// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the phone book: the cursor either refuses the file with a
// StoreError or opens it and reads every contact. It never crashes, never
// changes the file and leaves nothing beside it.

#include "store/Recordset.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path &folder()
{
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "orlavin-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

std::string bytes(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void readEverything(const fs::path &file)
{
    Recordset cursor(file);
    std::size_t seen = 0;
    for (cursor.MoveFirst(); !cursor.Eof(); cursor.MoveNext()) {
        for (const Field field : {Field::Name, Field::Number, Field::Note})
            seen += cursor.value(field).size();
    }
    // Back from past the end, and before the first record.
    cursor.Move(-1);
    seen += cursor.value(Field::Note).size();
    cursor.Move(-cursor.recordCount() - 1);
    seen += cursor.value(Field::Name).size();
    cursor.Requery();
    if (seen > 0 && cursor.recordCount() == 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fs::path file = folder() / Recordset::FileName;
    const std::string input(reinterpret_cast<const char *>(data), size);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(input.data(), std::streamsize(input.size()));
    }

    try {
        readEverything(file);
    } catch (const StoreError &) {
    }

    if (bytes(file) != input) {
        std::fprintf(stderr, "the phone book was changed\n");
        std::abort();
    }
    for (const auto &entry : fs::directory_iterator(folder())) {
        if (entry.path() != file) {
            std::fprintf(stderr, "%s was left beside the phone book\n", entry.path().c_str());
            std::abort();
        }
    }
    fs::remove(file);
    return 0;
}
