/*
 * Checks that a colour engine keeps a set of sliders, spin boxes, a wheel and a swatch in step. An
 * edit enters through a control or through setLevel() and setColour(), changes the engine's levels
 * and colour, and comes back out to the other attached controls and as colourChanged. The engine
 * holds levels as optional floats, nominally 0 to 1, beside a colour of 16-bit channels, so the
 * tests watch both, and the fixture's starting orange supplies most of the expected numbers.
 */
#include <gorvik_widgets/colour/colour_label.h>
#include <gorvik_widgets/colour/colour_picker_engine.h>
#include <gorvik_widgets/colour/colour_slider.h>
#include <gorvik_widgets/colour/colour_spin_box.h>
#include <gorvik_widgets/colour/hs_picker.h>

#include "../widget_events.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <ostream>

// GoogleTest finds PrintTo() by argument-dependent lookup, so it has to stand outside the unnamed
// namespace below. It lets a failed comparison show the channels.
void PrintTo(ColourData const& c, std::ostream* os)
{
    *os << "ColourData(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

namespace {

using namespace ColourComponent;
using DecimalBox = ColourSpinBox<DoubleColourSpinBoxBase>;
using HexBox = ColourSpinBox<HexColourSpinBoxBase>;

// An engine with the controls of a picker attached: sliders for red, cyan,
// hue and alpha, decimal and hexadecimal spin boxes for red and hue, a
// decimal one for intensity, a wheel and a swatch.
class ColourPickerEngineTest : public ::testing::Test
{
protected:
    ColourPickerEngineTest()
    {
        wheel.resize(201, 201);
        // A resize of a hidden widget stays pending until it is needed; grab() delivers it, so the
        // wheel has its real size before the engine sets it.
        wheel.grab();
        engine.addWidget(&redSlider);
        engine.addWidget(&cyanSlider);
        engine.addWidget(&hueSlider);
        engine.addWidget(&alphaSlider);
        engine.addWidget(&redBox);
        engine.addWidget(&hueBox);
        engine.addWidget(&intensityBox);
        engine.addWidget(&redHex);
        engine.addWidget(&hueHex);
        engine.addWidget(&wheel);
        engine.addWidget(&swatch);
    }

    void typeInto(QAbstractSpinBox& box, QString const& text)
    {
        // Selecting everything lets the typed text replace the old number, and Return finishes the
        // edit.
        box.show();
        box.selectAll();
        QTest::keyClicks(&box, text);
        QTest::keyClick(&box, Qt::Key_Return);
    }

    // Must stay the first member. Members are destroyed in reverse order, so the controls go first
    // and detach themselves; a parent destroyed before them would try to delete objects that were
    // not allocated with new.
    QWidget parent;
    ColourPickerEngine engine{ColourData(65535, 32768, 0), &parent};
    ColourSlider redSlider{Red, Qt::Horizontal, &parent};
    ColourSlider cyanSlider{Cyan, Qt::Horizontal, &parent};
    ColourSlider hueSlider{Hue, Qt::Horizontal, &parent};
    ColourSlider alphaSlider{Alpha, Qt::Horizontal, &parent};
    DecimalBox redBox{Red, &parent};
    DecimalBox hueBox{Hue, &parent};
    DecimalBox intensityBox{Intensity, &parent};
    HexBox redHex{Red, &parent};
    HexBox hueHex{Hue, &parent};
    HSPicker wheel{&parent};
    ColourLabel swatch{&parent};
};

TEST_F(ColourPickerEngineTest, AttachedWidgetsShowTheColour)
{
    EXPECT_FLOAT_EQ(redSlider.level(), 1.0f);
    EXPECT_FLOAT_EQ(cyanSlider.level(), 0.0f);
    // Green is 32768 / 65535 of full, about half way from red to yellow. That is a sixth of the
    // circle, so the hue is about 1/12, or 30 degrees, which is 0x1E in the hexadecimal box.
    EXPECT_NEAR(hueSlider.level(), 32768 / 65535.f / 6, 1e-6);
    EXPECT_FLOAT_EQ(alphaSlider.level(), 1.0f);
    EXPECT_DOUBLE_EQ(redBox.value(), 255);
    EXPECT_EQ(redHex.text(), "0xFF");
    EXPECT_NEAR(hueBox.value(), 30, 1e-3);
    EXPECT_EQ(hueHex.text(), "0x1E");
    // Intensity follows the largest channel, here red at full.
    EXPECT_DOUBLE_EQ(intensityBox.value(), 255);
    EXPECT_EQ(swatch.colour(), ColourData(65535, 32768, 0));
    EXPECT_NEAR(wheel.hue(), 1 / 12.f, 1e-5);
    EXPECT_FLOAT_EQ(wheel.saturation(), 1.0f);
}

TEST_F(ColourPickerEngineTest, SliderDragEditsTheColourAndRefreshesTheOthers)
{
    QSignalSpy colours(&engine, &ColourPickerEngine::colourChanged);
    QSignalSpy redBoxLevels(&redBox, &DoubleColourSpinBoxBase::levelChanged);
    redSlider.resize(256, 10);
    redSlider.show();
    // A press alone sets the level: x 0 is the low end, so red drops to 0 and pure green at half
    // strength remains, with a hue of 2/6.
    sendMouse(&redSlider, QEvent::MouseButtonPress, {0, 5}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(colours.count(), 1);
    EXPECT_EQ(colours.at(0).at(0).value<ColourData>(), ColourData(0, 32768, 0));
    EXPECT_EQ(swatch.colour(), ColourData(0, 32768, 0));
    EXPECT_DOUBLE_EQ(redBox.value(), 0);
    EXPECT_FLOAT_EQ(cyanSlider.level(), 1.0f);
    EXPECT_NEAR(hueSlider.level(), 2 / 6.f, 1e-6);
    // 127.5 shown without decimals.
    EXPECT_DOUBLE_EQ(intensityBox.value(), 128);
    EXPECT_NEAR(wheel.hue(), 2 / 6.f, 1e-6);
    // The engine sets the boxes with their signals blocked.
    EXPECT_EQ(redBoxLevels.count(), 0);
    EXPECT_FALSE(redBox.signalsBlocked());
}

TEST_F(ColourPickerEngineTest, TypedNumbersEditTheColour)
{
    QSignalSpy colours(&engine, &ColourPickerEngine::colourChanged);
    typeInto(hueBox, "240");
    // Typing may report numbers on the way to 240, so the test fixes the final colour and not how
    // many signals arrive.
    ASSERT_FALSE(colours.isEmpty());
    EXPECT_EQ(engine.colour(), ColourData(0, 0, 65535));
    EXPECT_DOUBLE_EQ(redBox.value(), 0);
    EXPECT_FLOAT_EQ(cyanSlider.level(), 1.0f);

    typeInto(redHex, "80");
    // 0x80 is 128 of 255, a level of about 0.502. The expected channel is worked out in float and
    // cut to an integer, as any other rounding could be off by one.
    EXPECT_EQ(engine.colour().red, quint16(128 / 255.f * 65535));
    EXPECT_DOUBLE_EQ(redBox.value(), 128);
}

TEST_F(ColourPickerEngineTest, LevelsOutsideTheRangeAreClampedInTheColourOnly)
{
    engine.setLevel(Red, 1.5f);
    EXPECT_EQ(engine.colour().red, 65535);
    EXPECT_FLOAT_EQ(*engine.getLevel(Red), 1.5f);
    EXPECT_FLOAT_EQ(redSlider.level(), 1.5f);
    engine.setLevel(Green, -0.5f);
    EXPECT_EQ(engine.colour().green, 0);
    // Magenta is one minus green, so a green of -0.5 gives 1.5; the levels pass the range on to
    // each other unclamped.
    EXPECT_FLOAT_EQ(*engine.getLevel(Magenta), 1.5f);
}

TEST_F(ColourPickerEngineTest, AnEmptyLevelKeepsTheChannel)
{
    float const hue = *engine.getLevel(Hue);
    QSignalSpy colours(&engine, &ColourPickerEngine::colourChanged);
    engine.setLevel(Red, std::nullopt);
    EXPECT_EQ(colours.count(), 0);
    EXPECT_EQ(engine.colour(), ColourData(65535, 32768, 0));
    EXPECT_FALSE(engine.getLevel(Red));
    // Cyan is derived from red, so it is empty as well.
    EXPECT_FALSE(engine.getLevel(Cyan));
    EXPECT_EQ(redBox.text(), "");
    // A slider has no empty state of its own and shows a missing level as -1.
    EXPECT_EQ(redSlider.level(), -1);
    // Hue, saturation and intensity wait until red is set again.
    engine.setLevel(Green, 0.0f);
    EXPECT_FLOAT_EQ(*engine.getLevel(Hue), hue);
    // The colour still has red at full from before, although the red level is empty.
    EXPECT_EQ(engine.colour(), ColourData(65535, 0, 0));
    engine.setLevel(Red, 0.5f);
    EXPECT_FLOAT_EQ(*engine.getLevel(Intensity), 0.5f);
    // With green and blue at 0 the colour is pure red, whose hue is reported as 1 and not as 0.
    EXPECT_FLOAT_EQ(*engine.getLevel(Hue), 1.0f);
}

TEST_F(ColourPickerEngineTest, HueOnBlack)
{
    // A hue picked while black keeps the intensity: the hue was already set.
    engine.setColour(ColourData(0, 0, 0));
    engine.setLevel(Hue, 0.5f);
    EXPECT_EQ(engine.colour(), ColourData(0, 0, 0));
    EXPECT_FLOAT_EQ(*engine.getLevel(Intensity), 0.0f);

    // A wheel move on black lifts the intensity to 1.
    wheel.show();
    // The wheel is 201 pixels wide with its centre at 100, so this is the right edge at full
    // saturation. The colour below has a hue of 0.25, half way between yellow and green: red is
    // half of 65535, cut to 32767.
    QTest::mousePress(&wheel, Qt::LeftButton, Qt::NoModifier, {200, 100});
    EXPECT_FLOAT_EQ(*engine.getLevel(Intensity), 1.0f);
    EXPECT_DOUBLE_EQ(intensityBox.value(), 255);
    EXPECT_EQ(engine.colour(), ColourData(32767, 65535, 0));
    QTest::mouseRelease(&wheel, Qt::LeftButton, Qt::NoModifier, {200, 100});
}

TEST_F(ColourPickerEngineTest, SettingTheSameColourRefreshesAndEmitsNothing)
{
    // Puts the slider out of step with the engine, so that the refresh can be seen even though the
    // colour does not change.
    redSlider.setLevel(0.1f);
    QSignalSpy colours(&engine, &ColourPickerEngine::colourChanged);
    engine.setColour(ColourData(65535, 32768, 0));
    EXPECT_EQ(colours.count(), 0);
    EXPECT_FLOAT_EQ(redSlider.level(), 1.0f);
    // Every slider's gradient follows the whole colour.
    EXPECT_EQ(redSlider.contextColour(), ColourData(65535, 32768, 0).toQColor());
    EXPECT_EQ(alphaSlider.contextColour(), ColourData(65535, 32768, 0).toQColor());
    // A change of alpha alone counts as a new colour.
    engine.setColour(ColourData(65535, 32768, 0, 0));
    EXPECT_EQ(colours.count(), 1);
    EXPECT_FLOAT_EQ(alphaSlider.level(), 0.0f);
}

TEST_F(ColourPickerEngineTest, BitDepthRescalesTheNumbersShown)
{
    engine.setBitDepth(10);
    EXPECT_EQ(redSlider.bitDepth(), 10);
    EXPECT_EQ(redBox.bitDepth(), 10);
    EXPECT_DOUBLE_EQ(redBox.maximum(), 1023);
    // The float 359.9, rounded by the box to its one decimal.
    EXPECT_DOUBLE_EQ(hueBox.maximum(), 359.9);
    EXPECT_EQ(hueBox.decimals(), 1);
    // The boxes reported their old numbers under the new scale; the engine
    // took them as edits and showed its levels back.
    engine.setColour(ColourData(65535, 0, 0));
    EXPECT_DOUBLE_EQ(redBox.value(), 1023);
    EXPECT_EQ(redHex.text(), "0x3FF");
    engine.setBitDepth(8);
    engine.setColour(ColourData(65535, 0, 0));
    EXPECT_DOUBLE_EQ(redBox.value(), 255);
    EXPECT_EQ(hueHex.maximum(), 359);

    // 0.5 * 255 is 127.5, which the hexadecimal box cuts to 127, or 0x7F.
    engine.setLevel(Red, 0.5f);
    EXPECT_EQ(redHex.text(), "0x7F");
    // The decimal box rounds to its decimals.
    EXPECT_DOUBLE_EQ(redBox.value(), 128);
}

TEST_F(ColourPickerEngineTest, MasksNameTheComponentsAnEditCanChange)
{
    struct Case {
        unsigned int component;
        unsigned int mask;
    };
    // The masks are sums of bits. Red, green and blue share 504 and add 1, 2 or 4; hue, saturation
    // and intensity share 455 and add 8, 16 or 32; cyan, magenta and yellow share 63 and add 64,
    // 128 or 256. An edit thus leaves out the two neighbours in its own group, while alpha stands
    // alone at 512. Zero and a custom component update nothing.
    Case const cases[] = {
        {Red, 505},       {Green, 506},   {Blue, 508},   {Hue, 463},    {Saturation, 471}, {Intensity, 487},
        {Cyan, 127},      {Magenta, 191}, {Yellow, 319}, {Alpha, 512},  {0, 0},            {FirstCustom, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.component);
        EXPECT_EQ(engine.getComponentsToUpdate(c.component), c.mask);
    }

    // An alpha edit refreshes alpha and the swatch only.
    redSlider.setLevel(0.1f);
    engine.setLevel(Alpha, 0.5f);
    EXPECT_FLOAT_EQ(redSlider.level(), 0.1f);
    EXPECT_EQ(swatch.colour().alpha, 32767);
    EXPECT_FLOAT_EQ(alphaSlider.level(), 0.5f);
}

TEST_F(ColourPickerEngineTest, ComponentChangesReReadTheLevel)
{
    {
        QSignalBlocker const blocker(&redBox);
        redBox.setComponent(Cyan);
    }
    // Blocked: the engine did not hear it; it re-shows on request.
    engine.refreshComponents();
    EXPECT_DOUBLE_EQ(redBox.value(), 0);
    // With signals on, the new component reaches the engine at once: green is 32768, about 127.5
    // of 255, shown as 128.
    redBox.setComponent(Green);
    EXPECT_DOUBLE_EQ(redBox.value(), 128);
}

} // namespace
