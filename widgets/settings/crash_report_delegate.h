#pragma once

#include <QAbstractItemDelegate>

// Draws a crash report of the crash reports page: the file's icon in a
// 50-pixel square and its name in bold beside it, over the selection or
// hover colour.
class CrashReportDelegate : public QAbstractItemDelegate
{
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
    QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;
};
