/*
 * Drives a stacking-aware properties panel against the model supplied by the base fixture. The
 * fixture calls stackAs() and setStacked() change the model, and the panel bound to it in SetUp()
 * answers by altering its header button, its payload and the overlay over that payload. Clicks run
 * the other way: the leader's button puts a step on the undo stack, while a click on the overlay
 * only flashes the button. The later tests concern lifetime, since panel, payload, overlay and
 * model may go away in different orders.
 */
#include "stacking_model_fixture.h"

#include <widgets/stacking/stacking_overlay_widget.h>
#include <widgets/stacking/stacking_properties_widget_container.h>
#include <widgets/stacking/stacking_widget_action.h>
#include <widgets/stacking/stacking_widget_button.h>

#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <memory>

namespace StackingContainerTestCases {

// The blackout panel's shape: the model's switch in the header, one panel
// action and a form body.
class BlackoutLikePanel : public StackingPropertiesWidgetContainer
{
public:
    BlackoutLikePanel()
    {
        // The line edit is a child of the body and dies with it, whereas the action is parented to
        // the panel and outlives a replaced body.
        auto* const body = new QWidget;
        auto* const layout = new QVBoxLayout(body);
        edit = new QLineEdit(body);
        layout->addWidget(edit);
        setPayload(body);
        panelAction = new QAction(QStringLiteral("Reset"), this);
        addAction(panelAction);
    }
    int toggleActionId() const override { return 0; }

    QLineEdit* edit = nullptr;
    QAction* panelAction = nullptr;
};

// QIcon has no equality operator, so two icons are compared by rendering both at the same fixed
// size and comparing the images.
QImage iconImage(QIcon const& icon)
{
    return icon.pixmap(16, 16).toImage();
}

// Only a pixel exactly equal to the colour counts; a blended edge pixel does not. The scan stops
// at the first match.
bool hasGreen(QImage const& image)
{
    // The result is dropped: the call is made for its effect, ahead of the first read of
    // HalcyteColours::green.
    HalcyteStyle::colours();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == HalcyteColours::green)
                return true;
        }
    }
    return false;
}

class StackingContainerTest : public StackingModelFixture
{
protected:
    // A fatal failure in the base set-up returns here, before m_model is used. The model is bound
    // last, to a panel that is already shown.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StackingModelFixture::SetUp());
        m_panel = std::make_unique<BlackoutLikePanel>();
        m_panel->resize(320, 200);
        m_panel->show();
        m_panel->setPropertyModel(m_model.get());
    }
    // The panel goes before the base fixture tears down its own objects. A test may already have
    // emptied m_panel, and resetting an empty pointer does nothing.
    void TearDown() override
    {
        m_panel.reset();
        StackingModelFixture::TearDown();
    }

    // Searched afresh on each call, so it follows a panel that a test has replaced; null when the
    // panel has no such button.
    StackingWidgetButton* button() const { return m_panel->findChild<StackingWidgetButton*>(); }
    QAction* action() const { return m_panel->stackingAction(); }
    // Compares the rendered pixels with the picture for the "on" state, so false means no more
    // than that the icon is a different one.
    bool iconOn() const
    {
        return iconImage(action()->icon()) == iconImage(StackingPropertiesWidgetContainer::getStackingIconImage(true));
    }

    std::unique_ptr<BlackoutLikePanel> m_panel;
};

TEST_F(StackingContainerTest, ButtonStandsInTheHeaderBeforeThePin)
{
    QList<QAction*> const header = m_panel->headerToolBar()->actions();
    int const stacking = header.indexOf(action());
    int const reset = header.indexOf(m_panel->panelAction);
    // Needed before the next check: indexOf() gives -1 for an absent action, and a reset index of
    // 0 would then still equal stacking + 1.
    ASSERT_GE(stacking, 0);
    EXPECT_EQ(reset, stacking + 1);
    EXPECT_LT(reset, header.indexOf(m_panel->pinAction()));
    EXPECT_EQ(action()->objectName(), QStringLiteral("toggleStacking"));
    EXPECT_EQ(action()->text(), QStringLiteral("Stacking"));
    EXPECT_EQ(action()->toolTip(), QStringLiteral("Blackout Stacking"));
    ASSERT_NE(button(), nullptr);

    // Unbound: no group name, not stacked.
    BlackoutLikePanel unbound;
    EXPECT_EQ(unbound.stackingAction()->toolTip(), QStringLiteral("Stacking"));
    EXPECT_FALSE(unbound.stackingAction()->isVisible());
}

