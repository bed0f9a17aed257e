// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>

#include <cstdint>
#include <optional>

class Keyset;

// The entries of the name list: entry i is the name of the keyset's record i,
// read from the keyset (UTF-8) and turned into display text only for the rows
// the view asks for. The names are held once, by the cursor, and a rebuild of
// a large book costs no copy of them.
class NameListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    NameListModel(const Keyset &names, QObject *parent);

    // Shows the keyset's first entries records. Returns whether the rows were
    // laid out anew, which drops the view's selection; a keyset unchanged
    // since the last call keeps the list as it is.
    bool showEntries(std::int64_t entries);

    // Without the base class's two virtual calls: the view asks for an index
    // for every row it paints.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const Keyset &m_names;
    int m_rows = 0;
    // The keyset's revision the rows show.
    std::optional<std::uint64_t> m_shown;
};
