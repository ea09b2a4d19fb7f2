/*
 * Checks the helpers that keep a slider and a spin box showing one value, in whole numbers and in
 * doubles. The conversion tests call the arithmetic directly on widgets that are not shown; the
 * others use PairFixture, whose active window lets focus and typed keys work. Those build a helper
 * on the stack, set its range and spy on its valueChanged, which carries slider units whichever
 * control was used. emitted() empties the spy as it reads it, so the next check covers only what
 * happened since.
 */
#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_double_spin_box_helper.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include "../refusal_notice.h"
#include "../widget_events.h"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <vector>

namespace {

std::vector<int> emitted(QSignalSpy& spy)
{
    std::vector<int> out;
    for (QList<QVariant> const& args : spy)
        out.push_back(args.at(0).toInt());
    spy.clear();
    return out;
}

// The old text is selected first so that the keys replace it. Return makes the box take the text,
// which is what applies it when keyboard tracking is off.
void typeInto(QAbstractSpinBox* box, QString const& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

template <class SpinBox>
class PairFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window is the parent of the layout and both controls and deletes them; a test's
        // helper is a local and goes before them.
        auto* layout = new QHBoxLayout(&window);
        slider = new GorvikSlider(Qt::Horizontal, &window);
        spinBox = new SpinBox(&window);
        layout->addWidget(slider);
        layout->addWidget(spinBox);
        window.resize(400, 40);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    GorvikSlider* slider = nullptr;
    SpinBox* spinBox = nullptr;
};

using SliderSpinBoxHelperTest = PairFixture<QSpinBox>;
using SliderDoubleSpinBoxHelperTest = PairFixture<QDoubleSpinBox>;

TEST(SliderSpinBoxConversionTest, IntegerConversionsRoundToTheNearest)
{
    GorvikSlider slider;
    QSpinBox spinBox;
    SliderSpinBoxHelper helper(&slider, &spinBox);
    struct Case {
        Range<int> slider, spin;
        int sliderValue, spinValue;  // slider → spin box
        int typed, sliderFromTyped;  // spin box → slider
    };
    // Results go to the nearest whole number: 34 of 100 is 3.4 of 10, so 3, and 35 is 3.5, so 4.
    // Back from 333 in 0 to 1000, -50 + 33.3 is -16.7, so -17. A range of a single value has no
    // scale to convert by, and the result is the other control's minimum.
    Case const cases[] = {
        {{0, 100}, {0, 10}, 34, 3, 7, 70},
        {{0, 100}, {0, 10}, 35, 4, 10, 100},
        {{-50, 50}, {0, 1000}, 0, 500, 333, -17},
        {{10, 10}, {5, 9}, 10, 5, 7, 10},   // degenerate slider range
        {{0, 100}, {3, 3}, 60, 3, 3, 0},    // degenerate spin-box range
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slider.minimum << ".." << c.slider.maximum);
        helper.setRange(c.slider, c.spin);
        EXPECT_EQ(helper.sliderToSpinBox(c.sliderValue), c.spinValue);
        EXPECT_EQ(helper.spinBoxToSlider(c.typed), c.sliderFromTyped);
    }
}

TEST(SliderSpinBoxConversionTest, DoubleConversionsAndIncrementSnapping)
{
    GorvikSlider slider;
    QDoubleSpinBox spinBox;
    spinBox.setDecimals(3);
    SliderDoubleSpinBoxHelper helper(&slider, &spinBox);
    helper.setRange({0, 1000}, {0.0, 1.0});
    EXPECT_DOUBLE_EQ(helper.sliderToSpinBox(250), 0.25);
    // 0.3334 is 333.4 slider steps and 0.3336 is 333.6, so the two fall on either side of the
    // rounding.
    EXPECT_EQ(helper.spinBoxToSlider(0.3334), 333);
    EXPECT_EQ(helper.spinBoxToSlider(0.3336), 334);

    helper.setRange({5, 5}, {2.0, 4.0});
    EXPECT_DOUBLE_EQ(helper.sliderToSpinBox(5), 2.0);
    helper.setRange({0, 10}, {1.0, 1.0});
    EXPECT_EQ(helper.spinBoxToSlider(1.0), 0);
}

