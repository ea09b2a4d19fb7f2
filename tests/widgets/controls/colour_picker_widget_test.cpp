/*
 * Tests the colour picker both as a plain widget and as the shared popup opened by
 * ColourPickerWidget::show(). Colours are held with 16-bit components whatever the bit depth,
 * while the boxes show levels of the current depth, so many checks compare the two scales. The
 * popup tests follow who hears of a change: colourChanged fires for any new colour, the caller's
 * callback only for the user's edits. Since the popup reuses one picker, state such as its flags
 * lasts from one show to the next.
 */
#include <widgets/controls/colour_picker_widget.h>

#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/colour/colour_slider.h>
#include <gorvik_widgets/colour/hs_picker.h>
#include <gorvik_widgets/popovers/popover.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace ColourPickerWidgetTestCases {

using DoubleBox = ColourPickerWidget::DoubleSpinBox;
using HexBox = ColourPickerWidget::HexSpinBox;

// Finds a part at any depth by object name and type, and gives null if either does not match.
// Callers dereference the result directly, so renaming an object in the picker breaks these tests
// at run time, not at compile time.
template <class T>
T* pickerPart(QWidget const* picker, char const* name)
{
    return picker->findChild<T*>(QString::fromLatin1(name));
}

// Hidden labels are included and the order is that of the child list, so comparing the result
// fixes the number, texts and order of the rows.
QStringList pickerLabels(QWidget const* picker)
{
    QStringList texts;
    for (QLabel const* label : picker->findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

// Replaces the box's text as a user would and presses Return.
void typeIntoPickerBox(QAbstractSpinBox* box, QString const& text)
{
    // Each digit is taken as it is typed, so the number of changes equals the number of digits as
    // long as every step gives a new value. The closing Return adds none.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// The sliders that are visible only in the Sliders view; the wheel view has its own vertical
// intensity slider.
char const* const horizontalSliders[] = {"redSlider",        "greenSlider",     "blueSlider",
                                         "hueSlider",        "saturationSlider", "intensitySlider"};

class ColourPickerWidgetTest : public ::testing::Test
{
protected:
    ColourPickerWidgetTest() { QLocale::setDefault(QLocale::c()); }

    ColourPickerWidget m_picker;
};

TEST_F(ColourPickerWidgetTest, ANewPickerShowsTheWheelInRgbAtEightBitsOpaqueBlack)
{
    // Child widgets report isVisible() as false until their window is shown, so the visibility
    // checks below need this call.
    m_picker.show();
    // A mode combines a view with a colour model. Hsi is the wheel, and the rows beside it keep
    // the labels of the current model, which is why the model is Rgb here.
    EXPECT_EQ(m_picker.mode(), ColourPickerWidget::Hsi);
    EXPECT_EQ(m_picker.view(), ColourPickerWidget::ColourWheel);
    EXPECT_EQ(m_picker.colourModel(), ColourPickerWidget::ColourModel::Rgb);
    EXPECT_EQ(m_picker.bitDepth(), 8);
    EXPECT_EQ(m_picker.colour(), ColourData(0, 0, 0, 65535));
    EXPECT_EQ(m_picker.flags(), ColourPickerWidget::Flags());
    EXPECT_EQ(m_picker.windowTitle(), QStringLiteral("Colour Picker"));
    EXPECT_EQ(pickerLabels(&m_picker), (QStringList{"R", "G", "B", "H", "S", "I"}));
    EXPECT_TRUE(pickerPart<HSPicker>(&m_picker, "hsPicker")->isVisible());
    EXPECT_TRUE(pickerPart<ColourSlider>(&m_picker, "intensityVerticalSlider")->isVisible());
    for (char const* name : horizontalSliders)
        EXPECT_FALSE(pickerPart<ColourSlider>(&m_picker, name)->isVisible()) << name;
    for (char const* name : {"redHexSpinBox", "greenHexSpinBox", "blueHexSpinBox"})
        EXPECT_FALSE(pickerPart<HexBox>(&m_picker, name)->isVisible()) << name;
    for (char const* name : {"redSpinBox", "hueSpinBox", "intensitySpinBox"})
        EXPECT_TRUE(pickerPart<DoubleBox>(&m_picker, name)->isVisible()) << name;
    EXPECT_TRUE(m_picker.modeAction(ColourPickerWidget::Hsi)->isChecked());
    auto* const sliders = pickerPart<QToolButton>(&m_picker, "slidersButton");
    // The button's own click chooses the slider mode last used, Rgb at first, and its menu offers
    // the others.
    EXPECT_EQ(sliders->defaultAction(), m_picker.modeAction(ColourPickerWidget::Rgb));
    EXPECT_EQ(sliders->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(pickerPart<QToolButton>(&m_picker, "pickerButton")->defaultAction(),
              m_picker.modeAction(ColourPickerWidget::Hsi));
    EXPECT_EQ(m_picker.modeAction(ColourPickerWidget::Cmy)->text(), QStringLiteral("CMY"));
}

TEST_F(ColourPickerWidgetTest, ChoosingCmyRelabelsTheRowsWithInverseLevels)
{
    // At 8 bits a level is the component divided by 257, so 32896 is blue 128. Its inverse, the
    // yellow level, is 255 - 128 = 127. The colour is set before the spies exist and so is not
    // counted.
    m_picker.setColour(ColourData(65535, 0, 32896, 65535));
    m_picker.show();
    QSignalSpy models(&m_picker, &ColourPickerWidget::colourModelChanged);
    QSignalSpy views(&m_picker, &ColourPickerWidget::viewChanged);
    QSignalSpy colours(&m_picker, &ColourPickerWidget::colourChanged);

    // The sliders button's menu holds the CMY entry.
    auto* const sliders = pickerPart<QToolButton>(&m_picker, "slidersButton");
    ASSERT_TRUE(sliders->menu()->actions().contains(m_picker.modeAction(ColourPickerWidget::Cmy)));
    // Triggering the action has the effect of picking the menu entry without opening the menu.
    m_picker.modeAction(ColourPickerWidget::Cmy)->trigger();

    EXPECT_EQ(m_picker.mode(), ColourPickerWidget::Cmy);
    EXPECT_EQ(m_picker.view(), ColourPickerWidget::Sliders);
    EXPECT_EQ(pickerLabels(&m_picker), (QStringList{"C", "M", "Y", "H", "S", "I"}));
    EXPECT_DOUBLE_EQ(pickerPart<DoubleBox>(&m_picker, "redSpinBox")->value(), 0) << "cyan of full red";
    EXPECT_DOUBLE_EQ(pickerPart<DoubleBox>(&m_picker, "greenSpinBox")->value(), 255);
    EXPECT_DOUBLE_EQ(pickerPart<DoubleBox>(&m_picker, "blueSpinBox")->value(), 127);
    // The three upper rows are reused for both models: the parts keep their red, green and blue
    // object names and only their component changes.
    EXPECT_EQ(pickerPart<ColourSlider>(&m_picker, "redSlider")->component(), ColourComponent::Cyan);
    EXPECT_EQ(pickerPart<DoubleBox>(&m_picker, "blueSpinBox")->component(), ColourComponent::Yellow);
    EXPECT_EQ(sliders->defaultAction(), m_picker.modeAction(ColourPickerWidget::Cmy));
    for (char const* name : horizontalSliders)
        EXPECT_TRUE(pickerPart<ColourSlider>(&m_picker, name)->isVisible()) << name;
    EXPECT_FALSE(pickerPart<HSPicker>(&m_picker, "hsPicker")->isVisible());
    ASSERT_EQ(models.count(), 1);
    EXPECT_EQ(models.at(0).at(0).value<ColourPickerWidget::ColourModel>(), ColourPickerWidget::ColourModel::Cmy);
    ASSERT_EQ(views.count(), 1);
    EXPECT_EQ(views.at(0).at(0).value<ColourPickerWidget::View>(), ColourPickerWidget::Sliders);
    EXPECT_EQ(colours.count(), 0) << "relabelling changes no colour";
    EXPECT_EQ(m_picker.colour(), ColourData(65535, 0, 32896, 65535));

    // Typing a cyan level sets red to its inverse, digit by digit.
    typeIntoPickerBox(pickerPart<DoubleBox>(&m_picker, "redSpinBox"), QStringLiteral("255"));
    EXPECT_EQ(m_picker.colour().red, 0);
    EXPECT_EQ(colours.count(), 3) << "the boxes track the keyboard: 2, 25, 255";

    // Back to the wheel, then the sliders in the colour model last chosen.
    m_picker.setView(ColourPickerWidget::ColourWheel);
    EXPECT_EQ(m_picker.mode(), ColourPickerWidget::Hsi);
    m_picker.setView(ColourPickerWidget::Sliders);
    EXPECT_EQ(m_picker.mode(), ColourPickerWidget::Cmy);
}

TEST_F(ColourPickerWidgetTest, ChannelRangesFollowTheBitDepth)
{
    struct Case {
        unsigned char bits;
        double channelMaximum;
        double hueMaximum;
        int hueDecimals;
        double hueStep;
    };
    // The channel maximum is 2^bits - 1, for example 2^10 - 1 = 1023. Above 8 bits the hue gains
    // one decimal. The float casts reproduce the single-precision values the step is compared with
    // exactly.
    Case const cases[] = {
        {8, 255, 359, 0, 1.0},
        {9, 511, double(359.9f), 1, double(0.1f)},
        {10, 1023, double(359.9f), 1, double(0.1f)},
    };
    auto* const red = pickerPart<DoubleBox>(&m_picker, "redSpinBox");
    auto* const redHex = pickerPart<HexBox>(&m_picker, "redHexSpinBox");
    auto* const hue = pickerPart<DoubleBox>(&m_picker, "hueSpinBox");
    for (Case const& c : cases) {
        // Cast to int so that the trace prints a number instead of a character.
        SCOPED_TRACE(int(c.bits));
        m_picker.setBitDepth(c.bits);
        EXPECT_EQ(m_picker.bitDepth(), c.bits);
        EXPECT_DOUBLE_EQ(red->minimum(), 0);
        EXPECT_DOUBLE_EQ(red->maximum(), c.channelMaximum);
        EXPECT_DOUBLE_EQ(red->singleStep(), 1.0);
        EXPECT_FALSE(red->wrapping());
        EXPECT_DOUBLE_EQ(redHex->maximum(), c.channelMaximum);
        // The box rounds its range to one decimal, 359.9, whereas 359.9f is slightly off that as a
        // double, so only a near match is possible.
        EXPECT_NEAR(hue->maximum(), c.hueMaximum, 1e-4) << "the box keeps its range to its decimals";
        EXPECT_EQ(hue->decimals(), c.hueDecimals);
        EXPECT_DOUBLE_EQ(hue->singleStep(), c.hueStep);
        // Hue is an angle, so stepping past its end returns to 0, while a channel stops at its
        // limits.
        EXPECT_TRUE(hue->wrapping());
    }
    // The second signal argument is the level as a fraction of the full circle: 180 / 360 = 0.5.
    // Dividing by the box's maximum of 359.9 would give about 0.50014 and fail.
    QSignalSpy levels(hue, &DoubleColourSpinBoxBase::levelChanged);
    hue->setValue(180);
    ASSERT_EQ(levels.count(), 1);
    EXPECT_FLOAT_EQ(levels.at(0).at(1).toFloat(), 0.5f);
}

TEST_F(ColourPickerWidgetTest, OnlyANewColourIsShownAndOnlyTheUsersReachTheCallback)
{
    std::vector<ColourData> changes;
    auto* const anchor = new QWidget;
    std::unique_ptr<QWidget> const window(anchor);
    anchor->resize(300, 300);
    anchor->show();
    // A depth of 16 bits makes the box levels equal to the stored components, so typed numbers can
    // be compared directly.
    PopoverPointer const popover =
        ColourPickerWidget::show(ColourData(100, 200, 300, 65535), anchor, QRect(10, 10, 20, 20), Qt::BottomEdge,
                                 [&](ColourData const& c) { changes.push_back(c); }, {}, {}, 16);
    ColourPickerWidget* const picker = ColourPickerWidget::sharedPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(popover.get(), picker);
    EXPECT_EQ(picker->colour(), ColourData(100, 200, 300, 65535));
    EXPECT_TRUE(changes.empty()) << "showing is not a change";

    QSignalSpy colours(picker, &ColourPickerWidget::colourChanged);
    picker->setColour(ColourData(100, 200, 300, 65535));
    EXPECT_EQ(colours.count(), 0) << "an equal colour is silent";
    // A colour set in code is signalled but does not reach the callback. Otherwise a caller that
    // passes its model's colour to the picker would get it back as if the user had edited it.
    picker->setColour(ColourData(1000, 2000, 3000, 65535));
    EXPECT_EQ(colours.count(), 1);
    EXPECT_TRUE(changes.empty()) << "the model's colour is not sent back";

    // The levels 6, 65, 655, 6553 and 65535 are all new, which makes five calls.
    typeIntoPickerBox(pickerPart<DoubleBox>(picker, "redSpinBox"), QStringLiteral("65535"));
    ASSERT_EQ(changes.size(), 5u) << "one change per digit typed";
    EXPECT_EQ(changes.back().red, 65535);
    EXPECT_EQ(changes.back().green, 2000);
    EXPECT_EQ(changes.back(), picker->colour());
    // The picker is shared, so it is closed while the anchor and the vector captured by its
    // callback still exist.
    Popover::closeAll();
}

TEST(ColourPickerWidgetPopup, AButtonWithoutColourOpensAtBlackAndTakesEveryChange)
{
    QLocale::setDefault(QLocale::c());
    QWidget window;
    window.resize(300, 300);
    auto* const button = new ColourButton(&window);
    button->setGeometry(20, 20, 40, 24);
    button->setBitDepth(10);
    window.show();
    ASSERT_FALSE(button->colour());

    // This overload takes colour and bit depth from the button. A button without a colour starts
    // the picker at opaque black but stays without one until the first edit.
    PopoverPointer const popover = ColourPickerWidget::show(button, Qt::BottomEdge, {}, {});
    ASSERT_TRUE(popover.isVisible());
    auto* const picker = qobject_cast<ColourPickerWidget*>(popover.get());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->colour(), ColourData(0, 0, 0, 65535));
    EXPECT_EQ(picker->bitDepth(), 10);
    EXPECT_DOUBLE_EQ(pickerPart<DoubleBox>(picker, "greenSpinBox")->maximum(), 1023);

    // At 10 bits 1023 is full scale and is stored as 65535. The edit gives the button its first
    // colour, and the blue edit that follows builds on it.
    typeIntoPickerBox(pickerPart<DoubleBox>(picker, "greenSpinBox"), QStringLiteral("1023"));
    ASSERT_TRUE(button->colour());
    EXPECT_EQ(*button->colour(), ColourData(0, 65535, 0, 65535));
    typeIntoPickerBox(pickerPart<DoubleBox>(picker, "blueSpinBox"), QStringLiteral("1023"));
    EXPECT_EQ(*button->colour(), ColourData(0, 65535, 65535, 65535));

    // Despite its name, the spy counts colour changes: closing must not report one.
    QSignalSpy hidden(picker, &ColourPickerWidget::colourChanged);
    Popover::closeAll();
    // Deletions requested with deleteLater() are carried out now, so a picker scheduled for
    // deletion would be gone before the checks below instead of passing them by luck.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(picker->isVisible()) << "closing without a close callback only hides it";
    EXPECT_FALSE(popover.isVisible());
    EXPECT_EQ(ColourPickerWidget::sharedPicker(), picker) << "the shared picker outlives its popover";
    EXPECT_EQ(hidden.count(), 0);
}

TEST(ColourPickerWidgetPopup, FlagsStayAndASecondShowWhileOpenTakesOverTheOpenPicker)
{
    QWidget window;
    window.resize(300, 300);
    window.show();
    // The callbacks hold references to these vectors, which must therefore outlive every popover
    // opened below.
    std::vector<ColourData> firstChanges, firstCloses, secondChanges, secondCloses;
    PopoverPointer const first = ColourPickerWidget::show(
        ColourData(1, 2, 3, 65535), &window, QRect(10, 10, 20, 20), Qt::BottomEdge,
        [&](ColourData const& c) { firstChanges.push_back(c); }, [&](ColourData const& c) { firstCloses.push_back(c); },
        ColourPickerWidget::ShowHexSpinBoxes, 8);
    ColourPickerWidget* const picker = ColourPickerWidget::sharedPicker();
    ASSERT_TRUE(first.isVisible());
    EXPECT_TRUE(pickerPart<HexBox>(picker, "redHexSpinBox")->isVisible());

    // The picker is already on screen, so no second popover opens and the returned pointer is
    // null. The call still replaces the colour, bit depth and callbacks of the open picker, which
    // stays in the first popover.
    PopoverPointer const second = ColourPickerWidget::show(
        ColourData(40000, 50000, 60000, 65535), &window, QRect(50, 10, 20, 20), Qt::BottomEdge,
        [&](ColourData const& c) { secondChanges.push_back(c); },
        [&](ColourData const& c) { secondCloses.push_back(c); }, {}, 12);
    EXPECT_FALSE(second.isVisible()) << "the popover facility refuses a shown payload";
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(picker->colour(), ColourData(40000, 50000, 60000, 65535));
    EXPECT_EQ(picker->bitDepth(), 12);
    EXPECT_TRUE(pickerPart<HexBox>(picker, "redHexSpinBox")->isVisible()) << "a flag once set stays";

    // One digit gives one change. Only red is rewritten: green stays exactly 50000 although a
    // 12-bit level could not express it, so an edit does not round the other components.
    typeIntoPickerBox(pickerPart<DoubleBox>(picker, "redSpinBox"), QStringLiteral("0"));
    EXPECT_TRUE(firstChanges.empty());
    ASSERT_EQ(secondChanges.size(), 1u);
    EXPECT_EQ(secondChanges.front(), ColourData(0, 50000, 60000, 65535));
    EXPECT_EQ(picker->colour(), ColourData(0, 50000, 60000, 65535));

    // Closing reports the final colour once, to the close callback that is current at that moment.
    Popover::closeAll();
    EXPECT_TRUE(firstCloses.empty()) << "the first caller's callbacks were dropped uncalled";
    ASSERT_EQ(secondCloses.size(), 1u);
    EXPECT_EQ(secondCloses.front(), ColourData(0, 50000, 60000, 65535));

    // A later popup without the flag still shows the hexadecimal boxes.
    PopoverPointer const third =
        ColourPickerWidget::show(ColourData(), &window, QRect(10, 10, 20, 20), Qt::BottomEdge, {}, {}, {}, 8);
    EXPECT_TRUE(third.isVisible());
    // Passing no flags adds nothing and clears nothing. As the picker outlives its popovers, the
    // flag remains set for any later popup in the process.
    EXPECT_TRUE(picker->flags().testFlag(ColourPickerWidget::ShowHexSpinBoxes));
    EXPECT_TRUE(pickerPart<HexBox>(picker, "greenHexSpinBox")->isVisible());
    Popover::closeAll();
    // Empty callbacks replace the earlier ones too; had the second caller's been kept, this count
    // would now be 2.
    EXPECT_EQ(secondCloses.size(), 1u) << "the third popup has no close callback";
}

} // namespace ColourPickerWidgetTestCases
