#include "access_import/JetRead.h"

#include "access_import/JetValue.h"

#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <system_error>

namespace jet {
namespace {

// ---------------------------------------------------------------------------
// The stream from the reading child to the program: records of one tag byte.

enum Tag : std::uint8_t {
    TagColumns = 'C', // u64 declared rows, u32 count, then per column u32 type, string name
    TagRow = 'R',     // one value per column
    TagEnd = 'E',     // all rows sent
    TagFailure = 'F', // u8 ReadProblem
};

class Writer
{
public:
    explicit Writer(int fd) : m_fd(fd) { }

    void u8(std::uint8_t v) { raw(&v, 1); }
    void u32(std::uint32_t v) { raw(&v, sizeof v); }
    void u64(std::uint64_t v) { raw(&v, sizeof v); }
    void string(const std::string &s)
    {
        u64(s.size());
        raw(s.data(), s.size());
    }
    void value(const Value &v)
    {
        u8(static_cast<std::uint8_t>(v.kind));
        switch (v.kind) {
        case Value::Kind::Null:
            break;
        case Value::Kind::Integer:
            raw(&v.integer, sizeof v.integer);
            break;
        case Value::Kind::Real:
            raw(&v.real, sizeof v.real);
            break;
        case Value::Kind::Text:
        case Value::Kind::Blob:
            string(v.bytes);
            break;
        }
    }
    void flush()
    {
        std::size_t done = 0;
        while (done < m_buffer.size()) {
            const ssize_t n = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                _exit(4); // the program stopped listening
            done += static_cast<std::size_t>(n);
        }
        m_buffer.clear();
    }

private:
    void raw(const void *data, std::size_t n)
    {
        const char *p = static_cast<const char *>(data);
        m_buffer.append(p, n);
        if (m_buffer.size() >= 64 * 1024)
            flush();
    }

    int m_fd;
    std::string m_buffer;
};

class Reader
{
public:
    explicit Reader(const std::string &data) : m_data(data) { }

    bool atEnd() const { return m_at == m_data.size(); }
    std::uint8_t u8() { return pod<std::uint8_t>(); }
    std::uint32_t u32() { return pod<std::uint32_t>(); }
    std::uint64_t u64() { return pod<std::uint64_t>(); }
    std::string string()
    {
        const std::uint64_t n = u64();
        if (n > m_data.size() - m_at)
            damaged();
        std::string s = m_data.substr(m_at, n);
        m_at += n;
        return s;
    }
    Value value()
    {
        Value v;
        const std::uint8_t kind = u8();
        if (kind > static_cast<std::uint8_t>(Value::Kind::Blob))
            damaged();
        v.kind = static_cast<Value::Kind>(kind);
        switch (v.kind) {
        case Value::Kind::Null:
            break;
        case Value::Kind::Integer:
            v.integer = pod<std::int64_t>();
            break;
        case Value::Kind::Real:
            v.real = pod<double>();
            break;
        case Value::Kind::Text:
        case Value::Kind::Blob:
            v.bytes = string();
            break;
        }
        return v;
    }

private:
    template<typename T>
    T pod()
    {
        T v;
        if (sizeof v > m_data.size() - m_at)
            damaged();
        std::memcpy(&v, m_data.data() + m_at, sizeof v);
        m_at += sizeof v;
        return v;
    }

