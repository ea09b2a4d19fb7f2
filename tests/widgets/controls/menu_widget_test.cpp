/*
 * Drives a menu of three pages through its calls, its Back button and the keyboard, and checks the
 * page history, the tool-bar buttons and what reaches the parent. Pages 0 and 1 carry actions,
 * page 2 has none, so the button texts tell which page the tool bar follows. Leaving the root has
 * three outcomes that the tests keep apart: nothing happens, the signal is sent, or the key goes
 * on to the parent.
 */
#include <widgets/controls/menu_tool_bar.h>
#include <widgets/controls/menu_widget.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Records the keys that reach it.
class Parent : public QWidget
{
public:
    QList<int> keys;

protected:
    // Qt offers a key event to the parent when the child ignores it, so an entry here means the
    // menu did not use the key. The base handler is not called, so the event stays accepted and
    // ends here.
    void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
};

class MenuWidgetTest : public ::testing::Test
{
protected:
    MenuWidgetTest()
        : m_menu(new MenuWidget(&m_parent))
        , m_spy(m_menu, &MenuWidget::backPressed)
    {
        auto* layout = new QVBoxLayout(&m_parent);
        layout->addWidget(m_menu);
        // Looped by reference, so that each new page is stored in the array and not in a copy of
        // the pointer.
        for (QWidget*& page : m_pages) {
            page = new QWidget;
            m_menu->addWidget(page);
        }
        m_pages[0]->addAction(new QAction(QStringLiteral("General"), m_pages[0]));
        m_pages[0]->addAction(new QAction(QStringLiteral("Network"), m_pages[0]));
        m_pages[1]->addAction(new QAction(QStringLiteral("Address"), m_pages[1]));
        m_parent.show();
    }
    // The texts of the visible tool-bar buttons, top to bottom.
    QStringList buttons() const
    {
        // Buttons whose default action is not one of the tool bar's own are left out. findChildren
        // gives no order on screen, hence the sort by y, which is meaningful only once the layout
        // has placed the buttons.
        QList<QToolButton*> shown;
        for (QToolButton* b : m_menu->toolBar()->findChildren<QToolButton*>())
            if (b->isVisibleTo(m_menu) && b->defaultAction() && m_menu->toolBar()->actions().contains(b->defaultAction()))
                shown.append(b);
        std::sort(shown.begin(), shown.end(), [](QToolButton* a, QToolButton* b) { return a->y() < b->y(); });
        QStringList texts;
        for (QToolButton* b : shown)
            texts << b->text();
        return texts;
    }
    // Layout requests are posted events. Until they run, new buttons may not have their places yet
    // and buttons() could return them in the wrong order.
    void layoutNow() { QCoreApplication::processEvents(); }

    // Members are built in this order: the menu needs the parent, and the spy needs the menu. The
    // spy is destroyed before the parent deletes the menu as its child.
    Parent m_parent;
    MenuWidget* m_menu;
    QSignalSpy m_spy;
    QWidget* m_pages[3] = {};
};

TEST_F(MenuWidgetTest, PushPopAndBackFollowTheHistory)
{
    // Never added to the menu, so pushing it must leave the history at one page.
    QWidget stranger;
    m_menu->setWidget(m_pages[0]);
    layoutNow();
    EXPECT_EQ(buttons(), (QStringList{"General", "Network"}));
    EXPECT_FALSE(m_menu->backButton()->isVisible());

    m_menu->pushWidget(&stranger);
    EXPECT_EQ(m_menu->historySize(), 1);
    m_menu->pushWidget(m_pages[1]);
    m_menu->pushWidget(m_pages[2]);
    EXPECT_EQ(m_menu->currentPage(), m_pages[2]);
    EXPECT_TRUE(m_menu->backButton()->isVisible());
    EXPECT_TRUE(buttons().isEmpty());

    QTest::mouseClick(m_menu->backButton(), Qt::LeftButton);
    layoutNow();
    EXPECT_EQ(m_menu->currentPage(), m_pages[1]);
    EXPECT_EQ(buttons(), (QStringList{"Address"}));
    m_menu->popWidget();
    EXPECT_EQ(m_menu->currentPage(), m_pages[0]);
    EXPECT_FALSE(m_menu->backButton()->isVisible());
    // A pop at the root changes nothing and sends no signal, unlike the Back button further down.
    m_menu->popWidget();
    EXPECT_EQ(m_menu->currentPage(), m_pages[0]);
    EXPECT_EQ(m_spy.count(), 0);

    // At the root, Back reports to the owner and stays.
    m_menu->setBackVisibleAtRoot(true);
    EXPECT_TRUE(m_menu->backButton()->isVisible());
    QTest::mouseClick(m_menu->backButton(), Qt::LeftButton);
    EXPECT_EQ(m_spy.count(), 1);
    EXPECT_EQ(m_menu->currentPage(), m_pages[0]);
}