TEST_F(SliderSpinBoxHelperTest, UserChangesReachTheOtherControlOnce)
{
    // With keyboard tracking Return reports the typed value a second time.
    spinBox->setKeyboardTracking(false);
    SliderSpinBoxHelper helper(slider, spinBox);
    helper.setRange({0, 100}, {0, 10});
    QSignalSpy spy(&helper, &AbstractSliderSpinBoxHelper::valueChanged);
    QSignalSpy spinChanges(spinBox, qOverload<int>(&QSpinBox::valueChanged));
    QSignalSpy sliderChanges(slider, &QAbstractSlider::valueChanged);

    slider->setFocus();
    slider->setValue(30);
    QTest::keyClick(slider, Qt::Key_Right, {}); // a single step by the user
    slider->setValue(34);
    EXPECT_EQ(spinBox->value(), 3);
    // All three slider changes are reported, although 30, 31 and 34 each show as 3 in the box.
    EXPECT_EQ(emitted(spy), (std::vector<int>{30, 31, 34}));
    // The box was updated without a signal of its own. A signal could come back as a change to 3,
    // and so pull the slider from 34 to 30.
    EXPECT_EQ(spinChanges.count(), 0);

    // Drops the slider's own three changes, so that the count shows only what the typing causes.
    sliderChanges.clear();
    typeInto(spinBox, QStringLiteral("7"));
    EXPECT_EQ(slider->value(), 70);
    EXPECT_EQ(emitted(spy), std::vector<int>{70});
    EXPECT_EQ(sliderChanges.count(), 0);

    // The owner's setValue shows the value in both.
    helper.setValue(90);
    EXPECT_EQ(spinBox->value(), 9);
    EXPECT_EQ(slider->value(), 90);

    helper.setPageStep(2);
    // The step is given in spin-box units: 2 of 10 is 20 of 100.
    EXPECT_EQ(slider->pageStep(), 20);
    helper.setEnabled(false);
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_FALSE(spinBox->isEnabled());
}

TEST_F(SliderSpinBoxHelperTest, ClearEmptiesBothQuietlyUntilTheNextValue)
{
    SliderSpinBoxHelper helper(slider, spinBox);
    // One range serves both controls, so a value is the same number in each.
    helper.setRange({0, 100});
    helper.setValue(40);
    QSignalSpy spy(&helper, &AbstractSliderSpinBoxHelper::valueChanged);
    helper.clear();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(spinBox->text(), QString());
    EXPECT_TRUE(slider->isCleared());
    EXPECT_EQ(slider->value(), 0);
    // Entering and leaving the empty box gives it a chance to check its text, and emptiness must
    // not count as a bad number.
    spinBox->setFocus();
    slider->setFocus();
    EXPECT_EQ(shownRefusalNotice(spinBox), QString()) << "nothing typed, nothing refused";

    // The slider already holds 0, so this shows that an equal value, too, ends the cleared state
    // and brings the text back.
    helper.setValue(0);
    EXPECT_FALSE(slider->isCleared());
    EXPECT_EQ(spinBox->text(), QStringLiteral("0"));
}

TEST_F(SliderDoubleSpinBoxHelperTest, TypedValueSnapsToTheIncrement)
{
    // Panels apply typed values on Return: snapping at every keystroke
    // would fight the typing.
    spinBox->setKeyboardTracking(false);
    spinBox->setDecimals(2);
    SliderDoubleSpinBoxHelper helper(slider, spinBox);
    helper.setRange({0, 1000}, {0.0, 1.0});
    helper.setIncrement(0.05);
    QSignalSpy spy(&helper, &AbstractSliderSpinBoxHelper::valueChanged);

    typeInto(spinBox, QStringLiteral("0.33"));
    // 0.33 is 6.6 increments of 0.05, so 7, which is 0.35 in the box and 350 on the slider.
    EXPECT_DOUBLE_EQ(spinBox->value(), 0.35);
    EXPECT_EQ(slider->value(), 350);
    EXPECT_EQ(emitted(spy), std::vector<int>{350});

    // A slider move shows the snapped value too.
    slider->setValue(612);
    // 612 is 0.612, or 12.24 increments; 12 of them make 0.60, and the snapped 600 is reported,
    // not 612.
    EXPECT_DOUBLE_EQ(spinBox->value(), 0.6);
    EXPECT_EQ(emitted(spy), std::vector<int>{600});

    // Changing the increment re-snaps what is shown and reports it.
    helper.setIncrement(0.25);
    // 0.60 is 2.4 increments of 0.25, so 2, which is 0.50.
    EXPECT_DOUBLE_EQ(spinBox->value(), 0.5);
    EXPECT_EQ(emitted(spy), std::vector<int>{500});

    helper.setPageStep(0.1);
    // The page step also becomes the box's single step.
    EXPECT_DOUBLE_EQ(spinBox->singleStep(), 0.1);
    EXPECT_EQ(slider->pageStep(), 100);
}

