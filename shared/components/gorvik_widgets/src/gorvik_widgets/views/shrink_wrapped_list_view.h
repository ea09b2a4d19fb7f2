#pragma once

#include <QListView>

// A list view whose size hint is the size of its rows, so that a short list
// takes only the room it needs (a drop-down list, for example). The hint is
// cached and recomputed after the model changes. GUI thread only.
class ShrinkWrappedListView : public QListView
{
public:
    explicit ShrinkWrappedListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // The directions in which the hint follows the rows; the others take
    // the ordinary scroll-area hint. Both at first.
    void setShrinkingDirections(Qt::Orientations directions);
    Qt::Orientations shrinkingDirections() const { return m_directions; }
    void invalidateSizeHint();

    QSize sizeHint() const override;

private:
    Qt::Orientations m_directions = Qt::Horizontal | Qt::Vertical;
    mutable QSize m_cachedHint;
};