TEST_F(MenuWidgetTest, EscapePopsAndAtTheRootReportsOrPassesOn)
{
    m_menu->setWidget(m_pages[0]);
    m_menu->pushWidget(m_pages[1]);
    QTest::keyClick(m_menu, Qt::Key_Escape);
    EXPECT_EQ(m_menu->currentPage(), m_pages[0]);
    EXPECT_TRUE(m_parent.keys.isEmpty());

    // With Back hidden at the root, Escape is passed on to the parent. Once Back is visible there,
    // the same key sends the signal instead, and the parent's list stays at one key.
    QTest::keyClick(m_menu, Qt::Key_Escape);
    EXPECT_EQ(m_parent.keys, (QList<int>{Qt::Key_Escape}));
    EXPECT_EQ(m_spy.count(), 0);

    m_menu->setBackVisibleAtRoot(true);
    QTest::keyClick(m_menu, Qt::Key_Escape);
    EXPECT_EQ(m_spy.count(), 1);
    EXPECT_EQ(m_parent.keys.size(), 1);

    QTest::keyClick(m_menu, Qt::Key_A);
    EXPECT_EQ(m_parent.keys, (QList<int>{Qt::Key_Escape, Qt::Key_A}));
}

TEST_F(MenuWidgetTest, ButtonsFollowThePagesActions)
{
    m_menu->setWidget(m_pages[0]);
    layoutNow();
    QAction* network = m_pages[0]->actions().at(1);
    network->setVisible(false);
    EXPECT_EQ(buttons(), (QStringList{"General"}));
    network->setVisible(true);
    EXPECT_EQ(buttons(), (QStringList{"General", "Network"}));

    QPointer<QToolButton> button = m_menu->toolBar()->buttonFor(network);
    ASSERT_FALSE(button.isNull());
    m_pages[0]->removeAction(network);
    // The page's own list changed; the tool bar follows when the page is shown again.
    m_menu->toolBar()->removeAction(network);
    // Deferred deletions are asked for by type, so that the removed button is really gone before
    // the pointer is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(button.isNull());
    EXPECT_EQ(buttons(), (QStringList{"General"}));

    // A new root shows exactly its own actions.
    m_menu->setWidget(m_pages[1]);
    layoutNow();
    EXPECT_EQ(buttons(), (QStringList{"Address"}));
    EXPECT_EQ(m_menu->historySize(), 1);
}

TEST_F(MenuWidgetTest, ADeletedPageLeavesTheHistory)
{
    m_menu->setWidget(m_pages[0]);
    m_menu->pushWidget(m_pages[1]);
    m_menu->pushWidget(m_pages[2]);
    // Deleting the page on top uncovers the one below: the history goes from 3 to 2, then to 1
    // with the next deletion. The array keeps the dead pointers, so these entries must not be used
    // afterwards.
    delete m_pages[2];
    EXPECT_EQ(m_menu->historySize(), 2);
    EXPECT_EQ(m_menu->currentPage(), m_pages[1]);
    delete m_pages[1];
    EXPECT_EQ(m_menu->historySize(), 1);
    EXPECT_EQ(m_menu->currentPage(), m_pages[0]);
    EXPECT_FALSE(m_menu->backButton()->isVisible());
    QTest::keyClick(m_menu, Qt::Key_Escape);
    EXPECT_EQ(m_menu->currentPage(), m_pages[0]);
}

} // namespace
