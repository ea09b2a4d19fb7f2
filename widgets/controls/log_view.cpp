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

    QHeaderView* const rows = verticalHeader();
    rows->setDefaultSectionSize(int(QFontMetricsF(font()).height()));
    rows->hide();

    setSelectionBehavior(QAbstractItemView::SelectRows);

    QPalette colours = palette();
    colours.setColor(QPalette::All, QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::All, QPalette::Text, Qt::white);
    setPalette(colours);
}
