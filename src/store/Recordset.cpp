#include "store/Recordset.h"

#include "platform/Platform.h"
#include "store/PhoneFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

namespace {

constexpr int BusyTimeoutMs = 5000;

std::size_t index(Field field) { return static_cast<std::size_t>(field); }

std::string columnText(const SQLite::Column &column)
{
    return column.isNull() ? std::string() : column.getString();
}

// Makes a phone book with an empty "TelInfo" at path, whole or not at all: it
// is built beside path under a name of its own and linked into place once
// complete, so that the program killed meanwhile leaves no half-made file
// there, and a file that appeared at path meanwhile is never written over.
void createPhoneBook(const std::filesystem::path &path, const std::string &name)
{
    std::filesystem::path draft = path;
    draft += "-new" + std::to_string(std::random_device()());
    // Made here rather than by the engine, for the system's reason when it
    // cannot be.
    if (const std::error_code claimed = platform::createNewFile(draft))
        throw StoreError(name + " could not be created: " + claimed.message() + ".");
    std::error_code placed;
    try {
        SQLite::Database db(utf8(draft), SQLite::OPEN_READWRITE);
        db.exec("CREATE TABLE \"TelInfo\" (\"Name\" TEXT, \"Phone No\" TEXT, \"Note\" TEXT)");
    } catch (const SQLite::Exception &e) {
        std::filesystem::remove(draft, placed);
        throw StoreError(name + " could not be created (" + e.what() + ").");
    }
    std::filesystem::create_hard_link(draft, path, placed);
    if (placed && placed != std::errc::file_exists && !std::filesystem::exists(path)) {
        // A file system without hard links, such as FAT: moving the draft is
        // the next best; only a file appearing in that very instant is lost.
        std::filesystem::rename(draft, path, placed);
    }
    std::error_code ignored;
    std::filesystem::remove(draft, ignored);
    if (placed)
        throw StoreError(name + " could not be created: " + placed.message() + ".");
}

} // namespace

Recordset::Recordset(const std::filesystem::path &path) : m_path(path)
{
    const std::string name = "The phone book " + quoted(path);

    bool created = false;
    switch (detectPhoneFile(path)) {
    case PhoneFileKind::Missing:
        createPhoneBook(path, name);
        created = true;
        break;
    case PhoneFileKind::Directory:
        throw StoreError(name + " is a folder, not a phone book file.");
    case PhoneFileKind::Unreadable:
        throw StoreError(name + " cannot be read: " + std::strerror(errno) + ".");
    case PhoneFileKind::Empty:
        throw StoreError(name + " is an empty file, not a phone book." + LeftAsItIs);
    case PhoneFileKind::Foreign:
        throw StoreError(name + " is not a phone book of this program (it is not an SQLite database)."
                         + LeftAsItIs);
    case PhoneFileKind::SQLite:
        break;
    }

    try {
        // Only the thread that opened it uses the connection, so SQLite need not
        // lock it around every call.
        m_db = std::make_unique<SQLite::Database>(utf8(path), SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX);
        m_db->setBusyTimeout(BusyTimeoutMs);
        // Each change must be on the disk when the call returns.
        m_db->exec("PRAGMA synchronous = FULL");

        SQLite::Statement kind(*m_db, "SELECT type FROM sqlite_master WHERE name = 'TelInfo' COLLATE NOCASE");
        if (!kind.executeStep())
            throw StoreError(name + " has no table \"TelInfo\"." + LeftAsItIs);
        if (kind.getColumn(0).getString() != "table")
            throw StoreError(name + " holds \"TelInfo\" as a " + kind.getColumn(0).getString()
                             + ", not as a table." + LeftAsItIs);

        std::array<bool, 3> found{};
        SQLite::Statement info(*m_db, "PRAGMA table_info(\"TelInfo\")");
        while (info.executeStep()) {
            const std::string column = info.getColumn(1).getString();
            for (std::size_t i = 0; i < FieldNames.size(); ++i)
                found[i] = found[i] || sqlite3_stricmp(column.c_str(), FieldNames[i]) == 0;
        }
        for (std::size_t i = 0; i < FieldNames.size(); ++i) {
            if (!found[i])
                throw StoreError(name + ": the table \"TelInfo\" lacks the field \"" + FieldNames[i] + "\"."
                                 + LeftAsItIs);
        }

        Requery();
    } catch (const SQLite::Exception &e) {
        m_db.reset();
        if (created)
            std::filesystem::remove(path);
        const int code = e.getErrorCode();
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            throw StoreError(name + " is in use by another program. Close it there and start again.");
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
            throw StoreError(name + " is damaged and cannot be read (" + e.what() + ")." + LeftAsItIs);
        throw StoreError(name + " cannot be opened (" + e.what() + ")." + LeftAsItIs);
    } catch (const StoreError &) {
        m_db.reset();
        if (created)
            std::filesystem::remove(path);
        throw;
    }
}

