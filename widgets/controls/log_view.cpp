#include "log_view.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QPalette>

LogView::LogView(QAbstractItemModel* model, QWidget* parent)
    : QTableView(parent)
{
    setShowGrid(false);
    setWordWrap(false);
    setModel(model);

    QHeaderView* const columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    columns->setStretchLastSection(true);
    columns->hide();

    // Rows one line of text high: the style's minimum would otherwise keep
    // them taller.
    QHeaderView* const rows = verticalHeader();
    int const lineHeight = int(QFontMetricsF(font()).height());
    rows->setMinimumSectionSize(lineHeight);
    rows->setDefaultSectionSize(lineHeight);
    rows->hide();

    setSelectionBehavior(QAbstractItemView::SelectRows);

    QPalette colours = palette();
    colours.setColor(QPalette::All, QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::All, QPalette::Text, Qt::white);
    setPalette(colours);
}
