#include <widgets/controls/horizontal_scroll_area.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window holding a row of the given least size in the area, over a
// stretch that takes the window's spare height.
class HorizontalScrollAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_row = new QWidget;
        m_row->setMinimumSize(1500, 100);
        m_area = new HorizontalScrollArea(&m_window);
        m_area->setScrolledWidget(m_row);
        auto* const layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_area);
        layout->addStretch(1);
    }

    // The window at that width, laid out as the user sees it.
    void showAt(int width)
    {
        m_window.resize(width, 400);
        m_window.show();
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    QWidget m_window;
    QWidget* m_row = nullptr;
    HorizontalScrollArea* m_area = nullptr;
};

TEST_F(HorizontalScrollAreaTest, ARowWiderThanTheWindowScrollsBelowItsWholeHeight)
{
    EXPECT_LT(m_area->minimumSizeHint().width(), 200) << "the row does not widen the window";
    EXPECT_LT(m_window.minimumSizeHint().width(), 200);
    EXPECT_GE(m_area->sizeHint().width(), 1500) << "room for the whole row where there is some";

    showAt(1000);
    QScrollBar* const bar = m_area->horizontalScrollBar();
    ASSERT_TRUE(bar->isVisibleTo(m_area));
    EXPECT_EQ(m_area->width(), 1000);
    EXPECT_EQ(m_row->size(), QSize(1500, 100)) << "the row is not cut off at the bottom";
    EXPECT_EQ(m_area->viewport()->height(), 100);
    EXPECT_EQ(bar->maximum(), 500);

    showAt(1600);
    EXPECT_FALSE(bar->isVisibleTo(m_area));
    EXPECT_EQ(m_area->height(), 100) << "no room kept for a bar that is not shown";
    EXPECT_EQ(m_row->size(), QSize(1600, 100)) << "the row takes the width there is";
}

} // namespace
