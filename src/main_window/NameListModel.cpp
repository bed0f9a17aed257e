// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/NameListModel.h"

#include "store/Keyset.h"

#include <algorithm>
#include <climits>

NameListModel::NameListModel(const Keyset &names, QObject *parent) : QAbstractListModel(parent), m_names(names) { }

bool NameListModel::showEntries(std::int64_t entries)
{
    const int rows = int(std::min<std::int64_t>(entries, INT_MAX));
    if (m_shown == m_names.revision() && rows == m_rows)
        return false;
    // The view lays out a reset list without visiting its rows, so a reset
    // costs no more than telling it which rows changed.
    beginResetModel();
    m_rows = rows;
    m_shown = m_names.revision();
    endResetModel();
    return true;
}

QModelIndex NameListModel::index(int row, int column, const QModelIndex &parent) const
{
    const bool inside = row >= 0 && row < m_rows && column == 0 && !parent.isValid();
    return inside ? createIndex(row, 0) : QModelIndex();
}

int NameListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant NameListModel::data(const QModelIndex &index, int role) const
{
    // The cursor's own writes change the keyset before the list is rebuilt.
    if (!index.isValid() || index.row() >= m_rows || index.row() >= m_names.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        const std::string_view name = m_names.name(index.row());
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    }
    return {};
}