void Recordset::Requery()
{
    saveChanges();
    m_readRow.reset();
    try {
        // SQLite counts the commits of other connections; when there was none
        // and this cursor wrote nothing since the last read, the table is as
        // the keyset holds it.
        const std::int64_t version = m_db->execAndGet("PRAGMA data_version").getInt64();
        if (m_scannedVersion != version) {
            readKeyset();
            m_scannedVersion = version;
        }
    } catch (const SQLite::Exception &e) {
        fail(e, Access::Read);
    }
    m_pos = 0;
    m_loaded.reset();
}

void Recordset::readKeyset()
{
    std::vector<std::int64_t> rowids;
    std::vector<std::string> names;
    // The book seldom changes size between two reads.
    rowids.reserve(m_rowids.size());
    names.reserve(m_names.size());

    // Read with SQLite's own calls: in a large book the wrapper's objects for
    // every column of every row cost more than the reading itself.
    sqlite3 *db = m_db->getHandle();
    sqlite3_stmt *statement = nullptr;
    int result = sqlite3_prepare_v2(db, "SELECT rowid, \"Name\" FROM \"TelInfo\" ORDER BY rowid", -1, &statement,
                                    nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> scan(statement, sqlite3_finalize);
    if (result != SQLITE_OK)
        throw SQLite::Exception(db, result);
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        rowids.push_back(sqlite3_column_int64(statement, 0));
        // As bytes, so that a value stored as a blob keeps every byte.
        const auto *name = static_cast<const char *>(sqlite3_column_blob(statement, 1));
        names.emplace_back(name ? name : "", std::size_t(sqlite3_column_bytes(statement, 1)));
    }
    if (result != SQLITE_DONE)
        throw SQLite::Exception(db, result);

    m_rowids = std::move(rowids);
    m_names = std::move(names);
}

void Recordset::MoveFirst()
{
    saveChanges();
    m_pos = 0;
    m_loaded.reset();
}

void Recordset::Move(std::int64_t rows)
{
    saveChanges();
    const std::int64_t size = recordCount();
    // Before the first or past the last record there is no current record.
    m_pos = std::clamp(m_pos + rows, std::int64_t{-1}, size);
    m_loaded.reset();
}

void Recordset::MoveNext()
{
    Move(1);
}

bool Recordset::Eof() const
{
    return m_pos >= recordCount();
}

void Recordset::AddNew()
{
    saveChanges();
    m_adding = true;
}

void Recordset::Update()
{
    if (!m_adding) {
        saveChanges();
        return;
    }
    const auto text = [this](Field f) { return m_edits[index(f)].value_or(std::string()); };
    const std::string name = text(Field::Name);
    m_scannedVersion.reset();
    try {
        SQLite::Statement insert(*m_db,
                                 "INSERT INTO \"TelInfo\" (\"Name\", \"Phone No\", \"Note\") VALUES (?, ?, ?)");
        insert.bind(1, name);
        insert.bind(2, text(Field::Number));
        insert.bind(3, text(Field::Note));
        insert.exec();
    } catch (const SQLite::Exception &e) {
        discardChanges();
        fail(e, Access::Write);
    }
    m_rowids.push_back(m_db->getLastInsertRowid());
    m_names.push_back(name);
    discardChanges();
}

void Recordset::Delete()
{
    discardChanges();
    if (!hasCurrent())
        return;
    m_scannedVersion.reset();
    try {
        SQLite::Statement remove(*m_db, "DELETE FROM \"TelInfo\" WHERE rowid = ?");
        remove.bind(1, m_rowids[m_pos]);
        remove.exec();
    } catch (const SQLite::Exception &e) {
        fail(e, Access::Write);
    }
    m_rowids.erase(m_rowids.begin() + m_pos);
    m_names.erase(m_names.begin() + m_pos);
    // The deleted record leaves no current record behind until the next move.
    m_pos = recordCount();
    m_loaded.reset();
}

std::string Recordset::value(Field field) const
{
    const auto &edit = m_edits[index(field)];
    if (m_adding || (edit && hasCurrent()))
        return edit.value_or(std::string());
    if (!hasCurrent())
        return {};
    if (field == Field::Name)
        return m_names[m_pos];
    return loaded()[index(field)];
}

