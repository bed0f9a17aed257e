#pragma once

#include <QAbstractListModel>

#include <string>
#include <vector>

// The entries of the name list, kept as the store hands them over (UTF-8) and
// turned into display text only for the rows the view asks for, so that a
// rebuild of a large book costs little more than reading it.
class NameListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Returns whether the rows were laid out anew, which drops the view's
    // selection. With as many names as before, only the changed rows are
    // told, so that the view need not lay out every row again.
    bool setNames(std::vector<std::string> names);

    // Without the base class's two virtual calls: the view asks for every
    // row's index each time it lays out the list.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::string> m_names;
};
