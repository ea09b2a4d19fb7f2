/*
 * Checks that a menu tied to a table header lists the columns with a tick for the visible ones,
 * and that clicks on it hide and show them. The fixture opens the menu in two ways: through the
 * header's context menu signal to record the list, and by popup() to click an item. Both act on
 * one header, whose hidden sections are the state that the ticks must mirror.
 */
#include <gorvik_widgets/views/header_column_menu.h>

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

struct MenuItem {
    QString text;
    bool checked;
    bool operator==(MenuItem const& other) const { return text == other.text && checked == other.checked; }
};

// GoogleTest finds this by argument-dependent lookup, so it must share MenuItem's namespace;
// failed comparisons then show text and tick.
void PrintTo(MenuItem const& item, std::ostream* out)
{
    *out << item.text.toStdString() << (item.checked ? " [x]" : " [ ]");
}

class HeaderColumnMenuTest : public ::testing::Test
{
protected:
    HeaderColumnMenuTest() : m_model(0, 3), m_menu(m_view.horizontalHeader())
    {
        m_model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Date")});
        m_view.setModel(&m_model);
        m_view.show();
    }

    QHeaderView* header() { return m_view.horizontalHeader(); }

    std::vector<MenuItem> items() const
    {
        std::vector<MenuItem> result;
        for (QAction* action : m_menu.actions())
            result.push_back({action->text(), action->isChecked()});
        return result;
    }

    // Opens the menu as the header's context menu and records what it lists.
    std::vector<MenuItem> openFromHeader()
    {
        std::vector<MenuItem> listed;
        // The signal must not return before the menu closes: the timer fires in the menu's own
        // event loop, while the locals captured by reference are alive, and its close() ends that
        // loop.
        QTimer::singleShot(0, &m_menu, [&] {
            listed = items();
            m_menu.close();
        });
        emit header()->customContextMenuRequested(QPoint(5, 5));
        return listed;
    }

    // A real click on one item of the popped-up menu.
    void click(int index)
    {
        // popup() returns at once, unlike exec(), so the click can follow here. A failed ASSERT
        // leaves this helper but not the calling test.
        m_menu.popup(m_view.mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_menu));
        QAction* action = m_menu.actions().at(index);
        QTest::mouseClick(&m_menu, Qt::LeftButton, Qt::NoModifier, m_menu.actionGeometry(action).center());
    }

    QTableView m_view;
    QStandardItemModel m_model;
    // Takes the header in its initialiser, so m_view must be declared first.
    HeaderColumnMenu m_menu;
};

TEST_F(HeaderColumnMenuTest, ListsTheColumnsAndFollowsTheHeader)
{
    EXPECT_EQ(header()->contextMenuPolicy(), Qt::CustomContextMenu);
    header()->setSectionHidden(2, true);
    EXPECT_EQ(openFromHeader(),
              (std::vector<MenuItem>{{"Name", true}, {"Size", true}, {"Date", false}}));

    // Changes made elsewhere show at the next opening.
    header()->setSectionHidden(2, false);
    m_model.setHeaderData(0, Qt::Horizontal, QStringLiteral("Title"));
    EXPECT_EQ(openFromHeader(),
              (std::vector<MenuItem>{{"Title", true}, {"Size", true}, {"Date", true}}));

    QStandardItemModel other(0, 2);
    other.setHorizontalHeaderLabels({QStringLiteral("Port"), QStringLiteral("Speed")});
    m_view.setModel(&other);
    EXPECT_EQ(openFromHeader(), (std::vector<MenuItem>{{"Port", true}, {"Speed", true}}));
    m_view.setModel(&m_model);
}

TEST_F(HeaderColumnMenuTest, ClicksHideAndShowColumnsButNeverTheLastOne)
{
    // click() bypasses the header's request, so the actions are built by hand before the first
    // one.
    m_menu.rebuildActions();
    struct Step {
        int item;
        bool hidden[3];
    };
    Step const steps[] = {
        {1, {false, true, false}},
        {0, {true, true, false}},
        {2, {true, true, false}}, // the last visible column stays
        {0, {false, true, false}},
        {2, {false, true, true}},
        {1, {false, false, true}},
    };
    // The steps build on each other: Size and Name go, the click on Date is refused, Name returns,
    // Date goes and Size returns. After the refused click the tick must still be on, as the column
    // is.
    for (Step const& step : steps) {
        SCOPED_TRACE(step.item);
        click(step.item);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(header()->isSectionHidden(i), step.hidden[i]) << i;
            EXPECT_EQ(m_menu.actions().at(i)->isChecked(), !step.hidden[i]) << i;
        }
    }
}

} // namespace
