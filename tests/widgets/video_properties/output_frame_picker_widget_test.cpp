/*
 * Checks the frame picker's set of bits against its row of buttons. A click changes the set and
 * reports it whole through outputFramesChanged, while setOutputFrames and a change of the button
 * count update the buttons silently. The set and the buttons may differ in length: bits without a
 * button are kept, and buttons beyond the set are unchecked. Results are compared as bit strings,
 * so a difference in size shows as well.
 */
#include <widgets/video_properties/markers/output_frame_picker_widget.h>

#include <models/markers/hidden_marker_meta_types.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace OutputFramePickerTestCases {

// Bits count from 0 while the buttons count from 1: frames(3, {0, 2}) is frames 1 and 3. Every bit
// has to be below size.
bitvector frames(std::size_t size, std::initializer_list<std::size_t> bits)
{
    bitvector set(size);
    for (std::size_t bit : bits)
        set.set(bit);
    return set;
}

std::string text(bitvector const& set)
{
    std::string bits;
    // The highest bit comes first and the length equals the size: frames(3, {0, 2}) gives "101"
    // and frames(1, {0}) gives "1".
    boost::to_string(set, bits);
    return bits;
}

class OutputFramePickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The signal spies store the reported set in a QVariant, which needs the type to be known
        // to Qt's meta-object system.
        qRegisterMetaType<bitvector>("bitvector");
        picker = std::make_unique<OutputFramePickerWidget>();
    }

    void show(unsigned int count, bitvector const& set)
    {
        // The unsigned overload sets the number of buttons; the QSize overload sets the widget's
        // size in pixels.
        picker->resize(count);
        picker->setOutputFrames(set);
        picker->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker.get()));
    }

    // The operator's click on the button of a frame numbered from 1.
    void click(unsigned int frame)
    {
        OutputFrameButton* const button = picker->widget(int(frame) - 1);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::vector<bool> checkedButtons() const
    {
        std::vector<bool> checked;
        for (OutputFrameButton* button : picker->widgets())
            checked.push_back(button->isChecked());
        return checked;
    }

    std::unique_ptr<OutputFramePickerWidget> picker;
};

TEST_F(OutputFramePickerTest, AClickReportsTheWholeSetAndClearingTheHighestFrameShortensIt)
{
    struct Case {
        char const* name;
        unsigned int count;
        bitvector before;
        unsigned int clicked;
        bitvector after;
    };
    // The size ends at the highest set bit once that bit is cleared: {0, 3} without bit 3 shrinks
    // from 4 to 1, past the cleared bits 2 and 1. Clearing a lower bit keeps the size, and setting
    // bit 4 in a set of 2 grows it to 5.
    std::vector<Case> const cases = {
        {"clearing frame 3 of {1, 3}", 3, frames(3, {0, 2}), 3, frames(1, {0})},
        {"clearing frame 1 of {1, 3} keeps the size", 3, frames(3, {0, 2}), 1, frames(3, {2})},
        {"clearing the only frame empties the set", 2, frames(2, {1}), 2, bitvector()},
        {"clearing the highest frame skips cleared ones below", 4, frames(4, {0, 3}), 4, frames(1, {0})},
        {"a high click grows the set", 5, frames(2, {0}), 5, frames(5, {0, 4})},
        {"a click inside the set", 4, frames(4, {3}), 2, frames(4, {1, 3})},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        picker = std::make_unique<OutputFramePickerWidget>();
        ASSERT_NO_FATAL_FAILURE(show(c.count, c.before));
        // Created after show(), so the initial set cannot be counted and the one signal is the
        // click's.
        QSignalSpy spy(picker.get(), &OutputFramePickerWidget::outputFramesChanged);
        ASSERT_NO_FATAL_FAILURE(click(c.clicked));
        ASSERT_EQ(spy.count(), 1);
        bitvector const reported = spy.at(0).at(0).value<bitvector>();
        EXPECT_EQ(reported.size(), c.after.size());
        EXPECT_EQ(text(reported), text(c.after));
        EXPECT_EQ(text(picker->outputFrames()), text(c.after));
        // The clicked bit may lie past the end of the shortened set, as bit 2 does in the first
        // case, so the expected value needs a test that checks the range.
        EXPECT_EQ(picker->isOutputFrameEnabled(c.clicked - 1), Gorvik::safeBitvectorTest(c.after, c.clicked - 1));
    }
}

