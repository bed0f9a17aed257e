#include "access_import/JetImport.h"

#include "access_import/JetRead.h"
#include "store/Fields.h"
#include "store/StoreError.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using jet::Value;

constexpr const char *TempSuffix = ".converting";

bool sameName(const std::string &a, const char *b)
{
    return sqlite3_stricmp(a.c_str(), b) == 0;
}

std::string sqlName(const std::string &name)
{
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// A failure that leaves the original as it is.
class Failure
{
public:
    explicit Failure(fs::path book) : m_book(std::move(book)) { }

    [[noreturn]] void notConverted(const std::string &why) const
    {
        throw StoreError("The phone book " + quoted(m_book) + " is in the old Access format and could not be "
                         "brought over to this program: " + why + "." + LeftAsItIs);
    }
    [[noreturn]] void system(int error, const fs::path &where, const char *doing) const
    {
        if (error == ENOSPC || error == EDQUOT)
            throw StoreError("There is no room left on the disk to bring the phone book " + quoted(m_book)
                             + " over from the old Access format. Make room and start Orlavin again." + LeftAsItIs);
        if (error == EACCES || error == EPERM || error == EROFS)
            throw StoreError("The phone book " + quoted(m_book) + " is in the old Access format and could not be "
                             "brought over to this program: the folder " + quoted(where.parent_path())
                             + " cannot be written (" + std::strerror(error) + ")." + LeftAsItIs);
        throw StoreError("The phone book " + quoted(m_book) + " is in the old Access format and could not be "
                         "brought over to this program: " + doing + " " + quoted(where) + " failed ("
                         + std::strerror(error) + ")." + LeftAsItIs);
    }
    [[noreturn]] void sqlite(const SQLite::Exception &e, const fs::path &where) const
    {
        const int code = e.getErrorCode();
        if (code == SQLITE_FULL)
            system(ENOSPC, where, "writing");
        if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM)
            system(EACCES, where, "writing");
        notConverted("writing " + quoted(where) + " failed (" + e.what() + ")");
    }

private:
    fs::path m_book;
};

struct FileDescriptor {
    int fd = -1;
    explicit FileDescriptor(int f) : fd(f) { }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

int syncFolder(const fs::path &folder)
{
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0)
        return errno;
    return ::fsync(dir.fd) == 0 ? 0 : errno;
}

// Renames from to to unless to exists; returns 0 or the error (EEXIST when to
// exists). Where the file system cannot rename without replacing, a hard link
// and an unlink do the same.
int renameNoReplace(const fs::path &from, const fs::path &to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    if (::unlink(from.c_str()) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    return 0;
}

void removeTemporary(const fs::path &temp)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        ::unlink((temp.string() + suffix).c_str());
}

std::string shortest(double d)
{
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, result.ptr);
}

// The converted table: the Access columns in their order, the three contact
// fields as TEXT under their exact names.
struct Plan {
    std::vector<std::string> names;
    std::vector<std::string> types;
    std::vector<bool> contactField;
};

Plan plan(const jet::Table &table, const Failure &failure)
{
    Plan p;
    std::array<bool, 3> found{};
    for (const jet::Column &column : table.columns) {
        std::string name = column.name;
        std::string type = jet::sqlType(column.type);
        bool contact = false;
        for (std::size_t i = 0; i < FieldNames.size(); ++i) {
            if (sameName(column.name, FieldNames[i])) {
                found[i] = true;
                name = FieldNames[i];
                type = "TEXT";
                contact = true;
            }
        }
        p.names.push_back(std::move(name));
        p.types.push_back(std::move(type));
        p.contactField.push_back(contact);
    }
    for (std::size_t i = 0; i < FieldNames.size(); ++i) {
        if (!found[i])
            failure.notConverted(std::string("its table \"TelInfo\" has no field \"") + FieldNames[i] + "\"");
    }
    return p;
}

// The rows as they will stand in the new file: a contact field holds text
// (a number in one becomes its digits); anything else keeps its value.
std::vector<std::vector<Value>> prepare(jet::Table &table, const Plan &p, const Failure &failure)
{
    std::vector<std::vector<Value>> rows = std::move(table.rows);
    for (std::size_t c = 0; c < p.names.size(); ++c) {
        if (!p.contactField[c])
            continue;
        for (auto &row : rows) {
            Value &v = row[c];
            if (v.kind == Value::Kind::Integer)
                v.bytes = std::to_string(v.integer);
            else if (v.kind == Value::Kind::Real)
                v.bytes = shortest(v.real);
            else if (v.kind == Value::Kind::Blob)
                failure.notConverted("its field \"" + p.names[c] + "\" holds " + jet::typeName(table.columns[c].type)
                                     + " data, not text");
            else
                continue;
            v.kind = Value::Kind::Text;
        }
    }
    return rows;
}

