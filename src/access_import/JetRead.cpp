// SPDX-License-Identifier: GPL-3.0-or-later
#include "access_import/JetRead.h"

#include "access_import/JetWire.h"
#include "platform/ChildProcess.h"
#include "store/PathText.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace jet {
namespace {

// Takes the reader's report as it comes: the columns, then the rows, then
// the end or why it stopped.
class Report
{
public:
    explicit Report(std::uint64_t fileSize) : m_fileSize(fileSize) { }

    // Takes every whole frame off the front of stream.
    void take(std::string &stream)
    {
        std::string_view rest(stream);
        wire::Tag tag{};
        std::string_view payload;
        while (wire::Decoder::nextFrame(rest, tag, payload))
            frame(tag, wire::Decoder(payload));
        stream.erase(0, stream.size() - rest.size());
    }

    std::uint64_t rowsRead() const { return m_table.rows.size(); }
    std::uint64_t rowsDeclared() const { return m_table.declaredRows; }

    // The table, once the report is complete.
    Table finish(int exitStatus)
    {
        // Windows tells a crash only by the exit status.
        if (exitStatus == -1)
            throw ReadError{ReadProblem::ReaderFailed, "ended abnormally"};
        if (!m_ended || exitStatus != 0)
            throw ReadError{ReadProblem::ReaderFailed,
                            "ended abnormally (exit status " + std::to_string(exitStatus) + ")"};
        // The library skips a row it cannot make sense of without a word: a
        // count other than the table's own means contacts would be lost.
        if (m_table.rows.size() != m_table.declaredRows)
            throw ReadError{ReadProblem::CountDiffers,
                            std::to_string(m_table.declaredRows) + " " + std::to_string(m_table.rows.size())};
        return std::move(m_table);
    }

private:
    void frame(wire::Tag tag, wire::Decoder in)
    {
        if (m_ended)
            wire::Decoder::fail();
        switch (tag) {
        case wire::Failure: {
            const std::uint8_t problem = in.u8();
            ReadError error{static_cast<ReadProblem>(problem), in.string()};
            if (problem < static_cast<std::uint8_t>(ReadProblem::Unreadable)
                || problem > static_cast<std::uint8_t>(ReadProblem::CopiedPage))
                wire::Decoder::fail();
            throw error;
        }
        case wire::Columns: {
            if (m_columns)
                wire::Decoder::fail();
            m_table.declaredRows = in.u64();
            const std::uint32_t count = in.u32();
            if (count == 0 || count > 256)
                wire::Decoder::fail();
            for (std::uint32_t i = 0; i < count; ++i) {
                Column column;
                column.type = in.u32();
                column.name = in.string();
                m_table.columns.push_back(std::move(column));
            }
            // A row takes at least a few bytes of the file.
            if (m_table.declaredRows > m_fileSize)
                wire::Decoder::fail();
            m_table.rows.reserve(std::min<std::uint64_t>(m_table.declaredRows, 1u << 20));
            m_columns = true;
            break;
        }
        case wire::Row: {
            if (!m_columns)
                wire::Decoder::fail();
            // More rows than the table records are not its rows.
            if (m_table.rows.size() >= m_table.declaredRows)
                throw ReadError{ReadProblem::CountDiffers,
                                std::to_string(m_table.declaredRows) + " " + std::to_string(m_table.rows.size() + 1)};
            std::vector<Value> row;
            row.reserve(m_table.columns.size());
            for (std::size_t i = 0; i < m_table.columns.size(); ++i)
                row.push_back(in.value());
            m_table.rows.push_back(std::move(row));
            break;
        }
        case wire::End:
            if (!m_columns)
                wire::Decoder::fail();
            m_ended = true;
            break;
        default:
            wire::Decoder::fail();
        }
        if (!in.atEnd())
            wire::Decoder::fail();
    }

    std::uint64_t m_fileSize;
    Table m_table;
    bool m_columns = false;
    bool m_ended = false;
};

} // namespace

Table readTelInfo(const std::filesystem::path &path, std::uint64_t size, const ReaderOptions &options)
{
    platform::ChildProcess reader(options.reader, {utf8(path.filename()), std::to_string(size)},
                                  path.parent_path());
    Report report(size);
    std::string stream;
    // Text can grow to three times its stored size, plus a few bytes a value.
    const std::uint64_t limit = 64 * 1024 * 1024 + 16 * size;
    std::uint64_t received = 0;
    for (;;) {
        const std::size_t before = stream.size();
        const platform::ChildProcess::Output output = reader.read(stream, options.silence);
        if (output == platform::ChildProcess::Output::End)
            break;
        received += stream.size() - before;
        if (output == platform::ChildProcess::Output::Silent || received > limit) {
            // A library that loops forever on a damaged file never returns.
            reader.kill();
            throw ReadError{ReadProblem::ReaderFailed, output == platform::ChildProcess::Output::Silent
                                                           ? "stopped reporting and was ended"
                                                           : "reported more than the file can hold and was ended"};
        }
        report.take(stream);
        if (options.progress)
            options.progress(report.rowsRead(), report.rowsDeclared());
    }
    return report.finish(reader.wait());
}

::Text typeName(std::uint32_t type)
{
    switch (type) {
    case Bool: return text("JetImport", "Yes/No");
    case Byte: return text("JetImport", "Byte");
    case Int: return text("JetImport", "Integer");
    case LongInt: return text("JetImport", "Long Integer");
    case Money: return text("JetImport", "Currency");
    case Float: return text("JetImport", "Single");
    case Double: return text("JetImport", "Double");
    case DateTime: return text("JetImport", "Date/Time");
    case Binary: return text("JetImport", "Binary");
    case Text: return text("JetImport", "Text");
    case Ole: return text("JetImport", "OLE Object");
    case Memo: return text("JetImport", "Memo");
    case RepId: return text("JetImport", "Replication ID");
    case Numeric: return text("JetImport", "Decimal");
    case Complex: return text("JetImport", "Attachment or multi-valued");
    default: return text("JetImport", "unknown");
    }
}

const char *sqlType(std::uint32_t type)
{
    switch (type) {
    case Bool: return "BOOLEAN";
    case Byte:
    case Int:
    case LongInt:
    case Complex: return "INTEGER";
    case Float:
    case Double: return "REAL";
    case DateTime: return "DATETIME";
    case Text:
    case Memo:
    case Money:   // exact decimal text
    case Numeric: // exact decimal text
    case RepId: return "TEXT";
    default: return "BLOB";
    }
}

} // namespace jet