TEST_F(StackingContainerTest, RolesDecideTheButtonAndTheCover)
{
    // The mode, enabled, active and controllable are fed in; the other four flags are the expected
    // outcome.
    struct Case
    {
        char const* name;
        StackingMode mode;
        bool enabled;
        bool active;
        bool controllable;
        bool visible;
        bool usable;
        bool on;
        bool covered;
    };
    // A leader's icon follows enabled, a member's follows active: the leader with enabled false
    // and active true shows off, the member with the same two values shows on. Only that member is
    // covered, so active alone does not cover a leader.
    Case const cases[] = {
        {"not stacked", StackingMode::Disabled, true, true, true, false, false, true, false},
        {"leader, group on", StackingMode::Leader, true, false, true, true, true, true, false},
        {"leader, not controllable", StackingMode::Leader, true, false, false, true, false, true, false},
        {"leader, group off", StackingMode::Leader, false, true, true, true, true, false, false},
        {"member, not stacked now", StackingMode::Member, true, false, true, true, false, false, false},
        {"member, stacked now", StackingMode::Member, false, true, true, true, false, true, true},
    };
    // The cases share one panel, so each also tests the change from the state the case before it
    // left behind.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_panel->setStackingControllable(c.controllable);
        stackAs(c.mode, c.enabled);
        setStacked(c.active);

        EXPECT_EQ(action()->isVisible(), c.visible);
        EXPECT_EQ(action()->isEnabled(), c.usable);
        EXPECT_EQ(iconOn(), c.on);
        EXPECT_EQ(m_panel->stackingOverlays().size(), c.covered ? 1u : 0u);
        EXPECT_EQ(m_panel->payload()->isEnabled(), !c.covered);
        EXPECT_EQ(m_panel->panelAction->isEnabled(), !c.covered);
        EXPECT_EQ(m_panel->getToggleAction()->isEnabled(), !c.covered);
        // The button carries its text only while the panel is covered; otherwise it is an icon
        // alone.
        EXPECT_EQ(button()->toolButtonStyle(),
                  c.covered ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        if (c.covered) {
            EXPECT_TRUE(m_panel->stackingOverlays().front()->isVisible());
        }
    }
}

