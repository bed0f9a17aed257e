// SPDX-License-Identifier: GPL-3.0-or-later
// orlavin-jet-reader FILE SIZE: reads "TelInfo" out of the Access file FILE,
// SIZE bytes long, in the current folder, and reports it on its standard
// output as access_import/JetWire.h describes. The program runs it to convert
// an old phone book; it is a program of its own so that a damaged file that
// makes the Access library crash or loop forever cannot take the program with
// it, and the program never loads that library.

#include "access_import/reader/JetScan.h"

#include "access_import/JetWire.h"
#include "platform/Environment.h"
#include "platform/ReportOutput.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace jet;

// Sends each page's rows as soon as they are read: what the program takes
// for a sign of life.
class Report : public TableSink
{
public:
    explicit Report(platform::ReportOutput output) : m_output(output) { }

    void columns(std::uint64_t declaredRows, const std::vector<Column> &columns) override
    {
        wire::Encoder payload;
        payload.u64(declaredRows);
        payload.u32(static_cast<std::uint32_t>(columns.size()));
        for (const Column &column : columns) {
            payload.u32(column.type);
            payload.string(column.name);
        }
        m_out.frame(wire::Columns, payload);
        send();
    }
    void row(const std::vector<Value> &values) override
    {
        wire::Encoder payload;
        for (const Value &value : values)
            payload.value(value);
        m_out.frame(wire::Row, payload);
        if (m_out.bytes().size() >= 1 << 20)
            send();
    }
    void pageDone() override { send(); }
    void end()
    {
        m_out.frame(wire::End, wire::Encoder());
        send();
    }
    void failure(const ReadError &error)
    {
        wire::Encoder payload;
        payload.u8(static_cast<std::uint8_t>(error.problem));
        payload.string(error.detail);
        m_out.frame(wire::Failure, payload);
        send();
    }

private:
    void send()
    {
        // Nobody left to read it: the program ended.
        if (!m_output.write(m_out.bytes().data(), m_out.bytes().size()))
            std::_Exit(3);
        m_out.clear();
    }

    platform::ReportOutput m_output;
    wire::Encoder m_out;
};

struct Closer {
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
};

} // namespace

int main(int argc, char *argv[])
{
    // The library writes notes about what it finds odd to both outputs.
    Report report(platform::ReportOutput::take());
    if (argc != 3)
        return 2;
    // The library looks at these (a search path for files, character sets,
    // debugging options); what it reads must depend on the file alone.
    for (const char *name : {"MDBICONV", "MDB_ICONV", "MDB_JET3_CHARSET", "MDBPATH", "MDBOPTS"})
        platform::unsetEnvironmentVariable(name);

    try {
        char *end = nullptr;
        const unsigned long long size = std::strtoull(argv[2], &end, 10);
        if (*end != '\0')
            return 2;
        const std::unique_ptr<MdbHandle, Closer> mdb(mdb_open(argv[1], MDB_NOFLAGS));
        if (!mdb)
            fail(ReadProblem::Unreadable);
        readTelInfo(mdb.get(), size, report);
        report.end();
    } catch (const ReadError &error) {
        report.failure(error);
    }
    return 0;
}