    const std::string &m_data;
    std::size_t m_at = 0;
};

// ---------------------------------------------------------------------------
// The child: reads with mdbtools.

constexpr int RowOffsetMask = 0x1fff;
constexpr int RowMovedFlag = 0x8000;

struct MdbCloser {
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
};
struct TableFreer {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};

// Makes text decoding independent of MDBICONV: Jet 4 and ACE text is UTF-16
// (the library's UCS-2 turns characters beyond the BMP into "??").
void decodeUtf16(MdbHandle *mdb)
{
    if (IS_JET3(mdb))
        return; // the code page the file names, or CP1252, as the library chose it
    mdb_iconv_close(mdb);
    mdb->iconv_in = iconv_open("UTF-8", "UTF-16LE");
    mdb->iconv_out = iconv_open("UTF-16LE", "UTF-8");
    if (mdb->iconv_in == reinterpret_cast<iconv_t>(-1))
        damaged();
}

void readInChild(const std::vector<char> &file, Writer &out)
{
    // The library looks at these (file search path, character sets, debug
    // options); this process is the child's own, so they can simply go.
    for (const char *name : {"MDBICONV", "MDB_ICONV", "MDB_JET3_CHARSET", "MDBPATH", "MDBOPTS"})
        unsetenv(name);

    // The library reads the bytes in memory, never the file itself (so never
    // a file MDBPATH points to either); after fork they are this process's own.
    std::unique_ptr<MdbHandle, MdbCloser> mdb(
        mdb_open_buffer(const_cast<char *>(file.data()), file.size(), MDB_NOFLAGS));
    if (!mdb)
        damaged();
    decodeUtf16(mdb.get());
    // The bind size stays at its default (values at or below 1,024 bytes crash
    // the library while it reads the catalogue); this reader binds nothing.
    if (!mdb_read_catalog(mdb.get(), MDB_ANY))
        damaged();

    MdbCatalogEntry *entry = nullptr;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (g_ascii_strcasecmp(e->object_name, "TelInfo") != 0)
            continue;
        if (e->object_type == MDB_TABLE) {
            entry = e;
            break;
        }
        if (e->object_type == MDB_LINKED_TABLE)
            throw ReadError{ReadProblem::TelInfoLinked};
    }
    if (!entry)
        throw ReadError{ReadProblem::NoTelInfo};

    std::unique_ptr<MdbTableDef, TableFreer> table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get()) || table->num_cols == 0)
        damaged();
    const unsigned columns = table->num_cols;

    out.u8(TagColumns);
    out.u64(table->num_rows);
    out.u32(columns);
    for (unsigned i = 0; i < columns; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        out.u32(static_cast<std::uint32_t>(col->col_type));
        out.string(col->name);
    }

    mdb_rewind_table(table.get());
    std::vector<MdbField> fields(columns);
    std::vector<Value> row(columns);
    const int rowCountOffset = mdb->fmt->row_count_offset;
    while (mdb_fetch_row(table.get())) {
        // The row just read is still on the current page: crack it again to
        // tell NULL from empty text, which the library's binding does not.
        const int rowNumber = static_cast<int>(table->cur_row) - 1;
        if (rowNumber < 0 || rowNumber > 1000)
            damaged();
        if (mdb_get_int16(mdb->pg_buf, rowCountOffset + 2 + rowNumber * 2) & RowMovedFlag)
            throw ReadError{ReadProblem::MovedRows};
        int rowStart = 0;
        std::size_t rowSize = 0;
        if (mdb_find_row(mdb.get(), rowNumber, &rowStart, &rowSize) != 0)
            damaged();
        if (mdb_crack_row(table.get(), rowStart & RowOffsetMask, rowSize, fields.data()) < 0)
            damaged();
        for (unsigned i = 0; i < columns; ++i) {
            const int colnum = fields[i].colnum;
            if (colnum < 0 || static_cast<unsigned>(colnum) >= columns)
                damaged();
            row[colnum] = cellValue(mdb.get(), static_cast<MdbColumn *>(g_ptr_array_index(table->columns, colnum)),
                               fields[i]);
        }
        out.u8(TagRow);
        for (const Value &v : row)
            out.value(v);
    }
    out.u8(TagEnd);
    out.flush();
}

[[noreturn]] void child(const std::vector<char> &file, int fd)
{
    // The library talks on stdout and stderr about what it finds odd.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    Writer out(fd);
    int code = 0;
    try {
        readInChild(file, out);
    } catch (const ReadError &error) {
        out.u8(TagFailure);
        out.u8(static_cast<std::uint8_t>(error.problem));
        out.flush();
    } catch (...) {
        code = 3;
    }
    _exit(code);
}

