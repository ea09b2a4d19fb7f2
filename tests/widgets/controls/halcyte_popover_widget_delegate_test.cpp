#include <widgets/controls/halcyte_popover_widget_delegate.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_widgets/popovers/popover.h>
#include <gorvik_widgets/popovers/popover_pointer.h>
#include <gorvik_widgets/popovers/popover_widget.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMargins>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// Popovers see every event first, as in the application.
class PopoverLookHandOff : public QObject
{
public:
    PopoverLookHandOff() { qApp->installEventFilter(this); }
    ~PopoverLookHandOff() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override { return Popover::notify(watched, event); }
};

class HalcytePopoverWidgetDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Popover::setDefaultDelegate(&m_delegate);
        m_window.resize(500, 400);
        m_anchor = new QPushButton(QStringLiteral("Anchor"), &m_window);
        m_anchor->setGeometry(200, 180, 80, 30);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    void TearDown() override
    {
        Popover::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Popover::setDefaultDelegate(nullptr);
    }

    HalcytePopoverWidgetDelegate m_delegate;
    PopoverLookHandOff m_handOff;
    QWidget m_window;
    QPushButton* m_anchor = nullptr;
    QWidget m_payload;
};

TEST_F(HalcytePopoverWidgetDelegateTest, HasNoArrowCloseButtonOrMargins)
{
    for (bool closable : {false, true}) {
        SCOPED_TRACE(closable);
        EXPECT_EQ(m_delegate.getContentMargins(closable), QMargins(0, 0, 0, 0));
        for (QPoint pos : {QPoint(0, 0), QPoint(95, 4), QPoint(50, 50)})
            EXPECT_FALSE(m_delegate.hitTestCloseButton(QRect(0, 0, 100, 100), pos));
    }
}

TEST_F(HalcytePopoverWidgetDelegateTest, PayloadFillsThePopoverOnEveryEdge)
{
    m_payload.setFixedSize(120, 60);
    for (Qt::Edge edge : {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge}) {
        SCOPED_TRACE(edge);
        PopoverPointer const popover
            = Popover::showWidgetInPopover(&m_payload, m_anchor, m_anchor->rect(), edge, true);
        PopoverWidget* const panel = PopoverWidget::topmost();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->size(), QSize(120, 60));
        EXPECT_EQ(m_payload.geometry(), panel->rect());
        // A press where a close button would sit goes to the payload.
        QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(panel->width() - 4, 4));
        EXPECT_TRUE(panel->isVisible());
        Popover::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(HalcytePopoverWidgetDelegateTest, PaintsANearBlackPanelWithABlueRoundedOutline)
{
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        m_delegate.render(painter, image.rect(), Qt::TopEdge, 0, true, true);
        EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    }
    EXPECT_EQ(QColor(image.pixel(30, 20)), HalcyteColours::nearBlack);
    // The outline lies on whole pixels along the straight edges.
    EXPECT_EQ(QColor(image.pixel(30, 0)), HalcyteColours::blue);
    EXPECT_EQ(QColor(image.pixel(30, 39)), HalcyteColours::blue);
    EXPECT_EQ(QColor(image.pixel(0, 20)), HalcyteColours::blue);
    EXPECT_EQ(QColor(image.pixel(59, 20)), HalcyteColours::blue);
    // The corners are rounded off.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(59, 39)), 0);
}

} // namespace
