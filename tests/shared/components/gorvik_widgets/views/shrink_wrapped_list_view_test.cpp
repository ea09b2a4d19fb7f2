/*
 * Checks that the list view's size hint wraps its rows, follows model changes and can be limited
 * to one direction, using rows and a frame of known size.
 */
#include <gorvik_widgets/views/shrink_wrapped_list_view.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>

namespace {

class ShrinkWrapped : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            addRow();
        m_view.setFrameShape(QFrame::Box);
        m_view.setFrameShadow(QFrame::Plain);
        m_view.setLineWidth(1);
        m_view.setSpacing(0);
        m_view.setModel(&m_model);
        m_view.show();
        ASSERT_EQ(m_view.frameWidth(), 1);
    }

    // The row count is read before the append, so the three rows of SetUp are 80, 90 and 100 wide
    // and 20 high. The model takes ownership of the item.
    void addRow()
    {
        auto* item = new QStandardItem(QStringLiteral("Row %1").arg(m_model.rowCount()));
        item->setSizeHint(QSize(80 + 10 * m_model.rowCount(), 20));
        m_model.appendRow(item);
    }

    int scrollBarExtent() const { return m_view.style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

    QStandardItemModel m_model;
    ShrinkWrappedListView m_view;
};

TEST_F(ShrinkWrapped, HintIsTheSizeOfTheRows)
{
    // The widest row is 100, plus the scroll bar's width and a one-pixel frame on each side; the
    // height is 3 * 20 + 2 = 62.
    EXPECT_EQ(m_view.sizeHint(), QSize(100 + scrollBarExtent() + 2, 62));
    EXPECT_EQ(m_view.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

TEST_F(ShrinkWrapped, ModelChangesInvalidateTheHint)
{
    EXPECT_EQ(m_view.sizeHint().height(), 62);
    addRow();
    EXPECT_EQ(m_view.sizeHint().height(), 82);
    m_model.removeRows(0, 2);
    EXPECT_EQ(m_view.sizeHint().height(), 42);

    QStandardItemModel other;
    auto* only = new QStandardItem(QStringLiteral("Only"));
    only->setSizeHint(QSize(50, 30));
    other.appendRow(only);
    m_view.setModel(&other);
    EXPECT_EQ(m_view.sizeHint(), QSize(50 + scrollBarExtent() + 2, 32));
    m_view.setModel(nullptr);
    // Without a model no row counts, which leaves the scroll bar's width and the frame.
    EXPECT_EQ(m_view.sizeHint(), QSize(0 + scrollBarExtent() + 2, 2));
}

TEST_F(ShrinkWrapped, OnlyTheChosenDirectionsShrink)
{
    QSize const wrapped = m_view.sizeHint();
    m_view.setShrinkingDirections(Qt::Horizontal);
    // The qualified call bypasses the view's own sizeHint and gives the value that a direction
    // without shrinking falls back to.
    QSize const areaHint = m_view.QAbstractScrollArea::sizeHint();
    EXPECT_EQ(m_view.sizeHint(), QSize(wrapped.width(), areaHint.height()));
    m_view.setShrinkingDirections(Qt::Vertical);
    EXPECT_EQ(m_view.sizeHint(), QSize(areaHint.width(), 62));
    m_view.setShrinkingDirections({});
    EXPECT_EQ(m_view.sizeHint(), areaHint);
}

} // namespace