// A prepared statement on SQLite's own interface, for binding and reading
// values by their exact type and size.
class Prepared
{
public:
    Prepared(SQLite::Database &db, const std::string &sql) : m_db(db.getHandle())
    {
        const int rc = sqlite3_prepare_v2(m_db, sql.c_str(), -1, &m_statement, nullptr);
        if (rc != SQLITE_OK)
            throw SQLite::Exception(m_db, rc);
    }
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;
    ~Prepared() { sqlite3_finalize(m_statement); }

    sqlite3_stmt *get() const { return m_statement; }
    // True while there is a row.
    bool step()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw SQLite::Exception(m_db, rc);
    }
    void reset() { sqlite3_reset(m_statement); }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

void bind(sqlite3_stmt *statement, int at, const Value &v)
{
    static const char empty = 0;
    int rc = SQLITE_OK;
    switch (v.kind) {
    case Value::Kind::Null:
        rc = sqlite3_bind_null(statement, at);
        break;
    case Value::Kind::Integer:
        rc = sqlite3_bind_int64(statement, at, v.integer);
        break;
    case Value::Kind::Real:
        rc = sqlite3_bind_double(statement, at, v.real);
        break;
    case Value::Kind::Text:
        rc = sqlite3_bind_text64(statement, at, v.bytes.empty() ? &empty : v.bytes.data(), v.bytes.size(),
                                 SQLITE_STATIC, SQLITE_UTF8);
        break;
    case Value::Kind::Blob:
        // A pointer is needed even for no bytes, or SQLite stores NULL.
        rc = sqlite3_bind_blob64(statement, at, v.bytes.empty() ? &empty : v.bytes.data(), v.bytes.size(),
                                 SQLITE_STATIC);
        break;
    }
    if (rc != SQLITE_OK)
        throw SQLite::Exception(sqlite3_db_handle(statement), rc);
}

std::string createTable(const Plan &p)
{
    std::string sql = "CREATE TABLE \"TelInfo\" (";
    for (std::size_t c = 0; c < p.names.size(); ++c)
        sql += (c ? ", " : "") + sqlName(p.names[c]) + " " + p.types[c];
    return sql + ")";
}

void write(const fs::path &temp, const Plan &p, const std::vector<std::vector<Value>> &rows)
{
    SQLite::Database db(temp.string(), SQLite::OPEN_READWRITE);
    // The file is thrown away whole when anything fails, so it needs no journal.
    db.exec("PRAGMA journal_mode = OFF");
    db.exec("PRAGMA synchronous = FULL");
    db.exec("BEGIN");
    db.exec(createTable(p));
    std::string sql = "INSERT INTO \"TelInfo\" VALUES (";
    for (std::size_t c = 0; c < p.names.size(); ++c)
        sql += c ? ", ?" : "?";
    Prepared insert(db, sql + ")");
    for (const auto &row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
            bind(insert.get(), static_cast<int>(c) + 1, row[c]);
        insert.step();
        insert.reset();
    }
    db.exec("COMMIT");
}

