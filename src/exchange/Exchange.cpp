// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/Exchange.h"

#include "exchange/TextLines.h"
#include "platform/Files.h"
#include "store/Recordset.h"
#include "store/StoreError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>

namespace fs = std::filesystem;

namespace {

enum class Format { VCard, Csv };

std::optional<Format> knownFormat(const fs::path &file)
{
    const std::string extension = utf8(file.extension());
    if (equalsIgnoringCase(extension, ".vcf") || equalsIgnoringCase(extension, ".vcard"))
        return Format::VCard;
    if (equalsIgnoringCase(extension, ".csv"))
        return Format::Csv;
    return std::nullopt;
}

Format formatOf(const fs::path &file)
{
    if (const std::optional<Format> format = knownFormat(file))
        return *format;
    throw StoreError(quoted(file) + " is neither a vCard file (.vcf) nor a CSV file (.csv), the two kinds "
                     "Orlavin exchanges contacts in.");
}

std::string count(std::int64_t n, const char *one, const char *many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Opens the file written beside file under a name of its own, so that file
// is never seen half-written.
fs::path createDraft(const fs::path &file)
{
    for (int attempt = 0;; ++attempt) {
        fs::path draft = file;
        draft += ".part" + std::to_string(std::random_device()() % 1000000);
        const std::error_code created = platform::createNewFile(draft);
        if (!created)
            return draft;
        if (created != std::errc::file_exists || attempt == 10)
            throw StoreError(quoted(file) + " could not be written: " + created.message() + ".");
    }
}

void placeDraft(const fs::path &draft, const fs::path &file, bool replace)
{
    const auto failed = [&](const std::string &why) {
        std::error_code ignored;
        fs::remove(draft, ignored);
        throw StoreError(quoted(file) + " could not be written: " + why);
    };
    std::error_code ec;
    const fs::perms perms = fs::status(draft, ec).permissions();
    if (ec || (ec = platform::finishFile(draft, perms)))
        failed(ec.message() + ".");
    ec = replace ? platform::replaceFile(draft, file) : platform::renameNoReplace(draft, file);
    if (ec == std::errc::file_exists)
        failed("a file of that name appeared while the contacts were written. It was left as it is.");
    if (ec)
        failed(ec.message() + ".");
    platform::syncFolder(file.parent_path());
}

} // namespace

bool isContactsFile(const fs::path &file)
{
    return knownFormat(file).has_value();
}

ExportReport exportPhoneBook(const fs::path &book, const fs::path &given, bool replace)
{
    ExportReport report;
    report.file = fs::absolute(given);
    const fs::path &file = report.file;
    const Format format = formatOf(file);
    std::error_code ec;
    if (!replace && fs::exists(fs::symlink_status(file, ec)))
        throw StoreError(quoted(file) + " already exists. Give --force to replace it." + " " + leftAsItIs().english());

    // Opened as for writing, though nothing is written, so that the engine
    // rolls back what a writer killed meanwhile left half done (it cannot
    // from a connection for reading alone); a read-only file it opens for
    // reading.
    const Recordset cursor(book, Recordset::Open::Existing);
    const fs::path draft = createDraft(file);
    {
        std::ofstream out(draft, std::ios::binary | std::ios::trunc);
        if (format == Format::Csv)
            writeCsvHeader(out);
        cursor.forEach([&](const Contact &contact) {
            format == Format::VCard ? writeVCard(out, contact) : writeCsv(out, contact);
            ++report.contacts;
        });
        out.flush();
        if (!out) {
            const std::string why = std::strerror(errno);
            out.close();
            fs::remove(draft, ec);
            throw StoreError(quoted(file) + " could not be written: " + why + ".");
        }
    }
    placeDraft(draft, file, replace);
    return report;
}

std::string ExportReport::message() const
{
    return "Wrote " + count(contacts, "contact", "contacts") + " to " + quoted(file) + ".";
}

ImportReport importIntoPhoneBook(const fs::path &book, const fs::path &given)
{
    ImportReport report;
    report.file = fs::absolute(given);
    report.book = fs::absolute(book);
    const fs::path &file = report.file;
    const std::string nothing = " Nothing was added to the phone book.";
    const Format format = formatOf(file);

    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status))
        throw StoreError(quoted(file) + " does not exist." + nothing);
    if (fs::is_directory(status))
        throw StoreError(quoted(file) + " is a folder, not a file of contacts." + nothing);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw StoreError(quoted(file) + " cannot be read: " + std::strerror(errno) + "." + nothing);

    const std::unique_ptr<ContactReader> reader = format == Format::VCard ? vCardReader(in) : csvReader(in);
    try {
        Recordset cursor(book);
        report.added = cursor.appendAll([&](Contact &contact) {
            while (reader->next(contact)) {
                if (!contact[std::size_t(Field::Name)].empty())
                    return true;
                constexpr std::size_t Listed = 5;
                if (report.skipped++ < std::int64_t(Listed))
                    report.skippedLines.push_back(reader->line());
            }
            if (in.bad())
                throw StoreError(quoted(file) + " could not be read to its end: " + std::strerror(errno) + ".");
            return false;
        });
    } catch (const InputError &error) {
        throw StoreError(quoted(file) + ", line " + std::to_string(error.line()) + ": " + error.what() + nothing);
    } catch (const StoreError &error) {
        throw StoreError(error.what() + nothing);
    }
    report.notes = reader->notes();
    return report;
}

std::string ImportReport::message() const
{
    std::string text = "Added " + count(added, "contact", "contacts") + " from " + quoted(file) + " to the phone book "
                       + quoted(book) + ".";
    if (skipped > 0) {
        std::string lines;
        for (const std::int64_t line : skippedLines)
            lines.append(lines.empty() ? "" : ", ").append(std::to_string(line));
        text += "\nSkipped " + count(skipped, "contact", "contacts") + " without a name (beginning on line"
                + (skipped == 1 ? " " : "s ") + lines + (skipped > std::int64_t(skippedLines.size()) ? ", ..." : "")
                + ").";
    }
    if (notes.numbersJoined > 0)
        text += "\nTook the spaces out of " + count(notes.numbersJoined, "number", "numbers")
                + ", which the phone book would read as several numbers: \"" + notes.joinedBefore + "\" became \""
                + notes.joinedAfter + "\".";
    if (!notes.ignored.empty()) {
        std::int64_t total = notes.ignoredElsewhere;
        std::string names;
        for (const auto &[name, n] : notes.ignored) {
            total += n;
            names.append(names.empty() ? "" : ", ").append(name + " (" + std::to_string(n) + ")");
        }
        if (notes.ignoredElsewhere > 0)
            names += ", others (" + std::to_string(notes.ignoredElsewhere) + ")";
        text += "\nLeft out " + count(total, "value", "values") + " the phone book has no field for: " + names + ".";
    }
    return text;
}
