/*
 * Checks the grid of user number buttons against a live user number model: its layout, which
 * numbers are disabled as used, which one is checked, and when a selection is reported. SetUp
 * binds the array to the model of an opened configuration before a test runs, and storeFrames
 * changes that model underneath it. Used numbers come from the model, while the current number is
 * set on the array and takes precedence over the used state.
 */
#include "frame_panel_database.h"

#include <widgets/video_properties/frame_store/frame_user_number_array_widget.h>

#include <models/frames/frame_user_number_model.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace FrameUserNumberArrayWidgetTestCases {

class FrameUserNumberArrayWidgetTest : public FramePanelDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone; without the wrapper
        // this one would go on with a missing configuration.
        ASSERT_NO_FATAL_FAILURE(FramePanelDatabaseTest::SetUp());
        openFrames(0);
        m_array = std::make_unique<FrameUserNumberArrayWidget>(nullptr);
        m_array->setModel(m_configuration->frameModels().frameUserNumberModel());
        m_array->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_array.get()));
    }
    void TearDown() override
    {
        // The array goes first, while the model it shows still exists.
        m_array.reset();
        FramePanelDatabaseTest::TearDown();
    }

    // Counts over the whole array, so a check left behind on the previous number shows up as 2
    // instead of 1.
    int checkedCount() const
    {
        int checked = 0;
        for (UserNumberButton const* button : m_array->widgets())
            checked += button->isChecked() ? 1 : 0;
        return checked;
    }

    std::unique_ptr<FrameUserNumberArrayWidget> m_array;
};

TEST_F(FrameUserNumberArrayWidgetTest, ShowsFiftyNumbersInRowsOfTen)
{
    ASSERT_EQ(m_array->widgetCount(), 50);
    for (int i = 0; i < 50; ++i) {
        UserNumberButton const* const button = m_array->widget(i);
        EXPECT_EQ(button->text(), QString::number(i + 1));
        EXPECT_EQ(button->userNumber(), unsigned(i + 1));
        // i - i % 10 is the first index of the row: for i = 37 it is 30, so button 38 is compared
        // with button 31.
        EXPECT_EQ(button->y(), m_array->widget(i - i % 10)->y()) << "same row as the row's first";
        EXPECT_EQ(button->width(), m_array->widget(0)->width());
        EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_LT(m_array->widget(9)->y(), m_array->widget(10)->y());
    EXPECT_LT(m_array->widget(0)->x(), m_array->widget(9)->x());
    EXPECT_EQ(checkedCount(), 0);
}

TEST_F(FrameUserNumberArrayWidgetTest, UsedNumbersAreDisabledWithTheFrameNameAndTheCurrentOneStaysSelectable)
{
    storeFrames({QStringLiteral("Logo"), QStringLiteral("Bars")});
    // The numbers the store gave the two frames.
    std::vector<unsigned int> used;
    // Being disabled is what identifies a used number here. The list comes out in ascending order,
    // and the tool tips below expect "Logo" to hold the lower number.
    for (UserNumberButton const* button : m_array->widgets())
        if (!button->isEnabled())
            used.push_back(button->userNumber());
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(m_array->findButton(used[0])->toolTip(), QStringLiteral("Number in use by frame \"Logo\""));
    EXPECT_EQ(m_array->findButton(used[1])->toolTip(), QStringLiteral("Number in use by frame \"Bars\""));

    // The current number is in use too, by the frame being edited, so it has to drop the disabled
    // state and the tool tip to remain selectable.
    m_array->setCurrentUserNumber(used[1]);
    UserNumberButton* const own = m_array->findButton(used[1]);
    EXPECT_TRUE(own->isChecked());
    EXPECT_TRUE(own->isEnabled());
    EXPECT_FALSE(own->autoRaise());
    EXPECT_TRUE(own->toolTip().isEmpty());
    EXPECT_EQ(m_array->currentButton(), own);

    // A third frame resets the model; the current number is checked again.
    storeFrames({QStringLiteral("Grid")});
    // Buttons are looked up afresh from here on, because a pointer taken before the model reset,
    // such as own, need not survive it.
    EXPECT_EQ(m_array->widgetCount(), 50);
    EXPECT_TRUE(m_array->findButton(used[1])->isChecked());
    EXPECT_FALSE(m_array->findButton(used[0])->isEnabled());
    EXPECT_EQ(checkedCount(), 1);
}

TEST_F(FrameUserNumberArrayWidgetTest, NumbersWithoutAButtonCheckNone)
{
    struct Case {
        unsigned int number;
        int checked;
    };
    // 0 and 51 lie just outside the buttons' range of 1 to 50. Each follows a number that checked
    // a button, so the cases also show that the old check is cleared.
    Case const cases[] = {{7, 1}, {0, 0}, {50, 1}, {51, 0}, {UserNumberButton::noUserNumber, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.number);
        m_array->setCurrentUserNumber(c.number);
        EXPECT_EQ(checkedCount(), c.checked);
        EXPECT_EQ(m_array->currentButton() != nullptr, c.checked == 1);
    }
}

TEST_F(FrameUserNumberArrayWidgetTest, PressingReportsTheNumberAtOnceAlsoForTheCheckedOne)
{
    QSignalSpy selected(m_array.get(), &FrameUserNumberArrayWidget::userNumberSelected);
    m_array->setCurrentUserNumber(12);
    QTest::mousePress(m_array->findButton(12), Qt::LeftButton);
    ASSERT_EQ(selected.count(), 1) << "on press, before the release";
    // takeFirst empties the spy. The count of 1 after the click on 33 therefore also proves that
    // releasing 12 reported nothing more.
    EXPECT_EQ(selected.takeFirst().at(0).toUInt(), 12u);
    QTest::mouseRelease(m_array->findButton(12), Qt::LeftButton);
    QTest::mouseClick(m_array->findButton(33), Qt::LeftButton);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.takeFirst().at(0).toUInt(), 33u);
}

TEST_F(FrameUserNumberArrayWidgetTest, ANullOrTheSameModelKeepsTheButtons)
{
    // Pointer identity shows whether the buttons were rebuilt: setting the same model again, or
    // none, must leave this very button in place.
    UserNumberButton* const first = m_array->widget(0);
    m_array->setModel(m_configuration->frameModels().frameUserNumberModel());
    EXPECT_EQ(m_array->widget(0), first) << "not reset";
    m_array->setModel(nullptr);
    EXPECT_EQ(m_array->widgetCount(), 50);
    EXPECT_EQ(m_array->widget(0), first);
    // Rows removed beyond the buttons delete nothing.
    m_array->removeButtons(QModelIndex(), 60, 70);
    EXPECT_EQ(m_array->widgetCount(), 50);
}

} // namespace FrameUserNumberArrayWidgetTestCases
