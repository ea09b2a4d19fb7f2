#pragma once

#include <QStyledItemDelegate>

// The in-place editor of the layers list: a plain line edit, filled with
// and written back through the edit role. Owned by the layers panel's view;
// GUI thread only.
class LayerDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
};
