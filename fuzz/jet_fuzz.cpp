// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an old Access phone book, read as the reader program reads
// one: either a ReadError or "TelInfo" with every row as wide as its columns,
// never a crash or a read out of bounds in the reader's own code, and never
// an endless loop (the library's own parser of object properties has them,
// which is why the reader does without it).

#include "access_import/reader/JetScan.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

class Rows : public jet::TableSink
{
public:
    void columns(std::uint64_t, const std::vector<jet::Column> &columns) override
    {
        if (columns.empty() || m_width)
            std::abort();
        m_width = columns.size();
    }
    void row(const std::vector<jet::Value> &values) override
    {
        if (values.size() != m_width)
            std::abort();
    }
    void pageDone() override { }

private:
    std::size_t m_width = 0;
};

struct Closer {
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string file(reinterpret_cast<const char *>(data), size);
    const std::unique_ptr<MdbHandle, Closer> mdb(mdb_open_buffer(file.data(), file.size(), MDB_NOFLAGS));
    if (!mdb)
        return 0;
    Rows rows;
    try {
        jet::readTelInfo(mdb.get(), size, rows);
    } catch (const jet::ReadError &) {
    }
    return 0;
}