// Reads everything the child sends until it closes the pipe; false when it
// stays silent longer than the timeout or sends far more than it could.
bool drain(int fd, std::string &data, std::chrono::milliseconds timeout, std::size_t limit)
{
    char buf[64 * 1024];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        data.append(buf, static_cast<std::size_t>(n));
        if (data.size() > limit)
            return false;
    }
}

Table parse(const std::string &data, std::size_t fileSize)
{
    Reader in(data);
    Table table;
    if (in.atEnd())
        damaged();
    std::uint8_t tag = in.u8();
    if (tag == TagFailure) {
        const std::uint8_t problem = in.u8();
        if (problem < static_cast<std::uint8_t>(ReadProblem::Damaged)
            || problem > static_cast<std::uint8_t>(ReadProblem::MovedRows))
            damaged();
        throw ReadError{static_cast<ReadProblem>(problem)};
    }
    if (tag != TagColumns)
        damaged();
    table.declaredRows = in.u64();
    const std::uint32_t count = in.u32();
    if (count == 0 || count > MDB_MAX_COLS)
        damaged();
    for (std::uint32_t i = 0; i < count; ++i) {
        Column column;
        column.type = static_cast<int>(in.u32());
        column.name = in.string();
        table.columns.push_back(std::move(column));
    }
    // A row takes at least a few bytes of the file.
    if (table.declaredRows > fileSize)
        damaged();
    table.rows.reserve(std::min<std::uint64_t>(table.declaredRows, 1u << 20));
    for (;;) {
        tag = in.u8();
        if (tag == TagEnd)
            break;
        if (tag == TagFailure) {
            const std::uint8_t problem = in.u8();
            throw ReadError{problem == static_cast<std::uint8_t>(ReadProblem::MovedRows) ? ReadProblem::MovedRows
                                                                                          : ReadProblem::Damaged};
        }
        if (tag != TagRow || table.rows.size() >= table.declaredRows)
            damaged();
        std::vector<Value> row;
        row.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            row.push_back(in.value());
        table.rows.push_back(std::move(row));
    }
    if (!in.atEnd())
        damaged();
    // The library skips a row it cannot make sense of without a word: a count
    // that falls short of the table's own means contacts would be lost.
    if (table.rows.size() != table.declaredRows)
        damaged();
    return table;
}

} // namespace

Table readTelInfo(const std::vector<char> &file, std::chrono::milliseconds timeout)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        throw std::system_error(error, std::generic_category(), "fork");
    }
    if (pid == 0) {
        ::close(fds[0]);
        child(file, fds[1]);
    }
    ::close(fds[1]);

    std::string data;
    // Text can grow to three times its stored size, plus a few bytes a value.
    const std::size_t limit = 64 * 1024 * 1024 + 16 * file.size();
    const bool complete = drain(fds[0], data, timeout, limit);
    ::close(fds[0]);
    if (!complete)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        damaged();
    return parse(data, file.size());
}

const char *typeName(int type)
{
    switch (type) {
    case MDB_BOOL: return "Yes/No";
    case MDB_BYTE: return "Byte";
    case MDB_INT: return "Integer";
    case MDB_LONGINT: return "Long Integer";
    case MDB_MONEY: return "Currency";
    case MDB_FLOAT: return "Single";
    case MDB_DOUBLE: return "Double";
    case MDB_DATETIME: return "Date/Time";
    case MDB_BINARY: return "Binary";
    case MDB_TEXT: return "Text";
    case MDB_OLE: return "OLE Object";
    case MDB_MEMO: return "Memo";
    case MDB_REPID: return "Replication ID";
    case MDB_NUMERIC: return "Decimal";
    case MDB_COMPLEX: return "Attachment or multi-valued";
    default: return "unknown";
    }
}

const char *sqlType(int type)
{
    switch (type) {
    case MDB_BOOL: return "BOOLEAN";
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX: return "INTEGER";
    case MDB_FLOAT:
    case MDB_DOUBLE: return "REAL";
    case MDB_DATETIME: return "DATETIME";
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_MONEY:   // exact decimal text
    case MDB_NUMERIC: // exact decimal text
    case MDB_REPID: return "TEXT";
    default: return "BLOB";
    }
}

} // namespace jet