TEST_F(OutputFramePickerTest, SettingTheSetItHoldsIsSilent)
{
    ASSERT_NO_FATAL_FAILURE(show(3, frames(3, {0, 2})));
    QSignalSpy changes(picker.get(), &OutputFramePickerWidget::outputFramesChanged);
    QSignalSpy toggles(picker->widget(1), &OutputFrameButton::toggled);
    picker->setOutputFrames(frames(3, {0, 2}));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(toggles.count(), 0);
    EXPECT_EQ(checkedButtons(), (std::vector<bool>{true, false, true}));

    // A new set checks the buttons without reporting anything.
    picker->setOutputFrames(frames(2, {1}));
    EXPECT_EQ(changes.count(), 0);
    // The watched button is frame 2, which goes from unchecked to checked. The button's own signal
    // fires, yet the picker stays silent, so a set coming from a model does not return as an edit.
    EXPECT_EQ(toggles.count(), 1);
    EXPECT_EQ(checkedButtons(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(picker->isOutputFrameEnabled(40)) << "beyond the set";
}

TEST_F(OutputFramePickerTest, CountChangesKeepTheBits)
{
    // Four bits but only two buttons: bits 2 and 3 have nothing to show them yet.
    ASSERT_NO_FATAL_FAILURE(show(2, frames(4, {0, 2, 3})));
    EXPECT_EQ(checkedButtons(), (std::vector<bool>{true, false}));
    picker->resize(4u);
    EXPECT_EQ(checkedButtons(), (std::vector<bool>{true, false, true, true})) << "new buttons show the set's bits";
    EXPECT_EQ(picker->widget(2)->text(), QStringLiteral("3"));
    EXPECT_EQ(picker->widget(3)->text(), QStringLiteral("4"));

    QSignalSpy spy(picker.get(), &OutputFramePickerWidget::outputFramesChanged);
    picker->resize(1u);
    // Removed buttons may still be waiting for deferred deletion. No event loop runs here, so the
    // test delivers those events itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(picker->widgetCount(), 1);
    EXPECT_EQ(text(picker->outputFrames()), text(frames(4, {0, 2, 3}))) << "removed buttons take no bits";
    EXPECT_EQ(spy.count(), 0);

    // Bits without buttons go out unchanged with the next edit.
    ASSERT_NO_FATAL_FAILURE(click(1));
    ASSERT_EQ(spy.count(), 1);
    // The click clears bit 0 only. Bit 3 is still the highest, so the size stays 4 and the text is
    // "1100".
    EXPECT_EQ(text(spy.at(0).at(0).value<bitvector>()), text(frames(4, {2, 3})));

    picker->resize(0u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(picker->isVisible()) << "always visible, also without buttons";
    // Without buttons the widget needs an explicit size; the sampled pixel at (20, 10) is then its
    // middle.
    picker->resize(QSize(40, 20));
    QImage const image = picker->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(20, 10)), QColor(Qt::black)) << "the black background is drawn";
}

TEST_F(OutputFramePickerTest, ButtonsAreNumberedFromOneAndBold)
{
    ASSERT_NO_FATAL_FAILURE(show(3, bitvector()));
    for (int i = 0; i < 3; ++i) {
        OutputFrameButton* const button = picker->widget(i);
        EXPECT_EQ(button->text(), QString::number(i + 1));
        EXPECT_EQ(button->frameIndex(), static_cast<unsigned long>(i));
        EXPECT_TRUE(button->isCheckable());
        EXPECT_TRUE(button->font().bold());
    }
    OutputFrameButton standalone(6, nullptr);
    EXPECT_EQ(standalone.text(), QStringLiteral("7"));
    // A new index has to renumber the label too: index 6 read 7, and index 0 reads 1.
    standalone.setFrameIndex(0);
    EXPECT_EQ(standalone.text(), QStringLiteral("1"));
}

} // namespace OutputFramePickerTestCases
