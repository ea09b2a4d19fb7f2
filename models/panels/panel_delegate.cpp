/*
 * Paints table cells by first tracing the index through its proxies to the source model, whose
 * column then decides between ordinary text and a bar drawn by the application style. Text cells
 * go through the base class paint, which calls initStyleOption.
 */
#include "panel_delegate.h"

#include "panel_model.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QStyle>
#include <QStyleOptionProgressBar>

namespace {

// The bar keeps this distance to every edge of its cell.
constexpr int panelDelegateBarInset = 4;

// Unwraps stacked proxies one by one, because the column numbers of PanelModel hold only for its
// own indexes. An invalid index has no model and ends the loop.
QModelIndex panelDelegateSourceIndex(QModelIndex const& index)
{
    QModelIndex source = index;
    while (auto const* proxy = qobject_cast<QAbstractProxyModel const*>(source.model()))
        source = proxy->mapToSource(source);
    return source;
}

} // namespace

void PanelDelegate::initStyleOption(QStyleOptionViewItem* option, QModelIndex const& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features &= ~QStyleOptionViewItem::WrapText;
}

void PanelDelegate::paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    QModelIndex const source = panelDelegateSourceIndex(index);
    if (source.column() != PanelModel::ProgressColumn) {
        QStyledItemDelegate::paint(painter, option, source);
        return;
    }
    bool ok = false;
    unsigned int const progress = source.data(Qt::DisplayRole).toUInt(&ok);
    // Progress data that isn't a number is painted as text.
    if (!ok) {
        QStyledItemDelegate::paint(painter, option, source);
        return;
    }
    if (progress == PanelModel::none)
        return;
    QStyleOptionProgressBar bar;
    bar.rect = option.rect.adjusted(panelDelegateBarInset, panelDelegateBarInset, -panelDelegateBarInset,
                                    -panelDelegateBarInset);
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = int(progress);
    bar.text = QString::number(progress) + QLatin1Char('%');
    bar.textVisible = true;
    // Only the enabled state is passed on, so selection and hover don't alter the bar.
    bar.state = option.state & QStyle::State_Enabled;
    bar.palette = option.palette;
    bar.fontMetrics = option.fontMetrics;
    QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter);
}
