// SPDX-License-Identifier: GPL-3.0-or-later
// Works a phone book the way the windows do, so that a test can run it as a
// second instance of the program or kill it at any moment. It reads one command
// a line from standard input, fields separated by tabs:
//
//   list                              rebuild the name list
//   show <i>                          click the name at list position i
//   add <name> <number> <note>        add a contact through the entry dialog
//   modify <i> <name> <number> <note> modify the contact at list position i
//   delete <i>                        click position i, then File / Delete
//
// and answers each on its own line once it is done: "names" or "row" followed
// by the fields, "ok" once a change is stored and the list rebuilt, or "error"
// followed by the message the user would see. The first line is "ready" once
// the phone book is open.

#include "store/Recordset.h"

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> splitAtTabs(const std::string &line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

void answer(const std::vector<std::string> &fields)
{
    std::string line;
    for (const std::string &field : fields)
        line += (line.empty() ? "" : "\t") + field;
    std::cout << line << std::endl;
}

class Windows
{
public:
    explicit Windows(const char *path) : m_data(path) { }

    // Form1::refresh_List
    std::vector<std::string> list()
    {
        std::vector<std::string> names{"names"};
        m_data.Requery();
        m_data.MoveFirst();
        while (!m_data.Eof()) {
            names.push_back(m_data.value(Field::Name));
            m_data.MoveNext();
        }
        return names;
    }

    // Form1::LstName_Click
    std::vector<std::string> show(std::int64_t row)
    {
        m_data.MoveFirst();
        m_data.Move(row);
        return {"row", m_data.value(Field::Name), m_data.value(Field::Number), m_data.value(Field::Note)};
    }

    // Form2 in add mode: OK
    std::vector<std::string> add(const std::vector<std::string> &values)
    {
        m_data.AddNew();
        write(values);
        m_data.Update();
        return stored();
    }

    // Form2 in modify mode: its activation moves to the record, OK writes it.
    std::vector<std::string> modify(std::int64_t row, const std::vector<std::string> &values)
    {
        m_data.MoveFirst();
        m_data.Move(row);
        if (m_data.Eof())
            return {"error", "This contact is no longer in the phone book, so nothing was saved."};
        write(values);
        m_data.Update();
        return stored();
    }

    // A click on the name, then File / Delete
    std::vector<std::string> remove(std::int64_t row)
    {
        show(row);
        if (m_data.value(Field::Name).empty())
            return {"error", "No name is selected to delete !!"};
        m_data.Delete();
        return stored();
    }

private:
    void write(const std::vector<std::string> &values)
    {
        m_data.setValue(Field::Name, values.at(0));
        m_data.setValue(Field::Number, values.at(1));
        m_data.setValue(Field::Note, values.at(2));
    }

    std::vector<std::string> stored()
    {
        list();
        return {"ok"};
    }

    Recordset m_data;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " PHONE-BOOK < COMMANDS\n";
        return 2;
    }
    std::optional<Windows> windows;
    try {
        windows.emplace(argv[1]);
    } catch (const StoreError &error) {
        answer({"error", error.what()});
        return 1;
    }
    answer({"ready"});

    for (std::string line; std::getline(std::cin, line);) {
        const std::vector<std::string> command = splitAtTabs(line);
        const std::string verb = command.empty() ? std::string() : command.front();
        const auto row = [&] { return std::stoll(command.at(1)); };
        const auto values = [&](std::size_t from) {
            return std::vector<std::string>(command.begin() + std::ptrdiff_t(from), command.end());
        };
        try {
            if (verb == "list")
                answer(windows->list());
            else if (verb == "show")
                answer(windows->show(row()));
            else if (verb == "add")
                answer(windows->add(values(1)));
            else if (verb == "modify")
                answer(windows->modify(row(), values(2)));
            else if (verb == "delete")
                answer(windows->remove(row()));
            else
                answer({"error", "unknown command: " + line});
        } catch (const Recordset::ChangedElsewhere &error) {
            // As the windows do: the list is brought up to date, then told.
            windows->list();
            answer({"error", error.what()});
        } catch (const StoreError &error) {
            answer({"error", error.what()});
        }
    }
    return 0;
}