// Reads the new file back and compares it with what was read from Access.
bool matches(const fs::path &temp, const Plan &p, const std::vector<std::vector<Value>> &rows)
{
    SQLite::Database db(temp.string(), SQLite::OPEN_READONLY);
    SQLite::Statement integrity(db, "PRAGMA integrity_check");
    if (!integrity.executeStep() || integrity.getColumn(0).getString() != "ok")
        return false;

    SQLite::Statement info(db, "PRAGMA table_info(\"TelInfo\")");
    std::size_t columns = 0;
    while (info.executeStep()) {
        if (columns >= p.names.size() || info.getColumn(1).getString() != p.names[columns]
            || info.getColumn(2).getString() != p.types[columns])
            return false;
        ++columns;
    }
    if (columns != p.names.size())
        return false;

    Prepared all(db, "SELECT * FROM \"TelInfo\" ORDER BY rowid");
    sqlite3_stmt *s = all.get();
    if (sqlite3_column_count(s) != static_cast<int>(columns))
        return false;
    std::size_t r = 0;
    while (all.step()) {
        if (r >= rows.size())
            return false;
        for (std::size_t c = 0; c < columns; ++c) {
            const Value &want = rows[r][c];
            const int at = static_cast<int>(c);
            const int type = sqlite3_column_type(s, at);
            switch (want.kind) {
            case Value::Kind::Null:
                if (type != SQLITE_NULL)
                    return false;
                break;
            case Value::Kind::Integer:
                if (type != SQLITE_INTEGER || sqlite3_column_int64(s, at) != want.integer)
                    return false;
                break;
            case Value::Kind::Real:
                // A column of NUMERIC affinity (DATETIME) keeps a whole number as an integer.
                if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) || !(sqlite3_column_double(s, at) == want.real))
                    return false;
                break;
            case Value::Kind::Text:
            case Value::Kind::Blob: {
                if (type != (want.kind == Value::Kind::Text ? SQLITE_TEXT : SQLITE_BLOB))
                    return false;
                const void *data = want.kind == Value::Kind::Text ? static_cast<const void *>(sqlite3_column_text(s, at))
                                                                   : sqlite3_column_blob(s, at);
                const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, at));
                if (size != want.bytes.size() || (size && std::memcmp(data, want.bytes.data(), size) != 0))
                    return false;
                break;
            }
            }
        }
        ++r;
    }
    return r == rows.size();
}

// "Phone (Access original).mdb", then "Phone (Access original 2).mdb", ...
fs::path originalName(const fs::path &book, int n)
{
    const std::string label = n == 1 ? " (Access original)" : " (Access original " + std::to_string(n) + ")";
    return book.parent_path() / (book.stem().string() + label + book.extension().string());
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
           && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

} // namespace

std::string JetImportReport::message() const
{
    std::string what;
    if (contacts == 0)
        what = "It has been converted for this program; it holds no contacts.";
    else if (contacts == 1)
        what = "It has been converted for this program, and its 1 contact was brought over.";
    else
        what = "It has been converted for this program, and all " + std::to_string(contacts)
               + " contacts were brought over.";
    return "Your phone book " + quoted(book) + " was in the old Access format. " + what
           + " The Access original is kept, unchanged, as " + quoted(original) + ".";
}

