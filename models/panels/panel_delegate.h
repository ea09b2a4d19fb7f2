#pragma once

#include <QStyledItemDelegate>

// The item delegate of the device table: cell texts never wrap, and the
// Progress column shows a progress bar with its percentage, or nothing for
// a device without a transfer. Owned by the page that shows the table; GUI
// thread only.
class PanelDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, QModelIndex const& index) const override;
};