TEST_F(SliderDoubleSpinBoxHelperTest, ANumberTypedOutOfRangeIsRefusedNotCutIntoRange)
{
    spinBox->setKeyboardTracking(false);
    spinBox->setDecimals(2);
    SliderDoubleSpinBoxHelper helper(slider, spinBox);
    // Slider value 9625 is (9625 - 819) / 15565 = 0.566 of the span, so the box shows 0.2 + 0.566
    // * 3.8 = 2.35. Typing 2.5 is 2.3 / 3.8 of the box's span and gives 819 + 9420.9, so 10240.
    helper.setRange({819, 16384}, {0.2, 4.0});
    helper.setValue(9625);
    QSignalSpy spy(&helper, &AbstractSliderSpinBoxHelper::valueChanged);
    struct Case {
        char const* typed;
        char const* whileTyping; // the text before Return
        std::vector<int> emitted;
        char const* shown;
        char const* notice; // below the box after Return; empty: none
    } const cases[] = {
        // Qt's own validator would drop the 9 and keep 0.99.
        {"9.99", "9.99", {}, "2.35", "9.99 is not between 0.20 and 4.00: the value stays 2.35"},
        {"0.1", "0.1", {}, "2.35", "0.1 is not between 0.20 and 4.00: the value stays 2.35"},
        {"-1", "-1", {}, "2.35", "-1 is not between 0.20 and 4.00: the value stays 2.35"},
        {"-", "-", {}, "2.35", "- is not between 0.20 and 4.00: the value stays 2.35"},
        // Letters are no number: they are dropped as before.
        {"x", "2.35", {}, "2.35", ""},
        {"2.5", "2.5", {10240}, "2.50", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.typed);
        spinBox->setFocus();
        spinBox->selectAll();
        QTest::keyClicks(spinBox, QString::fromLatin1(c.typed));
        // The inner line edit shows the text as it stands before Return: a number out of range can
        // be typed in full and is judged only afterwards.
        EXPECT_EQ(spinBox->findChild<QLineEdit*>()->text(), QString::fromLatin1(c.whileTyping));
        QTest::keyClick(spinBox, Qt::Key_Return);
        EXPECT_EQ(emitted(spy), c.emitted);
        EXPECT_EQ(spinBox->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(shownRefusalNotice(spinBox), QString::fromLatin1(c.notice));
        // Puts the state back for the next case: no notice, 9625 shown as 2.35 and an empty spy.
        hideRefusalNotice(spinBox);
        slider->setFocus();
        helper.setValue(9625);
        spy.clear();
    }
}

TEST_F(SliderSpinBoxHelperTest, AWholeNumberTypedOutOfRangeIsRefusedWithItsSuffix)
{
    spinBox->setKeyboardTracking(false);
    spinBox->setSuffix(QStringLiteral("K"));
    SliderSpinBoxHelper helper(slider, spinBox);
    helper.setRange({2000, 11000});
    helper.setValue(6500);
    QSignalSpy spy(&helper, &AbstractSliderSpinBoxHelper::valueChanged);
    // QAbstractSpinBox::selectAll leaves out the suffix, so the digits replace only the number and
    // the K stays.
    typeInto(spinBox, QStringLiteral("20000"));
    EXPECT_TRUE(emitted(spy).empty());
    EXPECT_EQ(spinBox->text(), QStringLiteral("6500K"));
    // The refused number is quoted as typed, while the limits and the kept value carry the suffix.
    EXPECT_EQ(shownRefusalNotice(spinBox), QStringLiteral("20000 is not between 2000K and 11000K: the value stays 6500K"));
    hideRefusalNotice(spinBox);
    typeInto(spinBox, QStringLiteral("7000"));
    EXPECT_EQ(shownRefusalNotice(spinBox), QString());
    EXPECT_EQ(emitted(spy), std::vector<int>{7000});
    EXPECT_EQ(spinBox->text(), QStringLiteral("7000K"));
}

TEST_F(SliderDoubleSpinBoxHelperTest, SetValueLeavesAFocusedSpinBoxAlone)
{
    spinBox->setDecimals(3);
    SliderDoubleSpinBoxHelper helper(slider, spinBox);
    helper.setRange({0, 1000}, {0.0, 1.0});
    slider->setFocus();
    helper.setValue(200);
    EXPECT_DOUBLE_EQ(spinBox->value(), 0.2);

    // Typed with keyboard tracking: the value applies at once, and the text
    // stays as typed.
    spinBox->setFocus();
    ASSERT_TRUE(spinBox->hasFocus());
    // The line edit's textChanged signal reaches the box, which with tracking on takes 0.7 at
    // once: 700 on the slider.
    spinBox->findChild<QLineEdit*>()->setText(QStringLiteral("0.7"));
    EXPECT_EQ(slider->value(), 700);
    QSignalSpy spy(&helper, &AbstractSliderSpinBoxHelper::valueChanged);
    // The slider follows while the box keeps the text being typed. With tracking off, as in
    // UserChangesReachTheOtherControlOnce, setValue does rewrite the box just typed into.
    helper.setValue(400);
    EXPECT_EQ(slider->value(), 400);
    EXPECT_EQ(spinBox->findChild<QLineEdit*>()->text(), QStringLiteral("0.7"));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(SliderDoubleSpinBoxHelperTest, NewRangeShowsTheWholeNumberOfTheConvertedValue)
{
    SliderDoubleSpinBoxHelper helper(slider, spinBox);
    helper.setRange({0, 100}, {0.0, 100.0});
    helper.setValue(50);
    helper.setRange({0, 100}, {0.0, 9.0});
    // Slider value 50 is 4.5 in the new range, yet the box shows 4.0: neither the fraction nor
    // 5.0.
    EXPECT_DOUBLE_EQ(spinBox->value(), 4.0);

    QSignalSpy spy(&helper, &AbstractSliderSpinBoxHelper::valueChanged);
    helper.clear();
    EXPECT_EQ(spinBox->text(), QString());
    EXPECT_TRUE(slider->isCleared());
    EXPECT_EQ(spy.count(), 0);
}

} // namespace
