/*
 * Checks a grid that fills its cells row by row from an ordered list of widgets, up to a maximum
 * number of columns. Inserting a widget or setting the maximum places the widgets anew, so a
 * widget's cell follows from its place in the list. The helpers turn widgets into row and column
 * pairs, which lets a test compare a whole arrangement at once.
 */
#include <gorvik_widgets/layout/flowing_grid_layout.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>;

class FlowingGridLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_grid = new FlowingGridLayout(&m_container);
        m_grid->setMaxColumns(3);
        for (int i = 0; i < 5; ++i) {
            m_widgets.push_back(new QWidget(&m_container));
            m_grid->insertWidget(i, m_widgets.back());
        }
    }

    // Gives {-1, -1} for a widget that is not in the grid. The check on the index matters because
    // getItemPosition() fills the cell only for a valid one.
    Cell cellOf(QWidget* widget) const
    {
        int row = -1;
        int column = -1;
        int rowSpan = 0;
        int columnSpan = 0;
        int const index = m_grid->indexOf(widget);
        if (index >= 0)
            m_grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        return {row, column};
    }

    std::vector<Cell> cells(std::vector<QWidget*> const& widgets) const
    {
        std::vector<Cell> result;
        for (QWidget* widget : widgets)
            result.push_back(cellOf(widget));
        return result;
    }

    QWidget m_container;
    FlowingGridLayout* m_grid = nullptr;
    std::vector<QWidget*> m_widgets;
};

TEST_F(FlowingGridLayoutTest, FlowsIntoRowsOfTheMaximumColumns)
{
    // With three columns, list index i lands in row i / 3 and column i % 3: index 4 is (1, 1).
    EXPECT_EQ(cells(m_widgets), (std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}));

    auto* inserted = new QWidget(&m_container);
    // Widgets from index 1 on move up by one, so the one at (0, 2) wraps to (1, 0).
    m_grid->insertWidget(1, inserted);
    std::vector<QWidget*> order = {m_widgets[0], inserted, m_widgets[1], m_widgets[2], m_widgets[3], m_widgets[4]};
    EXPECT_EQ(cells(order), (std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));

    // A deleted widget leaves a gap until the next flow closes it.
    delete m_widgets[2];
    // Position 3 holds the deleted widget, since the insertion moved it from 2. The pointer in
    // m_widgets now dangles, so the rest of the test uses order.
    order.erase(order.begin() + 3);
    // Setting the same maximum again still triggers a new flow.
    m_grid->setMaxColumns(3);
    EXPECT_EQ(cells(order), (std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}));
    EXPECT_EQ(m_grid->count(), 5);

    m_grid->setMaxColumns(2);
    EXPECT_EQ(cells(order), (std::vector<Cell>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}));
    m_grid->setMaxColumns(0); // taken as one column
    EXPECT_EQ(m_grid->maxColumns(), 1);
    // Five widgets in one column put the last in row 4.
    EXPECT_EQ(cellOf(order.back()), Cell(4, 0));
}

TEST_F(FlowingGridLayoutTest, StartsAsOneRowAndAppendsPastTheEnd)
{
    QWidget container;
    auto* grid = new FlowingGridLayout(&container);
    grid->doLayout(); // nothing listed, nothing happens
    std::vector<QWidget*> widgets;
    for (int i = 0; i < 4; ++i) {
        widgets.push_back(new QWidget(&container));
        // Both -1 and an index past the end append, so the last widget comes fourth.
        grid->insertWidget(i == 3 ? 99 : -1, widgets.back());
    }
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(widgets.back()), &row, &column, &rowSpan, &columnSpan);
    // No maximum has been set on this grid, so all four widgets stay in row 0.
    EXPECT_EQ(Cell(row, column), Cell(0, 3));
    EXPECT_EQ(grid->rowCount(), 1);
}

} // namespace