namespace {

// An Access file, told by its first bytes: the older format (Jet 3 and Jet 4)
// or the later one (ACE). Only a regular file is read: reading a pipe or a
// device would wait for input that never comes.
bool isAccessFile(const fs::path &path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    std::array<char, 20> head{};
    in.read(head.data(), head.size());
    if (in.gcount() != std::streamsize(head.size()))
        return false;
    const std::string_view start(head.data(), head.size());
    return start == std::string_view("\0\1\0\0Standard Jet DB\0", 20)
           || start == std::string_view("\0\1\0\0Standard ACE DB\0", 20);
}

std::optional<JetImportReport> convert(const fs::path &phoneMdb, const JetImportOptions &options)
{
    if (!isAccessFile(phoneMdb))
        return std::nullopt;

    std::error_code ec;
    fs::path book = fs::absolute(phoneMdb, ec);
    if (ec)
        book = phoneMdb;
    const Failure failure(book);
    const auto step = [&options](JetImportStep done) {
        if (options.afterStep)
            options.afterStep(done);
    };

    // Read the whole file once; the reader and the check work on these bytes.
    FileDescriptor original(::open(book.c_str(), O_RDONLY | O_CLOEXEC));
    if (original.fd < 0)
        failure.system(errno, book, "reading");
    // Only one conversion at a time: a second copy of the program started
    // meanwhile finds the lock taken. The lock changes nothing in the file.
    if (::flock(original.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            throw StoreError("The phone book " + quoted(book) + " is being brought over from the old Access format "
                             "by another copy of Orlavin. Start Orlavin again in a moment.");
        failure.system(errno, book, "locking");
    }
    struct stat before {};
    if (::fstat(original.fd, &before) != 0)
        failure.system(errno, book, "reading");
    std::vector<char> bytes(static_cast<std::size_t>(before.st_size));
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::read(original.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failure.system(errno, book, "reading");
        if (n == 0)
            failure.notConverted("it became shorter while it was being read");
        done += static_cast<std::size_t>(n);
    }

    jet::Table table;
    try {
        table = jet::readTelInfo(bytes, options.readerTimeout);
    } catch (const jet::ReadError &error) {
        switch (error.failure) {
        case jet::Failure::NoTelInfo:
            failure.notConverted("it has no table \"TelInfo\"");
        case jet::Failure::TelInfoLinked:
            failure.notConverted("its table \"TelInfo\" is only a link to a table in another file");
        case jet::Failure::MovedRows:
            failure.notConverted("some of its records were moved inside the file when they were edited, and they "
                                 "cannot be read safely. Open it in Access, use \"Compact and Repair Database\" "
                                 "and start Orlavin again");
        case jet::Failure::Damaged:
            break;
        }
        failure.notConverted("it cannot be read, because it is damaged or encrypted");
    } catch (const std::system_error &error) {
        failure.system(error.code().value(), book, "reading");
    }

    const Plan p = plan(table, failure);
    const std::vector<std::vector<Value>> rows = prepare(table, p, failure);
    step(JetImportStep::Read);

    // The new file is written beside the original under a temporary name. One
    // left by a conversion that was cut short is no one's: the lock says so.
    const fs::path temp = book.parent_path() / (book.filename().string() + TempSuffix);
    removeTemporary(temp);
    bool tempExists = false;
    try {
        FileDescriptor created(::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (created.fd < 0)
            failure.system(errno, temp, "creating");
        tempExists = true;

        try {
            write(temp, p, rows);
        } catch (const SQLite::Exception &e) {
            failure.sqlite(e, temp);
        }
        // The same permissions as the original (a read-only one stays read-only).
        if (::fchmod(created.fd, before.st_mode & 0666) != 0)
            failure.system(errno, temp, "writing");
        if (::fsync(created.fd) != 0)
            failure.system(errno, temp, "writing");
        if (const int error = syncFolder(book.parent_path()))
            failure.system(error, temp, "writing");
        step(JetImportStep::Written);

        bool same = false;
        try {
            same = matches(temp, p, rows);
        } catch (const SQLite::Exception &e) {
            failure.sqlite(e, temp);
        }
        if (!same)
            failure.notConverted("the new file " + quoted(temp) + " did not read back as written");
        step(JetImportStep::Checked);

        // Nothing may have changed the original since it was read.
        struct stat now {};
        if (::stat(book.c_str(), &now) != 0 || !sameFile(before, now))
            failure.notConverted("it was changed by another program while it was being brought over. Start "
                                 "Orlavin again");

        // The original gets its second name as a hard link, so that the book's
        // own name passes straight from the original to the new file and never
        // stands empty, wherever the program is stopped. Without hard links the
        // original is moved instead.
        fs::path kept;
        bool linked = false;
        for (int n = 1; kept.empty(); ++n) {
            if (n > 999)
                failure.notConverted("there is no free name to keep the original under");
            const fs::path name = originalName(book, n);
            int error = ::link(book.c_str(), name.c_str()) == 0 ? 0 : errno;
            linked = error == 0;
            if (error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP)
                error = renameNoReplace(book, name);
            if (error == 0)
                kept = name;
            else if (error != EEXIST)
                failure.system(error, book, "renaming");
        }
        try {
            step(JetImportStep::OriginalMoved);
            const int error = linked ? (::rename(temp.c_str(), book.c_str()) == 0 ? 0 : errno)
                                     : renameNoReplace(temp, book);
            if (error)
                failure.system(error, book, "renaming");
        } catch (...) {
            // Put the original back where it was.
            if (linked)
                ::unlink(kept.c_str());
            else if (renameNoReplace(kept, book) != 0)
                throw StoreError("The phone book " + quoted(book) + " could not be brought over from the old Access "
                                 "format, and the original could not be put back: it is kept as " + quoted(kept)
                                 + ". Rename it to " + quoted(book) + " to use it again.");
            syncFolder(book.parent_path());
            throw;
        }
        tempExists = false;
        syncFolder(book.parent_path());

        JetImportReport report;
        report.book = book;
        report.original = kept;
        report.contacts = static_cast<std::int64_t>(rows.size());
        return report;
    } catch (...) {
        if (tempExists)
            removeTemporary(temp);
        throw;
    }
}

} // namespace

std::optional<JetImportReport> convertJetPhoneBook(const fs::path &phoneMdb, const JetImportOptions &options)
{
    try {
        return convert(phoneMdb, options);
    } catch (const std::bad_alloc &) {
        // Whatever was written is gone again by now.
        throw StoreError("There is not enough memory to bring the phone book " + quoted(phoneMdb)
                         + " over from the old Access format." + LeftAsItIs);
    }
}
