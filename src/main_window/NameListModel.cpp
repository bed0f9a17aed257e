#include "main_window/NameListModel.h"

#include <algorithm>

bool NameListModel::setNames(std::vector<std::string> names)
{
    if (names.size() == m_names.size()) {
        // As many rows as before: only the rows that changed are told, and the
        // view keeps its layout of the rest.
        const auto first = std::mismatch(names.begin(), names.end(), m_names.begin()).first;
        if (first == names.end())
            return false;
        const auto last = std::mismatch(names.rbegin(), names.rend(), m_names.rbegin()).first;
        const int from = int(first - names.begin());
        const int to = int(names.rend() - last) - 1;
        m_names = std::move(names);
        emit dataChanged(index(from), index(to), {Qt::DisplayRole, Qt::AccessibleTextRole});
        return false;
    }
    beginResetModel();
    m_names = std::move(names);
    endResetModel();
    return true;
}

QModelIndex NameListModel::index(int row, int column, const QModelIndex &parent) const
{
    const bool inside = row >= 0 && std::size_t(row) < m_names.size() && column == 0 && !parent.isValid();
    return inside ? createIndex(row, 0) : QModelIndex();
}

int NameListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

QVariant NameListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromStdString(m_names[static_cast<std::size_t>(index.row())]);
    return {};
}
