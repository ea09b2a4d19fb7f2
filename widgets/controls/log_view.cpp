/*
 * Sets up a table that looks like plain text and keeps its rows as high as one line of the current
 * font. The constructor sets the row height once, and changeEvent repeats it when the font or
 * style changes.
 */
#include "log_view.h"

#include <QEvent>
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
    // A hidden header still governs section sizes, so the columns keep fitting their contents and
    // the last one fills the rest.
    columns->hide();

    applyRowHeight();
    verticalHeader()->hide();

    setSelectionBehavior(QAbstractItemView::SelectRows);

    QPalette colours = palette();
    // A transparent base lets whatever lies behind the table show through.
    colours.setColor(QPalette::All, QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::All, QPalette::Text, Qt::white);
    setPalette(colours);
}

void LogView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // The style and style sheet set the log's font after construction.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        applyRowHeight();
}

void LogView::applyRowHeight()
{
    // The style's minimum would otherwise keep the rows taller.
    QHeaderView* const rows = verticalHeader();
    // The fraction is dropped: a line height of 15.6 gives rows of 15 pixels.
    int const lineHeight = int(QFontMetricsF(font()).height());
    rows->setMinimumSectionSize(lineHeight);
    rows->setDefaultSectionSize(lineHeight);
}
