/*
 * Checks a container widget that shows its first action: as a tool button for a plain action, or
 * as the action's own widget for a QWidgetAction. The tests change the container's settings and
 * its action list, then look at the widget it shows and at which action is the default.
 */
#include <gorvik_widgets/actions/tool_widget.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// A widget action that makes a label. It makes the protected createdWidgets() public, so that a
// test can see whether a widget was handed back.
class LabelAction : public QWidgetAction
{
public:
    using QWidgetAction::QWidgetAction;
    using QWidgetAction::createdWidgets;

protected:
    QWidget* createWidget(QWidget* parent) override
    {
        return new QLabel(QStringLiteral("Own widget"), parent);
    }
};

TEST(ToolWidget, ShowsAFlatToolButtonForAPlainAction)
{
    QAction plain(QStringLiteral("Plain"));
    ToolWidget tool(&plain, nullptr);
    tool.show();
    auto* button = qobject_cast<QToolButton*>(tool.defaultWidget());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->defaultAction(), &plain);
    EXPECT_TRUE(button->autoRaise());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(button->iconSize(), tool.iconSize());
    EXPECT_TRUE(button->isVisible());

    // The button already exists here, so each setting must be passed on to it and not just used
    // for the next one.
    tool.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    tool.setIconSize(QSize(40, 40));
    EXPECT_EQ(button->iconSize(), QSize(40, 40));
    tool.setAutoRaise(false);
    EXPECT_FALSE(button->autoRaise());
    EXPECT_EQ(tool.sizePolicy().controlType(), QSizePolicy::ToolButton);
}

TEST(ToolWidget, ShowsTheWidgetOfAWidgetActionAndGivesItBack)
{
    LabelAction widgetAction(nullptr);
    ToolWidget tool;
    tool.setDefaultAction(&widgetAction);
    tool.show();
    auto* label = qobject_cast<QLabel*>(tool.defaultWidget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), &tool);
    EXPECT_TRUE(label->testAttribute(Qt::WA_LayoutUsesWidgetRect));
    EXPECT_EQ(widgetAction.createdWidgets().size(), 1);

    tool.setToolButtonStyle(Qt::ToolButtonTextOnly);
    // QLabel has no such property, and setProperty would add it as a dynamic one. An invalid value
    // shows that the style was not forced on a foreign widget.
    EXPECT_FALSE(label->property("toolButtonStyle").isValid());

    tool.removeAction(&widgetAction);
    EXPECT_EQ(tool.defaultWidget(), nullptr);
    EXPECT_EQ(tool.defaultAction(), nullptr);
    // Removing the action releases the label, so the action no longer counts it.
    EXPECT_TRUE(widgetAction.createdWidgets().isEmpty());
}

TEST(ToolWidget, TheFirstActionDecidesAndSwappingReplacesIt)
{
    QAction first(QStringLiteral("First"));
    QAction second(QStringLiteral("Second"));
    ToolWidget tool(&first, nullptr);
    // The new default goes to the front and the old one stays behind it, ready to take over when
    // the default is removed.
    tool.setDefaultAction(&second);
    EXPECT_EQ(tool.defaultAction(), &second);
    EXPECT_EQ(tool.actions(), (QList<QAction*>{&second, &first}));
    EXPECT_EQ(qobject_cast<QToolButton*>(tool.defaultWidget())->defaultAction(), &second);

    tool.removeAction(&second);
    EXPECT_EQ(tool.defaultAction(), &first);
    EXPECT_EQ(qobject_cast<QToolButton*>(tool.defaultWidget())->defaultAction(), &first);

    // Unlike setDefaultAction, swapping drops the old default: {first} becomes {second}. Swapping
    // in the present default changes nothing.
    tool.swapDefaultAction(&second);
    EXPECT_EQ(tool.actions(), QList<QAction*>{&second});
    tool.swapDefaultAction(&second);
    EXPECT_EQ(tool.actions(), QList<QAction*>{&second});
}

} // namespace
