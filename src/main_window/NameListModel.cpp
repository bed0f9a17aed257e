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
