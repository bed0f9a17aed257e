// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_dialog/TextLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBoundaryFinder>
#include <QTextCursor>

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

} // namespace

TextLimit::TextLimit(QLineEdit *edit, int characters) : QObject(edit), m_line(edit), m_limit(characters)
{
    connect(edit, &QLineEdit::textEdited, this, &TextLimit::edited);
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
    if (characterCount(text) <= m_limit) {
        m_accepted = text;
        return;
    }
    // What the edit put between the unchanged start and end is the insertion.
    qsizetype prefix = 0;
    while (prefix < text.size() && prefix < m_accepted.size() && text[prefix] == m_accepted[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < text.size() - prefix && suffix < m_accepted.size() - prefix
           && text[text.size() - 1 - suffix] == m_accepted[m_accepted.size() - 1 - suffix])
        ++suffix;
    const QString inserted = text.mid(prefix, text.size() - prefix - suffix);
    const int room = m_limit - characterCount(text.left(prefix) + text.right(suffix));
    const qsizetype kept = leadingCharacters(inserted, room);
    m_accepted = text.left(prefix) + inserted.left(kept) + text.right(suffix);

    const int cursorAt = int(prefix + kept);
    if (m_line) {
        m_line->setText(m_accepted);
        m_line->setCursorPosition(cursorAt);
        return;
    }
    m_loading = true;
    QTextCursor cursor(m_plain->document());
    cursor.setPosition(cursorAt);
    cursor.setPosition(int(prefix + inserted.size()), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_plain->setTextCursor(cursor);
    m_loading = false;
}
