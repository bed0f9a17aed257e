// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_dialog/TextLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The length, in UTF-16 units, of the first n characters of text.
qsizetype leadingCharacters(const QString &text, int n)
{
    if (n <= 0)
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int i = 0; i < n; ++i) {
        if (finder.toNextBoundary() < 0)
            return text.size();
    }
    return finder.position();
}

// The characters of text as a person counts them.
int characterCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// The one replacement that turns from into to: the units from position at on,
// removed of them, give way to inserted. Its ends never split a surrogate pair.
struct Replacement {
    qsizetype at;
    qsizetype removed;
    QString inserted;
};

Replacement replacement(const QString &from, const QString &to)
{
    qsizetype prefix = 0;
    while (prefix < from.size() && prefix < to.size() && from[prefix] == to[prefix])
        ++prefix;
    if (prefix > 0 && prefix < to.size() && to[prefix].isLowSurrogate())
        --prefix;
    qsizetype suffix = 0;
    while (suffix < from.size() - prefix && suffix < to.size() - prefix
           && from[from.size() - 1 - suffix] == to[to.size() - 1 - suffix])
        ++suffix;
    if (suffix > 0 && suffix < to.size() - prefix && to[to.size() - 1 - suffix].isHighSurrogate())
        --suffix;
    return {prefix, from.size() - prefix - suffix, to.mid(prefix, to.size() - prefix - suffix)};
}

} // namespace

TextLimit::TextLimit(QLineEdit *edit, int characters) : QObject(edit), m_line(edit), m_limit(characters)
{
    connect(edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_loading)
            edited(text);
    });
}

TextLimit::TextLimit(QPlainTextEdit *edit, int characters) : QObject(edit), m_plain(edit), m_limit(characters)
{
    connect(edit, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            edited(m_plain->toPlainText());
    });
}

void TextLimit::setText(const QString &text)
{
    m_loading = true;
    if (m_line)
        m_line->setText(text);
    else
        m_plain->setPlainText(text);
    m_accepted = m_line ? m_line->text() : m_plain->toPlainText();
    m_loading = false;
}

void TextLimit::edited(const QString &text)
{
    // An undo or a redo goes back to a text the box had.
    const bool undone = m_line ? m_line->isRedoAvailable() : m_plain->document()->isRedoAvailable();
    if (undone || characterCount(text) <= m_limit) {
        m_accepted = text;
        return;
    }
    // What the edit put in place of part of the accepted text is cut to fit.
    const Replacement edit = replacement(m_accepted, text);
    const QString before = text.left(edit.at);
    const QString after = text.mid(edit.at + edit.inserted.size());
    const qsizetype kept = leadingCharacters(edit.inserted, m_limit - characterCount(before + after));
    m_accepted = before + edit.inserted.left(kept) + after;
    // Such as a deletion from a text the program put in longer than the limit.
    if (kept == edit.inserted.size())
        return;

    // Setting the text would forget the box's undo history. Instead the box
    // undoes the step that went too far, which may hold what was typed just
    // before it, and the text that fits is made from there in one step.
    m_loading = true;
    if (m_line) {
        m_line->undo();
        const Replacement fit = replacement(m_line->text(), m_accepted);
        m_line->setSelection(int(fit.at), int(fit.removed));
        m_line->insert(fit.inserted);
        m_line->setCursorPosition(int(edit.at + kept));
    } else {
        m_plain->undo();
        const Replacement fit = replacement(m_plain->toPlainText(), m_accepted);
        QTextCursor cursor(m_plain->document());
        cursor.setPosition(int(fit.at));
        cursor.setPosition(int(fit.at + fit.removed), QTextCursor::KeepAnchor);
        cursor.insertText(fit.inserted);
        cursor.setPosition(int(edit.at + kept));
        m_plain->setTextCursor(cursor);
    }
    m_loading = false;
}
