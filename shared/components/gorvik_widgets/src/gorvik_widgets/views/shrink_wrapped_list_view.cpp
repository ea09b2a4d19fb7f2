/*
 * Computes a list view's size hint from its rows and keeps it until something changes. Model
 * signals and a change of directions end in invalidateSizeHint, which empties the cache and tells
 * the parent layout; the next sizeHint call measures the rows again.
 */
#include "shrink_wrapped_list_view.h"

#include <QAbstractItemModel>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

ShrinkWrappedListView::ShrinkWrappedListView(QWidget* parent)
    : QListView(parent)
{
    // Layouts give the view the hinted width, while the height may still grow or shrink around the
    // hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void ShrinkWrappedListView::setModel(QAbstractItemModel* newModel)
{
    if (QAbstractItemModel* previous = model())
        QObject::disconnect(previous, nullptr, this, nullptr);
    QAbstractItemView::setModel(newModel);
    // Without a model the hint of the previous rows would stay.
    if (!newModel) {
        invalidateSizeHint();
        return;
    }
    // The view's own connections to the new model are made by the base.
    connect(newModel, &QAbstractItemModel::modelReset, this, &ShrinkWrappedListView::invalidateSizeHint);
    connect(newModel, &QAbstractItemModel::dataChanged, this, &ShrinkWrappedListView::invalidateSizeHint);
    connect(newModel, &QAbstractItemModel::rowsInserted, this, &ShrinkWrappedListView::invalidateSizeHint);
    connect(newModel, &QAbstractItemModel::rowsRemoved, this, &ShrinkWrappedListView::invalidateSizeHint);
    invalidateSizeHint();
}

void ShrinkWrappedListView::setShrinkingDirections(Qt::Orientations directions)
{
    if (directions == m_directions)
        return;
    m_directions = directions;
    invalidateSizeHint();
}

void ShrinkWrappedListView::invalidateSizeHint()
{
    // A default QSize is -1 by -1, which fails sizeHint's test for a positive width and height and
    // so forces a new measurement.
    m_cachedHint = QSize();
    updateGeometry();
}

QSize ShrinkWrappedListView::sizeHint() const
{
    if (m_cachedHint.width() > 0 && m_cachedHint.height() > 0)
        return m_cachedHint;
    QSize const areaHint = QAbstractScrollArea::sizeHint();
    if (!m_directions) {
        m_cachedHint = areaHint;
        return m_cachedHint;
    }
    // The widest row sets the width and the row heights add up. A row 20 pixels high with spacing
    // 2 counts as 24.
    int width = 0;
    int height = 0;
    if (QAbstractItemModel const* rows = model()) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            QModelIndex const index = rows->index(row, 0);
            if (!index.isValid())
                continue;
            width = std::max(width, sizeHintForIndex(index).width());
            height += visualRect(index).height() + 2 * spacing();
        }
    }
    // The width of a vertical scroll bar is reserved whether or not one shows. Three such rows in
    // a frame of 1 give a height of 3 * 24 + 2 = 74.
    QSize hint(width + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * frameWidth() + 2 * spacing(),
               height + 2 * frameWidth());
    if (!m_directions.testFlag(Qt::Horizontal))
        hint.setWidth(areaHint.width());
    if (!m_directions.testFlag(Qt::Vertical))
        hint.setHeight(areaHint.height());
    m_cachedHint = hint;
    return m_cachedHint;
}
