#pragma once

#include <QStyledItemDelegate>

namespace DirectConnect {

// The editors of the direct-connect table: an address editor for the
// address column, a port editor (which commits itself when the focus leaves
// it) for the port column, the usual editors elsewhere. Owned by the
// direct-connect page; GUI thread only.
class Delegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, QStyleOptionViewItem const& option,
                          QModelIndex const& index) const override;
    void setEditorData(QWidget* editor, QModelIndex const& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, QModelIndex const& index) const override;

    void commitAndClose();
};

} // namespace DirectConnect
