// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;

// Keeps what the user types or pastes into a text box within a number of
// characters as a person counts them (an accented letter or an emoji is one),
// keeping as much of an insertion as fits. Text the program puts in through
// setText is taken whole, however long, and so is what undo and redo bring
// back.
class TextLimit : public QObject
{
    Q_OBJECT

public:
    TextLimit(QLineEdit *edit, int characters);
    TextLimit(QPlainTextEdit *edit, int characters);

    void setText(const QString &text);

private:
    // Cuts what an edit inserted to fit, keeping the rest of the text and what
    // the box can undo.
    void edited(const QString &text);

    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_plain = nullptr;
    int m_limit;
    QString m_accepted;
    bool m_loading = false;
};
