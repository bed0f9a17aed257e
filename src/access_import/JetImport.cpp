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
#include <cstring>
#include <fstream>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;
using jet::Value;

constexpr const char *DraftSuffix = ".converting";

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

// Tells the user why the phone book was not converted, by the StoreError it
// throws; the original is left as it is.
class NotConverted
{
public:
    explicit NotConverted(fs::path book) : m_book(std::move(book)) { }

    [[noreturn]] void because(const std::string &why) const
    {
        throw StoreError("The phone book " + quoted(m_book) + " is in the old Access format and could not be "
                         "brought over to this program: " + why + "." + LeftAsItIs);
    }
    [[noreturn]] void systemError(int error, const fs::path &where, const char *doing) const
    {
        if (error == ENOSPC || error == EDQUOT)
            throw StoreError("There is no room left on the disk to bring the phone book " + quoted(m_book)
                             + " over from the old Access format. Make room and start Orlavin again." + LeftAsItIs);
        if (error == EACCES || error == EPERM || error == EROFS)
            because("the folder " + quoted(where.parent_path()) + " cannot be written (" + std::strerror(error) + ")");
        because(std::string(doing) + " " + quoted(where) + " failed (" + std::strerror(error) + ")");
    }
    [[noreturn]] void sqliteError(const SQLite::Exception &e, const fs::path &where) const
    {
        const int code = e.getErrorCode();
        if (code == SQLITE_FULL)
            systemError(ENOSPC, where, "writing");
        if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM)
            systemError(EACCES, where, "writing");
        because("writing " + quoted(where) + " failed (" + e.what() + ")");
    }

private:
    fs::path m_book;
};

struct FileDescriptor {
    int fd = -1;
    explicit FileDescriptor(int f) : fd(f) { }
    FileDescriptor(FileDescriptor &&other) noexcept : fd(std::exchange(other.fd, -1)) { }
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

std::string shortest(double d)
{
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, result.ptr);
}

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

// The converted table: the Access columns in their order, the three contact
// fields as TEXT under their exact names.
struct Plan {
    std::vector<std::string> names;
    std::vector<std::string> types;
    std::vector<bool> contactField;
};

Plan plan(const jet::Table &table, const NotConverted &refuse)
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
            refuse.because(std::string("its table \"TelInfo\" has no field \"") + FieldNames[i] + "\"");
    }
    return p;
}

// The rows as they will stand in the new file: a contact field holds text
// (a number in one becomes its digits); anything else keeps its value.
std::vector<std::vector<Value>> prepare(jet::Table &table, const Plan &p, const NotConverted &refuse)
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
                refuse.because("its field \"" + p.names[c] + "\" holds " + jet::typeName(table.columns[c].type)
                               + " data, not text");
            else
                continue;
            v.kind = Value::Kind::Text;
        }
    }
    return rows;
}

