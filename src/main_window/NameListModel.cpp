#include "main_window/NameListModel.h"

bool NameListModel::setNames(std::vector<std::string> names)
{
    if (names == m_names)
        return false;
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
