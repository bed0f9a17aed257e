// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/Formats.h"
#include "exchange/TextLines.h"

#include <array>

namespace {

// Turns CSV text into contacts and contacts back into CSV text. When reading, readRecord splits
// one record into m_fields, readHeader matches the first record's columns to the phone book's
// fields, and next carries each later record into a Contact through that match. m_fields is one
// shared buffer that readRecord refills, so its contents must be used before the next call.
// Writing keeps no state, but the header has to go out once, before the contacts, for the reader
// to understand the result.
class CsvReader : public ContactReader
{
public:
    explicit CsvReader(std::istream &in) : m_lines(in) { }

    bool next(Contact &contact) override
    {
        // Read on the first call and not in the constructor, so a bad header comes out of next as
        // an InputError, inside the try block of importIntoPhoneBook.
        if (!m_headerRead)
            readHeader();
        for (;;) {
            // Under a header of one column an empty line does pass, as a contact with an empty
            // name.
            if (!readRecord())
                return false;
            // A blank line is no record, though RFC 4180 counts it as one.
            if (m_fields.size() == 1 && m_fields.front().empty() && m_header.size() > 1)
                continue;
            break;
        }
        if (m_fields.size() > m_header.size())
            throw InputError(m_line, text("Exchange", "this record has %1 fields, more than the %2 columns the header "
                                                      "names.")
                                         .arg(std::to_string(m_fields.size())).arg(std::to_string(m_header.size())));
        // A short record is padded with empty fields: under Name,Phone No,Note the record Ann,12
        // gets an empty third one. The loops below index by column and rely on the equal sizes.
        m_fields.resize(m_header.size());
        for (std::size_t i = 0; i < m_header.size(); ++i) {
            if (m_field[i] < 0 && !m_fields[i].empty())
                m_notes.ignore(m_header[i]);
        }
        for (std::size_t f = 0; f < contact.size(); ++f) {
            const int column = m_columns[f];
            std::string &value = contact[f];
            // Moving is possible because readHeader gives a column to at most one field. A field
            // without a column is set to empty, which clears what contact held before.
            value = column < 0 ? std::string() : std::move(m_fields[std::size_t(column)]);
            requireUtf8(value, m_line, text("Exchange", "the field \"%1\"").arg(FieldNames[f]));
        }
        std::string &name = contact[std::size_t(Field::Name)];
        name = withLineFeeds(trimmed(name));
        contact[std::size_t(Field::Number)] = singleSpaced(contact[std::size_t(Field::Number)]);
        contact[std::size_t(Field::Note)] = withLineFeeds(contact[std::size_t(Field::Note)]);
        return true;
    }

private:
    void readHeader()
    {
        m_headerRead = true;
        if (!readRecord())
            throw InputError(1, text("Exchange", "the file is empty; a CSV file of contacts begins with a header "
                                                 "such as Name,Phone No,Note."));
        m_header.clear();
        for (std::string &field : m_fields) {
            requireUtf8(field, m_line, text("Exchange", "the header"));
            m_header.emplace_back(trimmed(field));
        }
        // The first column to match a field takes it. With Name,Note,note the third stays at -1,
        // so next counts its non-empty values as left out.
        m_field.assign(m_header.size(), -1);
        for (std::size_t f = 0; f < FieldNames.size(); ++f) {
            for (std::size_t i = 0; i < m_header.size(); ++i) {
                if (m_field[i] < 0 && equalsIgnoringCase(m_header[i], FieldNames[f])) {
                    m_columns[f] = int(i);
                    m_field[i] = int(f);
                    break;
                }
            }
        }
        if (m_columns[std::size_t(Field::Name)] < 0) {
            std::string names;
            for (const std::string &column : m_header)
                names.append(names.empty() ? "" : ", ").append("\"" + column + "\"");
            //: %1 lists the header's columns, each in quotes.
            throw InputError(1, text("Exchange", "the header names no column \"Name\" (its columns: %1); a CSV file "
                                                 "of contacts begins with a header such as Name,Phone No,Note.")
                                    .arg(names));
        }
    }

    // Reads the fields of the next record, which quoted line breaks may
    // spread over several lines; false at the end of the file.
    bool readRecord()
    {
        std::string line;
        if (!m_lines.next(line))
            return false;
        // Noted before any continuation line is read, so that messages and line() give the line
        // the record begins on.
        m_line = m_lines.number();
        m_fields.assign(1, std::string());
        std::size_t size = 0;
        bool quoted = false;
        for (;;) {
            // The text "a ""b""",c yields the fields a "b" and c: inside quotes a doubled quote
            // stands for one, and a single one ends the quoting.
            for (std::size_t i = 0; i < line.size(); ++i) {
                const char c = line[i];
                std::string &field = m_fields.back();
                if (quoted) {
                    if (c != '"')
                        field += c;
                    else if (i + 1 < line.size() && line[i + 1] == '"')
                        field += line[++i];
                    else
                        quoted = false;
                } else if (c == ',') {
                    m_fields.emplace_back();
                } else if (c == '"' && field.empty()) {
                    quoted = true;
                } else {
                    // A stray quote, or text after a closing one: kept as written.
                    field += c;
                }
            }
            if (!quoted)
                return true;
            // Adds up the lines of a record still open, so a forgotten closing quote cannot pull
            // the rest of a huge file into memory.
            size += line.size();
            if (size > TextLines::MaxLine)
                throw InputError(m_line, text("Exchange", "this record is longer than 64 MB, which no CSV file of "
                                                          "contacts holds."));
            if (!m_lines.next(line))
                throw InputError(m_line, text("Exchange", "the quoted field that begins on this line has no closing "
                                                          "quote: the file is cut short or damaged."));
            m_fields.back() += '\n';
        }
    }

    // The numbers as the phone book keeps them, one space between two.
    static std::string singleSpaced(std::string_view text)
    {
        std::string out;
        // Trimming first means the first character is no space, so out is not empty when back()
        // looks at it. A tab and two spaces between 12 and 34 become one space.
        for (const char c : trimmed(text)) {
            const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
            if (!space)
                out += c;
            else if (out.back() != ' ')
                out += ' ';
        }
        return out;
    }

    TextLines m_lines;
    bool m_headerRead = false;
    std::vector<std::string> m_header;
    // For each field of the phone book, its column; for each column, its field.
    std::array<int, 3> m_columns{-1, -1, -1};
    std::vector<int> m_field;
    std::vector<std::string> m_fields;
};

void writeField(std::string &out, std::string_view text)
{
    // Quotes are needed only where a character would otherwise end the field or record, or be
    // taken for quoting.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    // An LF that already follows a CR is left alone, so a line break is never written with two
    // CRs.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            out += "\"\"";
        else if (c == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += "\r\n"; // RFC 4180's line break, inside a field too
        else
            out += c;
    }
    out += '"';
}

} // namespace

std::unique_ptr<ContactReader> csvReader(std::istream &in)
{
    // The reader goes on reading from in, which must outlive it.
    return std::make_unique<CsvReader>(in);
}

void writeCsvHeader(std::ostream &out)
{
    out << FieldNames[0] << ',' << FieldNames[1] << ',' << FieldNames[2] << "\r\n";
}

void writeCsv(std::ostream &out, const Contact &contact)
{
    std::string record;
    for (std::size_t f = 0; f < contact.size(); ++f) {
        if (f > 0)
            record += ',';
        writeField(record, contact[f]);
    }
    record += "\r\n";
    out.write(record.data(), std::streamsize(record.size()));
}
