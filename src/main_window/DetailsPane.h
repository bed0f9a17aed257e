// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

#include <string>

class QAccessibleInterface;

// The details pane: a contact's numbers and note, for reading. Text that does
// not fit scrolls, and lines wrap at the pane's edge, within a word where the
// word is wider than the pane. A long text reaches the view a part at a time,
// as the user scrolls towards the end of what is shown, so that a huge note
// shows as quickly as a short one and nothing of it is cut off. A text with a
// run of thousands of characters without a place to break a line wraps
// anywhere, words included: at word boundaries such a run takes time that
// grows with its square.
class DetailsPane : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DetailsPane(QWidget *parent = nullptr);

    void setText(std::string text);
    // The whole text, whether shown yet or not.
    QString text() const;
    // What the view has been given of it so far.
    QString shownText() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void showMoreNearTheEnd();
    // Where the part from m_shown on ends.
    std::size_t partEnd() const;
    void wrapAnywhere(bool anywhere);

    std::string m_text;
    std::size_t m_shown = 0;
    // Characters at the end of what is shown since the last place to break.
    qsizetype m_run = 0;
};

// Presents the pane to screen readers as the label it looks like, named by
// what it shows; a factory for QAccessible::installFactory.
QAccessibleInterface *accessibleDetailsPane(const QString &className, QObject *object);
