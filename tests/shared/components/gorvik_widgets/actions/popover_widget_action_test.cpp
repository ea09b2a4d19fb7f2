/*
 * Checks an action that opens a popover with a given content widget from its tool bar button. The
 * fixture puts a tool bar into a window and passes application events to Popover::notify through
 * an event filter, while the tests click the button or call showPopover and look at the topmost
 * popover. Popovers are closed after each test, before the fixture's widgets go.
 */
#include <gorvik_widgets/actions/popover_widget_action.h>
#include <gorvik_widgets/popovers/popover.h>
#include <gorvik_widgets/popovers/popover_widget.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class PopoverActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qApp->installEventFilter(&m_handOff);
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(m_bar);
        layout->addStretch();
        m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_content.setFixedSize(120, 60);
        m_window.resize(400, 300);
    }

    void TearDown() override
    {
        Popover::closeAll();
        // Runs deletions that were put off with deleteLater while the window, the content and the
        // filter still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qApp->removeEventFilter(&m_handOff);
    }

    QToolButton* buttonOf(QAction* action) { return qobject_cast<QToolButton*>(m_bar->widgetForAction(action)); }

    class HandOff : public QObject
    {
    public:
        // The result of notify decides whether the event goes on to its receiver: true stops it
        // here.
        bool eventFilter(QObject* watched, QEvent* event) override { return Popover::notify(watched, event); }
    };

    HandOff m_handOff;
    QWidget m_window;
    QToolBar* m_bar = new QToolBar(&m_window);
    QWidget m_content;
};

TEST_F(PopoverActionTest, WithoutContentTheActionIsDisabledAndOpensNothing)
{
    PopoverWidgetAction action(&m_window);
    action.setText(QStringLiteral("Layers"));
    m_bar->addAction(&action);
    m_window.show();
    EXPECT_FALSE(action.isEnabled());
    QTest::mouseClick(buttonOf(&action), Qt::LeftButton);
    EXPECT_EQ(PopoverWidget::topmost(), nullptr);
    // Content given later enables the action without a further call.
    action.setPopoverContent(&m_content);
    EXPECT_TRUE(action.isEnabled());
}

TEST_F(PopoverActionTest, ClickingOpensBelowTheButtonAndDisablingCloses)
{
    PopoverWidgetAction action(&m_content, QKeySequence(QStringLiteral("Ctrl+L")), &m_window);
    action.setText(QStringLiteral("Layers"));
    m_bar->addAction(&action);
    m_window.show();
    QToolButton* button = buttonOf(&action);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(button->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));

    QTest::mouseClick(button, Qt::LeftButton);
    PopoverWidget* popover = PopoverWidget::topmost();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->payload(), &m_content);
    // The popover lies below the button, so its arrow is on its top edge.
    EXPECT_EQ(popover->arrowEdge(), Qt::TopEdge);
    QRect const buttonInWindow(button->mapTo(&m_window, QPoint(0, 0)), button->size());
    // QRect::bottom() is top + height - 1, so the popover starts on the first row under the
    // button.
    EXPECT_EQ(popover->geometry().top(), buttonInWindow.bottom() + 1);
    EXPECT_TRUE(popover->isClosable());

    // Disabling closes the popover at once; no events are processed between the two lines.
    action.setEnabled(false);
    EXPECT_EQ(PopoverWidget::topmost(), nullptr);
}

TEST_F(PopoverActionTest, ShowPopoverOpensAtTheButtonInTheContainer)
{
    PopoverWidgetAction action(&m_content, &m_window);
    m_bar->addAction(&action);
    m_window.show();
    // This widget holds no button for the action, so there is nowhere to open. The tool bar does
    // hold one.
    QWidget elsewhere;
    action.showPopover(&elsewhere);
    EXPECT_EQ(PopoverWidget::topmost(), nullptr);
    action.showPopover(m_bar);
    ASSERT_NE(PopoverWidget::topmost(), nullptr);
    // The anchor is the widget that contains the button, not the button itself.
    EXPECT_EQ(PopoverWidget::topmost()->anchorWidget(), buttonOf(&action)->parentWidget());
}

} // namespace
