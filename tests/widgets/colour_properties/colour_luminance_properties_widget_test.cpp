/*
 * Checks a luminance panel against property models in both directions: values set on a proxy must
 * show in the slider, spin boxes and check boxes, and user input must become single undo steps.
 * Luminances, groups or controls needed from the start are set up before open(), and the widget is
 * bound to a proxy after it. m_stack.count() doubles as a detector for unwanted writes, since a
 * widget that sent back a shown or clamped value would add a step. Properties go by number: 4 is
 * the luminance, 6 the effective maximum, 8 overdrive, 9 the limit switch and 10 the limit value.
 */
#include "colour_widgets_database.h"

#include <widgets/colour_properties/colour_luminance_properties_widget.h>
#include <widgets/property_view/controlled_property_label.h>

#include <gorvik_widgets/buttons/action_check_box.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include <gtest/gtest.h>

#include <QSpinBox>

#include <algorithm>
#include <memory>

namespace ColourLuminanceWidgetTestCases {

class ColourLuminanceWidgetTest : public ColourWidgetsDatabaseTest
{
protected:
    void makeWidget(AbstractPropertyModel* model)
    {
        widget = std::make_unique<ColourLuminancePropertiesWidget>();
        widget->setPropertyModel(model);
        widget->resize(320, 100);
        widget->show();
        // Later checks rely on isVisible(), focus and mouse clicks, which need a window that is
        // really on screen. The wait gives false on a timeout and so ends the test here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    }

    void TearDown() override
    {
        // The widget was given a proxy of the base fixture as its model, so it is destroyed before
        // the base is torn down.
        widget.reset();
        ColourWidgetsDatabaseTest::TearDown();
    }

    // Returns each mark as a pair of slider position and the number stored with it, which is also
    // what snapToolTip() takes: 5 for the maximum achievable luminance, 7 for the common one. The
    // order is the slider's own, so sort before comparing a whole list.
    std::vector<std::pair<int, int>> snapPoints() const
    {
        std::vector<std::pair<int, int>> points;
        for (GorvikSlider::SnapData const& snap : widget->luminanceSlider()->snapPoints())
            points.emplace_back(snap.value, snap.data.toInt());
        return points;
    }

    std::unique_ptr<ColourLuminancePropertiesWidget> widget;
};

TEST_F(ColourLuminanceWidgetTest, TheSettableMaximumClampsWithoutSending)
{
    setLuminances({{1, 900}, {2, 1200}});
    open();
    // 1000 lies below the maximum of 1200 but above the limit of 800 set later, so the limit
    // forces a clamp.
    globalProxy.setValue(4, 1000u);
    ASSERT_EQ(m_stack.count(), 1);
    ASSERT_NO_FATAL_FAILURE(makeWidget(&globalProxy));
    EXPECT_EQ(widget->luminanceSlider()->maximum(), 1200);
    EXPECT_EQ(widget->luminanceSlider()->value(), 1000);
    EXPECT_EQ(widget->luminanceSpinBox()->text(), QStringLiteral("1000Nits"));

    // The limit value is stored while the limit is still off; switching it on is what lowers
    // property 6 from 1200 to 800. Together with the step from the setup this makes three. A
    // slider that sent its clamped 800 would add a fourth and overwrite the stored 1000.
    globalProxy.setValue(10, 800u);
    globalProxy.setValue(9, true);
    EXPECT_EQ(globalProxy.value(6).toInt(), 800);
    EXPECT_EQ(widget->luminanceSlider()->maximum(), 800);
    EXPECT_EQ(widget->luminanceSlider()->value(), 800);
    EXPECT_EQ(widget->luminanceSpinBox()->value(), 800);
    EXPECT_EQ(m_stack.count(), 3) << "the two edits of the limit only";
    EXPECT_EQ(globalProxy.value(4), QVariant(1000u)) << "the stored luminance is left alone";
    EXPECT_FALSE(widget->brightnessLimitSpinBox()->isHidden());
    EXPECT_EQ(widget->brightnessLimitSpinBox()->value(), 800);
}

TEST_F(ColourLuminanceWidgetTest, EditsAreOneStepEach)
{
    setLuminances({{1, 1500}});
    open();
    globalProxy.setValue(4, 700u);
    // Clearing the stack lets the counts below start at 0 and cover user input only.
    m_stack.clear();
    ASSERT_NO_FATAL_FAILURE(makeWidget(&globalProxy));

    widget->luminanceSlider()->setFocus();
    // One page step is 100, so 700 becomes 800, well inside the maximum of 1500.
    QTest::keyClick(widget->luminanceSlider(), Qt::Key_PageUp);
    EXPECT_EQ(globalProxy.value(4).toInt(), 800);
    EXPECT_EQ(widget->luminanceSpinBox()->value(), 800);
    EXPECT_EQ(m_stack.count(), 1);

    clickIndicator(widget->overdriveEdit());
    EXPECT_EQ(globalProxy.value(8), QVariant(true));
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(widget->luminanceSlider()->maximum(), 3000) << "overdrive doubles the maximum";

    clickIndicator(widget->brightnessLimitEdit());
    EXPECT_EQ(globalProxy.value(9), QVariant(true));
    EXPECT_EQ(m_stack.count(), 3);
    EXPECT_TRUE(widget->brightnessLimitSpinBox()->isVisible());
}

TEST_F(ColourLuminanceWidgetTest, AchievableLuminancesMoveTheirSnapPointsAndNameThemInToolTips)
{
    setLuminances({{1, 900}, {2, 1200}});
    open();
    auto const unbound = std::make_unique<ColourLuminancePropertiesWidget>();
    EXPECT_EQ(unbound->snapToolTip(QVariant(5)), QString()) << "no model, no tool tip";

    ASSERT_NO_FATAL_FAILURE(makeWidget(&globalProxy));
    // There are two marks from the start, one for each kind of achievable luminance.
    std::vector<std::pair<int, int>> const before = snapPoints();
    ASSERT_EQ(before.size(), 2u);
    // With 900 and 1200 the maximum is the larger value and the common one is the smaller, which
    // both fixtures can reach.
    EXPECT_EQ(widget->snapToolTip(QVariant(5)),
              QStringLiteral("Maximum achievable luminance for any fixture: 1200Nits"));
    EXPECT_EQ(widget->snapToolTip(QVariant(7)), QStringLiteral("Common achievable luminance for all fixtures: 900Nits"));

    // Only the brighter fixture changes, so the maximum mark goes from 1200 to 1500 while the
    // common mark stays at 900. A third pair would mean that the old mark had been left behind.
    setLuminances({{2, 1500}});
    std::vector<std::pair<int, int>> points = snapPoints();
    std::sort(points.begin(), points.end());
    EXPECT_EQ(points, (std::vector<std::pair<int, int>>{{900, 7}, {1500, 5}})) << "moved, not added";
    EXPECT_EQ(widget->luminanceSlider()->maximum(), 1500);
}

TEST_F(ColourLuminanceWidgetTest, HiddenRowsStayHiddenWhenTheLimitIsSwitchedOnElsewhere)
{
    open();
    widget = std::make_unique<ColourLuminancePropertiesWidget>();
    // makeWidget() is not used here because the rows have to be hidden before the model is bound
    // and the widget shown.
    widget->setOverdriveVisible(false);
    widget->setBrightnessLimitVisible(false);
    widget->setPropertyModel(&globalProxy);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    EXPECT_FALSE(widget->overdriveEdit()->isVisible());
    EXPECT_FALSE(widget->brightnessLimitEdit()->isVisible());
    EXPECT_FALSE(widget->brightnessLimitSpinBox()->isVisible());

    // Switching the limit on normally reveals its spin box, as in EditsAreOneStepEach. The
    // explicit hiding must win over that.
    globalProxy.setValue(9, true);
    EXPECT_FALSE(widget->brightnessLimitLabel()->isVisible());
    EXPECT_FALSE(widget->brightnessLimitSpinBox()->isVisible());
    EXPECT_TRUE(widget->luminanceSlider()->isVisible());
}

TEST_F(ColourLuminanceWidgetTest, MixedOrMissingValuesShowPartialChecksAndNoValue)
{
    addOverriddenGroups();
    open();
    // No group is selected yet, so the proxy has no values to offer. That must look different from
    // false or 0.
    ASSERT_NO_FATAL_FAILURE(makeWidget(&overridesProxy));
    EXPECT_EQ(widget->overdriveEdit()->checkState(), Qt::PartiallyChecked) << "nothing selected";
    EXPECT_EQ(widget->brightnessLimitEdit()->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(widget->luminanceSlider()->isCleared());
    EXPECT_FALSE(widget->brightnessLimitSpinBox()->isVisible());

    selectGroups({groupA});
    EXPECT_EQ(widget->overdriveEdit()->checkState(), Qt::Unchecked);
    EXPECT_FALSE(widget->overdriveEdit()->isTristate()) << "a valid value ends the tristate mode";
    EXPECT_FALSE(widget->luminanceSlider()->isCleared());
    EXPECT_EQ(m_stack.count(), 0) << "showing values sends nothing";

    // Taking the model away after valid values were shown has to bring back the state without
    // values, with nothing left over from the group.
    widget->setPropertyModel(nullptr);
    EXPECT_EQ(widget->overdriveEdit()->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(widget->luminanceSlider()->maximum(), 0);
    for (auto const& point : snapPoints())
        EXPECT_EQ(point.first, 0) << "the marks move to 0";
}

TEST_F(ColourLuminanceWidgetTest, ALiveControlMarksTheBrightnessAndLocksIt)
{
    setLuminances({{1, 1500}});
    enableLiveControl(true);
    // The control is given 450.0, which is under the maximum of 1500 and therefore shown without
    // clamping. While it drives the brightness, the slider is disabled.
    addControl(1, Controllable::Global, Controllable::Brightness, 450.0);
    open();
    ASSERT_NO_FATAL_FAILURE(makeWidget(&globalProxy));
    EXPECT_TRUE(widget->brightnessLabel()->isControlled());
    EXPECT_TRUE(widget->brightnessLabel()->isActive());
    EXPECT_FALSE(widget->luminanceSlider()->isEnabled());
    EXPECT_EQ(widget->luminanceSlider()->value(), 450) << "the driven value, a double, as a position";
}

} // namespace ColourLuminanceWidgetTestCases