std::string createTable(const Plan &p)
{
    std::string sql = "CREATE TABLE \"TelInfo\" (";
    for (std::size_t c = 0; c < p.names.size(); ++c)
        sql += (c ? ", " : "") + sqlName(p.names[c]) + " " + p.types[c];
    return sql + ")";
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

// ---------------------------------------------------------------------------
// The steps of a conversion.

// The Access original as it was read. Its open file holds the lock that keeps
// a second conversion away until this one is over.
struct Original {
    FileDescriptor file;
    struct stat status {};
    std::vector<char> bytes{};
};

// What the new file will hold.
struct Contents {
    Plan plan;
    std::vector<std::vector<Value>> rows{};
};

// The new file, written beside the original under a name of its own. Once
// created, it goes again, with whatever the engine made beside it, unless it
// took the original's place.
class Draft
{
public:
    explicit Draft(const fs::path &book) : m_path(book.parent_path() / (book.filename().string() + DraftSuffix))
    {
        // One left by a conversion that was cut short is no one's: the lock says so.
        remove();
    }
    ~Draft()
    {
        if (m_created)
            remove();
    }
    Draft(const Draft &) = delete;
    Draft &operator=(const Draft &) = delete;

    const fs::path &path() const { return m_path; }
    void created() { m_created = true; }
    // It stands under the phone book's own name now.
    void placed() { m_created = false; }

private:
    void remove() const
    {
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            ::unlink((m_path.string() + suffix).c_str());
    }

    fs::path m_path;
    bool m_created = false;
};

// Locks the original and reads all of it once: the reader and the check work
// on these bytes.
Original lockAndReadOriginal(const fs::path &book, const NotConverted &refuse)
{
    Original original{FileDescriptor(::open(book.c_str(), O_RDONLY | O_CLOEXEC))};
    if (original.file.fd < 0)
        refuse.systemError(errno, book, "reading");
    // Only one conversion at a time: a second copy of the program started
    // meanwhile finds the lock taken. The lock changes nothing in the file.
    if (::flock(original.file.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            throw StoreError("The phone book " + quoted(book) + " is being brought over from the old Access format "
                             "by another copy of Orlavin. Start Orlavin again in a moment.");
        refuse.systemError(errno, book, "locking");
    }
    if (::fstat(original.file.fd, &original.status) != 0)
        refuse.systemError(errno, book, "reading");
    original.bytes.resize(static_cast<std::size_t>(original.status.st_size));
    for (std::size_t done = 0; done < original.bytes.size();) {
        const ssize_t n = ::read(original.file.fd, original.bytes.data() + done, original.bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            refuse.systemError(errno, book, "reading");
        if (n == 0)
            refuse.because("it became shorter while it was being read");
        done += static_cast<std::size_t>(n);
    }
    return original;
}

// Reads "TelInfo" out of the original's bytes, as the new file will hold it.
Contents readContacts(const fs::path &book, const Original &original, std::chrono::milliseconds timeout,
                      const NotConverted &refuse)
{
    jet::Table table;
    try {
        table = jet::readTelInfo(original.bytes, timeout);
    } catch (const jet::ReadError &error) {
        switch (error.problem) {
        case jet::ReadProblem::NoTelInfo:
            refuse.because("it has no table \"TelInfo\"");
        case jet::ReadProblem::TelInfoLinked:
            refuse.because("its table \"TelInfo\" is only a link to a table in another file");
        case jet::ReadProblem::MovedRows:
            refuse.because("some of its records were moved inside the file when they were edited, and they "
                           "cannot be read safely. Open it in Access, use \"Compact and Repair Database\" "
                           "and start Orlavin again");
        case jet::ReadProblem::Damaged:
            break;
        }
        refuse.because("it cannot be read, because it is damaged or encrypted");
    } catch (const std::system_error &error) {
        refuse.systemError(error.code().value(), book, "reading");
    }
    Contents contents{plan(table, refuse)};
    contents.rows = prepare(table, contents.plan, refuse);
    return contents;
}

void writeTable(const fs::path &file, const Contents &contents)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    // The file is thrown away whole when anything fails, so it needs no journal.
    db.exec("PRAGMA journal_mode = OFF");
    db.exec("PRAGMA synchronous = FULL");
    db.exec("BEGIN");
    db.exec(createTable(contents.plan));
    std::string sql = "INSERT INTO \"TelInfo\" VALUES (";
    for (std::size_t c = 0; c < contents.plan.names.size(); ++c)
        sql += c ? ", ?" : "?";
    SQLite::Statement insert(db, sql + ")");
    for (const auto &row : contents.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            const Value &v = row[c];
            const int at = static_cast<int>(c) + 1;
            switch (v.kind) {
            case Value::Kind::Null:
                insert.bind(at);
                break;
            case Value::Kind::Integer:
                insert.bind(at, v.integer);
                break;
            case Value::Kind::Real:
                insert.bind(at, v.real);
                break;
            case Value::Kind::Text:
                insert.bindNoCopy(at, v.bytes);
                break;
            case Value::Kind::Blob:
                // data() of an empty string is still a pointer, which keeps
                // an empty value from being stored as NULL.
                insert.bindNoCopy(at, v.bytes.data(), static_cast<int>(v.bytes.size()));
                break;
            }
        }
        insert.exec();
        insert.reset();
    }
    db.exec("COMMIT");
}

// Writes the new file under the draft's name, durable and with the original's
// permissions (a read-only original gives a read-only phone book).
void writeDraft(Draft &draft, const Contents &contents, mode_t mode, const NotConverted &refuse)
{
    FileDescriptor created(::open(draft.path().c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (created.fd < 0)
        refuse.systemError(errno, draft.path(), "creating");
    draft.created();
    try {
        writeTable(draft.path(), contents);
    } catch (const SQLite::Exception &e) {
        refuse.sqliteError(e, draft.path());
    }
    if (::fchmod(created.fd, mode & 0666) != 0)
        refuse.systemError(errno, draft.path(), "writing");
    if (::fsync(created.fd) != 0)
        refuse.systemError(errno, draft.path(), "writing");
    if (const int error = syncFolder(draft.path().parent_path()))
        refuse.systemError(error, draft.path(), "writing");
}

// Whether the file holds exactly the table and the rows read from Access.
bool readsBackAsWritten(const fs::path &file, const Contents &contents)
{
    const Plan &p = contents.plan;
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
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

    SQLite::Statement all(db, "SELECT * FROM \"TelInfo\" ORDER BY rowid");
    if (all.getColumnCount() != static_cast<int>(columns))
        return false;
    std::size_t r = 0;
    for (; all.executeStep(); ++r) {
        if (r >= contents.rows.size())
            return false;
        for (std::size_t c = 0; c < columns; ++c) {
            const Value &want = contents.rows[r][c];
            const SQLite::Column got = all.getColumn(static_cast<int>(c));
            const int type = got.getType();
            switch (want.kind) {
            case Value::Kind::Null:
                if (type != SQLITE_NULL)
                    return false;
                break;
            case Value::Kind::Integer:
                if (type != SQLITE_INTEGER || got.getInt64() != want.integer)
                    return false;
                break;
            case Value::Kind::Real:
                // A column of NUMERIC affinity (DATETIME) keeps a whole number as an integer.
                if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) || !(got.getDouble() == want.real))
                    return false;
                break;
            case Value::Kind::Text:
            case Value::Kind::Blob:
                if (type != (want.kind == Value::Kind::Text ? SQLITE_TEXT : SQLITE_BLOB)
                    || got.getString() != want.bytes)
                    return false;
                break;
            }
        }
    }
    return r == contents.rows.size();
}

void verifyDraft(const Draft &draft, const Contents &contents, const NotConverted &refuse)
{
    bool same = false;
    try {
        same = readsBackAsWritten(draft.path(), contents);
    } catch (const SQLite::Exception &e) {
        refuse.sqliteError(e, draft.path());
    }
    if (!same)
        refuse.because("the new file " + quoted(draft.path()) + " did not read back as written");
}

// Where the original is kept, and whether as a second name of the same file.
struct Kept {
    fs::path name;
    bool linked = false;
};

// Gives the original the first free name that says what it is. It gets that
// name as a hard link, so that the phone book's own name passes straight from
// the original to the new file and never stands empty, wherever the program
// is stopped; without hard links the original is moved instead.
Kept keepOriginal(const fs::path &book, const NotConverted &refuse)
{
    for (int n = 1; n <= 999; ++n) {
        const fs::path name = originalName(book, n);
        int error = ::link(book.c_str(), name.c_str()) == 0 ? 0 : errno;
        const bool linked = error == 0;
        if (error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP)
            error = renameNoReplace(book, name);
        if (error == 0)
            return {name, linked};
        if (error != EEXIST)
            refuse.systemError(error, book, "renaming");
    }
    refuse.because("there is no free name to keep the original under");
}

// Puts the draft in the original's place, the original kept under a name of
// its own, and returns that name; on a failure the original is back where it
// was. originalKept is called once the original has its second name.
fs::path changePlaces(const fs::path &book, const Original &original, Draft &draft, const NotConverted &refuse,
                      const std::function<void()> &originalKept)
{
    // Nothing may have changed the original since it was read.
    struct stat now {};
    if (::stat(book.c_str(), &now) != 0 || !sameFile(original.status, now))
        refuse.because("it was changed by another program while it was being brought over. Start Orlavin again");

    const Kept kept = keepOriginal(book, refuse);
    try {
        originalKept();
        const int error = kept.linked ? (::rename(draft.path().c_str(), book.c_str()) == 0 ? 0 : errno)
                                      : renameNoReplace(draft.path(), book);
        if (error)
            refuse.systemError(error, book, "renaming");
    } catch (...) {
        if (kept.linked)
            ::unlink(kept.name.c_str());
        else if (renameNoReplace(kept.name, book) != 0)
            throw StoreError("The phone book " + quoted(book) + " could not be brought over from the old Access "
                             "format, and the original could not be put back: it is kept as " + quoted(kept.name)
                             + ". Rename it to " + quoted(book) + " to use it again.");
        syncFolder(book.parent_path());
        throw;
    }
    draft.placed();
    syncFolder(book.parent_path());
    return kept.name;
}

std::optional<JetImportReport> convert(const fs::path &phoneMdb, const JetImportOptions &options)
{
    if (!isAccessFile(phoneMdb))
        return std::nullopt;

    std::error_code ec;
    fs::path book = fs::absolute(phoneMdb, ec);
    if (ec)
        book = phoneMdb;
    const NotConverted refuse(book);
    const auto step = [&options](JetImportStep done) {
        if (options.afterStep)
            options.afterStep(done);
    };

    const Original original = lockAndReadOriginal(book, refuse);
    const Contents contents = readContacts(book, original, options.readerTimeout, refuse);
    step(JetImportStep::Read);

    Draft draft(book);
    writeDraft(draft, contents, original.status.st_mode, refuse);
    step(JetImportStep::Written);

    verifyDraft(draft, contents, refuse);
    step(JetImportStep::Checked);

    JetImportReport report;
    report.book = book;
    report.original = changePlaces(book, original, draft, refuse, [&step] { step(JetImportStep::OriginalMoved); });
    report.contacts = static_cast<std::int64_t>(contents.rows.size());
    return report;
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
