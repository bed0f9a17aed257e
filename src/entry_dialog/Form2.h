// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/Recordset.h"

#include <QWidget>

#include <array>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TextLimit;

// The entry dialog: adds a contact, or changes the one at Module1::EditIndex,
// through the main window's record cursor. It reads Module1::EditMode each time
// it becomes active, and again when OK is pressed.
class Form2 : public QWidget
{
    Q_OBJECT

public:
    Form2(Recordset &cursor, QWidget *owner);

signals:
    // A contact was written; the owner rebuilds its list and clears its pane.
    void stored();
    // The contact at the edited position was changed or removed by another
    // program; the owner brings its list up to date before the dialog says so.
    void listOutdated();

private:
    void Activate();
    void Command1_Click();
    QString boxText(std::size_t box) const;
    // The text to write for box i: what was loaded, byte for byte, unless the
    // user changed it.
    std::string entered(std::size_t box) const;

    Recordset &m_cursor;
    BoundField txtName{m_cursor, Field::Name};
    BoundField txtNumber{m_cursor, Field::Number};
    BoundField txtNote{m_cursor, Field::Note};

    QLabel *Label3;
    QLabel *Label1;
    QLineEdit *txtName2;
    QLabel *Label2;
    QLineEdit *txtNumber2;
    QLabel *Label4;
    QPlainTextEdit *txtNote2;
    QPushButton *Command1;

    std::array<TextLimit *, 3> m_limits{};
    // In modify mode, the record the last activation loaded, which OK writes
    // to; without one, what OK tells instead.
    std::optional<Recordset::Bookmark> m_record;
    QString m_notLoaded;
    Recordset::Row m_loaded;
    std::array<QString, 3> m_shown;
};
