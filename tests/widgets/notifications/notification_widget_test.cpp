#include "notification_fixture.h"

#include <widgets/notifications/notification_widget.h>

#include <gorvik_widgets/display/elided_label.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

class NotificationWidgetTest : public NotificationFixture
{
protected:
    NotificationWidgetTest()
    {
        m_widget.resize(400, 30);
        m_widget.show();
    }
    QLabel* icon() const { return m_widget.findChild<QLabel*>(); }
    ElidedLabel* text() const { return m_widget.findChild<ElidedLabel*>(); }
    QToolButton* dismiss() const { return m_widget.findChild<QToolButton*>(QStringLiteral("dismissButton")); }

    NotificationWidget m_widget;
};

TEST_F(NotificationWidgetTest, ShowsTheNotificationsParts)
{
    QAction action(QStringLiteral("Fix it"));
    NotificationController::setDefaultIcon(Notification::Warning, solidIcon(Qt::yellow));

    struct Case {
        char const* name;
        std::function<void(Notification&)> edit;
        bool icon;
        QRgb iconPixel;
        bool actionButton;
    } const cases[] = {
        {"own icon wins", [](Notification& n) { n.icon = solidIcon(Qt::green); }, true, qRgb(0, 255, 0), false},
        {"default icon of its type", [](Notification& n) { n.type = Notification::Warning; }, true,
         qRgb(255, 255, 0), false},
        {"no icon at all", [](Notification& n) { n.type = Notification::Error; }, false, 0, false},
        {"with an action", [&](Notification& n) { n.action = &action; }, false, 0, true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Notification n;
        n.text = [] { return QStringLiteral("Disk nearly full"); };
        n.tooltip = [] { return QStringLiteral("Free some space"); };
        c.edit(n);
        QUuid const id = NotificationController::notify(n, NotificationController::createNotificationId());
        m_widget.setNotificationId(id);

        EXPECT_EQ(m_widget.notificationId(), id);
        EXPECT_EQ(text()->text(), QStringLiteral("Disk nearly full"));
        EXPECT_EQ(m_widget.toolTip(), QStringLiteral("Free some space"));
        EXPECT_EQ(icon()->isVisible(), c.icon);
        if (c.icon) {
            ASSERT_EQ(icon()->pixmap(Qt::ReturnByValue).size(), QSize(22, 22));
            EXPECT_EQ(icon()->pixmap(Qt::ReturnByValue).toImage().pixel(5, 5), c.iconPixel);
        }
        bool foundAction = false;
        for (QToolButton* b : m_widget.findChildren<QToolButton*>())
            foundAction = foundAction || (b->defaultAction() == &action && b->isVisible());
        EXPECT_EQ(foundAction, c.actionButton);
        EXPECT_TRUE(dismiss()->isVisible());
    }
}

TEST_F(NotificationWidgetTest, AnUnknownIdShowsAnEmptyRow)
{
    m_widget.setNotificationId(raise(QStringLiteral("Shown")));
    m_widget.setNotificationId(QUuid::createUuid());
    EXPECT_FALSE(icon()->isVisible());
    EXPECT_TRUE(text()->text().isEmpty());
    EXPECT_FALSE(dismiss()->isVisible());
    EXPECT_TRUE(m_widget.toolTip().isEmpty());
}

TEST_F(NotificationWidgetTest, UndismissableRowHidesTheButtonAndKeepsItsSpace)
{
    m_widget.setNotificationId(raise(QStringLiteral("Can go")));
    QCoreApplication::processEvents();
    int const textWidth = text()->width();

    m_widget.setNotificationId(raise(QStringLiteral("Must stay"), Notification::NotDismissable));
    QCoreApplication::processEvents();
    EXPECT_FALSE(dismiss()->isVisible());
    EXPECT_EQ(text()->width(), textWidth);
}

TEST_F(NotificationWidgetTest, DismissIgnoresTheNotificationForGood)
{
    QUuid const id = raise(QStringLiteral("Go away"));
    m_widget.setNotificationId(id);
    EXPECT_EQ(dismiss()->toolTip(), QStringLiteral("Don't show this notification again"));
    QTest::mouseClick(dismiss(), Qt::LeftButton);
    EXPECT_TRUE(NotificationController::isIgnored(id));
}

} // namespace