void Recordset::setValue(Field field, std::string text)
{
    if (m_adding) {
        m_edits[index(field)] = std::move(text);
        return;
    }
    if (!hasCurrent())
        return;
    const std::string &stored = field == Field::Name ? m_names[m_pos] : loaded()[index(field)];
    if (text == stored)
        m_edits[index(field)].reset();
    else
        m_edits[index(field)] = std::move(text);
}

bool Recordset::hasCurrent() const
{
    return m_pos >= 0 && m_pos < recordCount();
}

const std::array<std::string, 3> &Recordset::loaded() const
{
    if (m_loaded)
        return *m_loaded;
    std::array<std::string, 3> row;
    try {
        if (!m_readRow)
            m_readRow.emplace(*m_db, "SELECT \"Name\", \"Phone No\", \"Note\" FROM \"TelInfo\" WHERE rowid = ?");
        m_readRow->bind(1, m_rowids[m_pos]);
        // A record removed by another instance meanwhile reads as empty.
        if (m_readRow->executeStep()) {
            for (std::size_t i = 0; i < row.size(); ++i)
                row[i] = columnText(m_readRow->getColumn(static_cast<int>(i)));
        }
        m_readRow->reset();
    } catch (const SQLite::Exception &e) {
        m_readRow.reset();
        fail(e, Access::Read);
    }
    return m_loaded.emplace(std::move(row));
}

void Recordset::saveChanges()
{
    // Every move passes here; most have nothing to save.
    if (!m_adding && std::none_of(m_edits.begin(), m_edits.end(), [](const auto &edit) { return edit.has_value(); }))
        return;
    if (m_adding || !hasCurrent()) {
        // A move abandons a record being added.
        discardChanges();
        return;
    }
    std::string sql;
    for (std::size_t i = 0; i < FieldNames.size(); ++i) {
        if (m_edits[i])
            sql += std::string(sql.empty() ? "" : ", ") + "\"" + FieldNames[i] + "\" = ?";
    }
    if (sql.empty())
        return;

    int changed = 0;
    m_scannedVersion.reset();
    try {
        SQLite::Statement update(*m_db, "UPDATE \"TelInfo\" SET " + sql + " WHERE rowid = ?");
        int at = 1;
        for (const auto &edit : m_edits) {
            if (edit)
                update.bind(at++, *edit);
        }
        update.bind(at, m_rowids[m_pos]);
        changed = update.exec();
    } catch (const SQLite::Exception &e) {
        discardChanges();
        fail(e, Access::Write);
    }
    if (changed == 0) {
        discardChanges();
        throw StoreError("The change was not saved: the contact was removed from the phone book "
                         + quoted(m_path) + " meanwhile.");
    }
    if (const auto &name = m_edits[index(Field::Name)])
        m_names[m_pos] = *name;
    discardChanges();
}

void Recordset::discardChanges()
{
    m_adding = false;
    m_edits = {};
    m_loaded.reset();
}

void Recordset::fail(const SQLite::Exception &e, Access access) const
{
    const bool writing = access == Access::Write;
    const std::string book = "the phone book " + quoted(m_path);
    const std::string lost = writing ? " The change was not saved." : "";
    switch (e.getErrorCode()) {
    case SQLITE_READONLY:
        throw StoreError("The phone book " + quoted(m_path) + " is read-only." + lost);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw StoreError("Another program is using " + book + "." + lost + " Please try again.");
    case SQLITE_FULL:
        throw StoreError("There is no room left on the disk for " + book + "." + lost);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw StoreError("The phone book " + quoted(m_path) + " is damaged (" + e.what() + ")." + lost);
    case SQLITE_IOERR:
        // The engine tells a file made read-only meanwhile only as a failed
        // write; opening it for writing, neither creating nor cutting it, can.
        if (writing && !std::fstream(m_path, std::ios::binary | std::ios::in | std::ios::out))
            throw StoreError("The phone book " + quoted(m_path) + " is read-only." + lost);
        break;
    case SQLITE_CANTOPEN:
        // The one file a write opens is the journal beside the phone book.
        if (writing)
            throw StoreError("The phone book " + quoted(m_path)
                             + " cannot be changed: no file can be created in its folder." + lost);
        break;
    default:
        break;
    }
    throw StoreError(std::string("Orlavin could not ") + (writing ? "write" : "read") + " " + book + " (" + e.what() + ")." + lost);
}