TEST_F(StackingContainerTest, ActiveMemberIsCoveredOnceAndUncoveredAgain)
{
    stackAs(StackingMode::Member, true);
    setStacked(true);
    ASSERT_EQ(m_panel->stackingOverlays().size(), 1u);
    // A QPointer turns null when its object is destroyed, which lets the test see below that
    // uncovering really deletes the overlay rather than hiding it.
    QPointer<StackingOverlayWidget> const overlay = m_panel->stackingOverlays().front();
    EXPECT_EQ(overlay->coveredWidget(), m_panel->payload());
    // The margins are left, top, right, bottom: one pixel on three sides and none at the top,
    // matching the corners, of which only the bottom ones are rounded.
    EXPECT_EQ(overlay->contentsMargins(), QMargins(1, 0, 1, 1));
    EXPECT_EQ(overlay->cornerRadius(Qt::BottomLeftCorner), PropertiesWidgetContainer::getFrameRadius());
    EXPECT_EQ(overlay->cornerRadius(Qt::BottomRightCorner), PropertiesWidgetContainer::getFrameRadius());
    EXPECT_EQ(overlay->cornerRadius(Qt::TopLeftCorner), 0.0);
    EXPECT_EQ(overlay->propertyModel(), m_model.get());

    // The same values again: nothing is rebuilt or re-applied.
    QSignalSpy actionChanges(action(), &QAction::changed);
    for (int id : {1, 2, 3})
        m_model->emitValueChanged(id);
    m_panel->updatePropertyValue(7, QVariant(true));
    // Asks for the cover directly while one is already there; a second overlay must not be stacked
    // on the first.
    m_panel->enableStackedProperties(false);
    ASSERT_EQ(m_panel->stackingOverlays().size(), 1u);
    EXPECT_EQ(m_panel->stackingOverlays().front(), overlay.data());
    EXPECT_EQ(actionChanges.count(), 0);

    setStacked(false);
    // The test runs no event loop of its own in between, so the overlay is expected to be gone by
    // the time setStacked() returns.
    EXPECT_TRUE(overlay.isNull());
    EXPECT_TRUE(m_panel->stackingOverlays().empty());
    EXPECT_TRUE(m_panel->payload()->isEnabled());
    EXPECT_TRUE(m_panel->panelAction->isEnabled());
    EXPECT_EQ(button()->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(StackingContainerTest, RebindingFollowsTheNewModelAndNoneUncovers)
{
    stackAs(StackingMode::Member, true);
    setStacked(true);
    ASSERT_EQ(m_panel->stackingOverlays().size(), 1u);

    m_panel->setPropertyModel(nullptr);
    EXPECT_TRUE(m_panel->stackingOverlays().empty());
    EXPECT_FALSE(action()->isVisible());
    EXPECT_TRUE(m_panel->payload()->isEnabled());
    EXPECT_EQ(action()->toolTip(), QStringLiteral("Stacking"));

    // A model already in the stacked state covers the panel at binding.
    m_panel->setPropertyModel(m_model.get());
    ASSERT_EQ(m_panel->stackingOverlays().size(), 1u);
    EXPECT_TRUE(m_panel->stackingOverlays().front()->isVisible());

    // A destroyed model reads as none from then on.
    m_model.reset();
    m_panel->stackingToggled();
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(StackingContainerTest, LeaderButtonTogglesTheGroupAsOneUndoStep)
{
    // The group starts switched off, so the first click turns it on and the second off again, each
    // adding one step: counts 1, then 2.
    stackAs(StackingMode::Leader, false);
    ASSERT_TRUE(button()->isEnabled());
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(m_panel->stackGroupProperties().enabled);
    EXPECT_TRUE(iconOn());
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_FALSE(m_panel->stackGroupProperties().enabled);

    // A member's button cannot be pressed.
    stackAs(StackingMode::Member, true);
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 2);
}

TEST_F(StackingContainerTest, OverlayClickFlashesTheButtonAndRestartsAFlash)
{
    stackAs(StackingMode::Member, true);
    setStacked(true);
    ASSERT_EQ(m_panel->stackingOverlays().size(), 1u);
    StackingOverlayWidget* const overlay = m_panel->stackingOverlays().front();
    // The animation is moved by setCurrentTime() instead of waiting, so the checks do not depend
    // on how fast the test runs.
    QVariantAnimation* const flash = m_panel->stackingAction()->flashAnimation();
    ASSERT_EQ(flash->state(), QAbstractAnimation::Stopped);

    QTest::mouseClick(overlay, Qt::RightButton);
    EXPECT_EQ(flash->state(), QAbstractAnimation::Stopped);

    QTest::mouseClick(overlay, Qt::LeftButton);
    EXPECT_EQ(flash->state(), QAbstractAnimation::Running);
    flash->setCurrentTime(0);
    EXPECT_TRUE(hasGreen(button()->grab().toImage()));

    // Far enough into the flash for its value to have fallen to 5; a restart is then visible as
    // time 0 and value 20, where ignoring the second click would leave the later value.
    flash->setCurrentTime(300);
    EXPECT_EQ(flash->currentValue().toInt(), 5);
    QTest::mouseClick(overlay, Qt::LeftButton);
    EXPECT_EQ(flash->state(), QAbstractAnimation::Running);
    EXPECT_EQ(flash->currentTime(), 0);
    EXPECT_EQ(flash->currentValue().toInt(), 20);

    // Driven to its end, the flash stops and the button is plain again.
    flash->setCurrentTime(flash->duration());
    EXPECT_EQ(flash->state(), QAbstractAnimation::Stopped);
    EXPECT_FALSE(hasGreen(button()->grab().toImage()));
}

TEST_F(StackingContainerTest, ButtonWithTextIsNarrowerThanTheStyleAsks)
{
    stackAs(StackingMode::Member, true);
    setStacked(true);
    StackingWidgetButton* const b = button();
    ASSERT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(b->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(b->font().bold());
    QSize const narrowed = b->sizeHint();
    // Switching the text off and on again must not take the reduction off twice, so the hint has
    // to come out the same.
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(narrowed, b->sizeHint());
    // The qualified call bypasses the override and asks for the plain hint: if that were 100 wide,
    // the button would report 92.
    EXPECT_EQ(b->QToolButton::sizeHint().width() - 8, narrowed.width());
}

// Overlays die with the widget they cover; the panel must not delete them
// a second time, whichever goes first.
TEST_F(StackingContainerTest, CoveredWidgetDestroyedBeforeThePanel)
{
    stackAs(StackingMode::Member, true);
    setStacked(true);
    ASSERT_EQ(m_panel->stackingOverlays().size(), 1u);
    QPointer<StackingOverlayWidget> overlay = m_panel->stackingOverlays().front();

    // The body goes at once; its overlay's own deletion is still pending
    // when the panel goes.
    delete m_panel->payload();
    EXPECT_FALSE(overlay.isNull());
    m_panel.reset();
    EXPECT_TRUE(overlay.isNull());
    // Delivers whatever deferred deletions are left. The overlay was already destroyed with the
    // panel, and Qt discards events posted to a destroyed object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A replaced body: body and overlay are both gone before the panel.
    m_panel = std::make_unique<BlackoutLikePanel>();
    m_panel->show();
    m_panel->setPropertyModel(m_model.get());
    ASSERT_EQ(m_panel->stackingOverlays().size(), 1u);
    overlay = m_panel->stackingOverlays().front();
    m_panel->setPayload(new QWidget);
    // Destroying a body only schedules its overlay's deletion, as the first half shows, so a
    // second pass is made for deletions posted during the first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay.isNull());
    EXPECT_TRUE(m_panel->stackingOverlays().empty());

    // The next cover goes over the new body.
    m_panel->enableStackedProperties(false);
    ASSERT_EQ(m_panel->stackingOverlays().size(), 1u);
    EXPECT_EQ(m_panel->stackingOverlays().front()->coveredWidget(), m_panel->payload());
    m_panel.reset();
}

} // namespace StackingContainerTestCases
