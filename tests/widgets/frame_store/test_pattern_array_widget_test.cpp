/*
 * Checks how TestPatternArrayWidget mirrors the rows of a TestPatternModel as buttons and keeps
 * two separate marks, the pattern being edited and the active one. The fixture builds model and
 * array and places the array in the window; each test then attaches the model and drives either
 * the model (open, close, clear, add) or the widget's setters. Both marks are held as pattern
 * types and not as buttons, so they can name a pattern that has no row yet.
 */
#include "frame_store_widgets_database.h"

#include <widgets/frame_store/test_pattern_array_widget.h>

#include <models/test_patterns/test_pattern_model.h>

#include <gtest/gtest.h>

#include <QIcon>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace TestPatternArrayWidgetTestCases {

// Bit 34 lies beyond a 32-bit integer, so the 1 is widened before the shift; shifting a plain int
// that far is undefined.
constexpr quint64 customPatternsBit = quint64(1) << 34;
constexpr TestPatternType white{8};
constexpr TestPatternType red{2};
constexpr TestPatternType customColour{24};
constexpr TestPatternType customGradient{19};

// No model is attached during setup, so each test decides when setModel runs.
class TestPatternArrayWidgetTest : public FrameStoreWidgetsTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base setup only returns from that function; the macro makes this
        // setup stop as well, before it uses the missing window.
        ASSERT_NO_FATAL_FAILURE(FrameStoreWidgetsTest::SetUp());
        m_platform = std::make_shared<FrameTestPlatform>(12, customPatternsBit);
        m_patterns = std::make_unique<TestPatternModel>(*m_platform, nullptr);
        watchObject(Halcyte::testPatternPropertiesTag, [this](Archive::ObjectChangeSignal const& s) {
            // Nothing here removes the watch before m_patterns is reset, so a change that arrives
            // later finds a null pointer and is skipped.
            if (m_patterns)
                m_patterns->onTestPatternPropertiesChange(s);
        });
        m_array = new TestPatternArrayWidget(m_window.get());
        (new QVBoxLayout(m_window.get()))->addWidget(m_array);
    }
    void TearDown() override
    {
        // The window goes first and deletes the array and its buttons while the model they follow
        // still exists. The base resets m_window again, which does nothing on an empty pointer.
        m_window.reset();
        m_patterns.reset();
        FrameStoreWidgetsTest::TearDown();
    }

    // Reads the types in widget order, so comparing the result checks the order of the buttons as
    // well as their presence.
    std::vector<int> types() const
    {
        std::vector<int> result;
        for (TestPatternButton* button : m_array->widgets())
            result.push_back(int(button->type()));
        return result;
    }

    std::shared_ptr<FrameTestPlatform> m_platform;
    std::unique_ptr<TestPatternModel> m_patterns;
    // Owned by the window through Qt parenthood, so it is valid until TearDown resets m_window and
    // must not be deleted here.
    TestPatternArrayWidget* m_array = nullptr;
};

TEST_F(TestPatternArrayWidgetTest, EachPatternBecomesAButtonAndTheCustomOnesComeAndGoWithTheProject)
{
    m_array->setModel(m_patterns.get());
    showWindow();
    // Sixteen rows without a project, with neither 24 nor 19 among them. White (8) sits at row 1
    // and red (2) at row 2, which widget(1), index(1, 0) and item(2) below rely on.
    EXPECT_EQ(types(), std::vector<int>({1, 8, 2, 3, 4, 5, 6, 7, 9, 10, 26, 12, 17, 14, 21, 22}));
    TestPatternButton* const whiteButton = m_array->widget(1);
    EXPECT_EQ(whiteButton->text(), QStringLiteral("White"));
    EXPECT_EQ(whiteButton->icon().cacheKey(),
              m_patterns->index(1, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey());
    EXPECT_EQ(whiteButton->width(), 120);
    EXPECT_EQ(whiteButton->font().pointSize(), 8);
    EXPECT_EQ(whiteButton->iconSize(), QSize(64, 36));
    EXPECT_EQ(whiteButton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_TRUE(whiteButton->isCheckable());
    EXPECT_EQ(whiteButton->cornerStyle(), 0);
    EXPECT_TRUE(whiteButton->cornerIndicatorText().isEmpty());

    m_patterns->onProjectOpened();
    // The 16 rows plus types 24 and 19; the count of 16 after closing shows that just those two
    // leave again.
    ASSERT_EQ(m_array->widgetCount(), 18);
    EXPECT_NE(m_array->findButton(customColour), nullptr);
    EXPECT_NE(m_array->findButton(customGradient), nullptr);
    EXPECT_EQ(m_array->findButton(white), whiteButton) << "the other buttons stay";

    m_patterns->onProjectClosed();
    EXPECT_EQ(m_array->widgetCount(), 16);
    EXPECT_EQ(m_array->findButton(customColour), nullptr);

    // Disabling the item alone, with no reset or new setModel, has to reach the button at the same
    // place.
    m_patterns->item(2)->setEnabled(false);
    EXPECT_FALSE(m_array->widget(2)->isEnabled());
}

TEST_F(TestPatternArrayWidgetTest, AResetToNoRowsHidesTheArrayAndInsertedRowsDoNotShowIt)
{
    m_array->setModel(m_patterns.get());
    showWindow();
    ASSERT_TRUE(m_array->isVisible());

    // The window itself stays shown, so isVisible() below speaks of the array and not of a hidden
    // parent.
    m_patterns->clear();
    EXPECT_EQ(m_array->widgetCount(), 0);
    EXPECT_FALSE(m_array->isVisible());

    m_patterns->addTestPatternModelItem(red, QStringLiteral("Red"), QIcon());
    EXPECT_EQ(m_array->widgetCount(), 1);
    EXPECT_FALSE(m_array->isVisible()) << "only a reset with rows shows it again";

    // With no model, reset() must leave an empty array. The red row is still in the model, so
    // attaching it again counts as a reset with one row.
    m_array->setModel(nullptr);
    m_array->reset();
    EXPECT_EQ(m_array->widgetCount(), 0);
    m_array->setModel(m_patterns.get());
    EXPECT_EQ(m_array->widgetCount(), 1);
    EXPECT_TRUE(m_array->isVisible()) << "a reset with rows after none shows it";
}

TEST_F(TestPatternArrayWidgetTest, TheEditedPatternIsKeptUntilItsButtonComesAndCheckedOnlyWhileEnabled)
{
    m_array->setModel(m_patterns.get());
    showWindow();

    // Type 24 has no row until a project opens, so the type is kept while the editing button stays
    // null.
    m_array->setTestPatternSelectedForEditing(customColour);
    EXPECT_EQ(m_array->editingButton(), nullptr);
    EXPECT_EQ(m_array->testPatternSelectedForEditing(), customColour);

    m_patterns->onProjectOpened();
    TestPatternButton* const custom = m_array->findButton(customColour);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(m_array->editingButton(), custom) << "the new row picks the selection up";
    EXPECT_FALSE(custom->autoRaise());
    EXPECT_FALSE(custom->isChecked()) << "not checked until enabled";

    m_array->setTestPatternEnabled(true);
    EXPECT_TRUE(custom->isChecked());
    // Unchecks the button without telling the array, so a setter that applied the flag again would
    // show up as a checked button.
    custom->setChecked(false);
    m_array->setTestPatternEnabled(true);
    EXPECT_FALSE(custom->isChecked()) << "the same flag again does not touch the button";

    // The enabled flag is still true from above, so white is checked as soon as it is selected.
    // Auto-raise goes off for the edited button and back on for the one left.
    m_array->setTestPatternSelectedForEditing(white);
    TestPatternButton* const whiteButton = m_array->findButton(white);
    EXPECT_TRUE(whiteButton->isChecked());
    EXPECT_FALSE(whiteButton->autoRaise());
    EXPECT_TRUE(custom->autoRaise());
    m_array->setTestPatternEnabled(false);
    EXPECT_FALSE(whiteButton->isChecked());

    // The project is still open, so type 19 has a button to lose when it closes.
    m_array->setTestPatternSelectedForEditing(customGradient);
    m_patterns->onProjectClosed();
    EXPECT_EQ(m_array->editingButton(), nullptr) << "dropped with its button";
    EXPECT_EQ(m_array->testPatternSelectedForEditing(), customGradient) << "the selected type stays";
}

TEST_F(TestPatternArrayWidgetTest, TheActiveMarkerMovesAndATypeWithoutAButtonOnlyClearsTheOldOne)
{
    m_array->setModel(m_patterns.get());
    showWindow();
    TestPatternButton* const whiteButton = m_array->findButton(white);
    TestPatternButton* const redButton = m_array->findButton(red);

    m_array->setActiveTestPattern(white);
    EXPECT_TRUE(whiteButton->isActive());
    // Clears the mark by hand to tell a repeated call that returns early from one that lights the
    // button again. It is put back afterwards so that the move to red has a lit button to clear.
    whiteButton->setActive(false);
    m_array->setActiveTestPattern(white);
    EXPECT_FALSE(whiteButton->isActive()) << "the active pattern again does nothing";
    whiteButton->setActive(true);

    m_array->setActiveTestPattern(red);
    EXPECT_FALSE(whiteButton->isActive());
    EXPECT_TRUE(redButton->isActive());

    // Without a project there is no button for type 24: red goes out, nothing lights up, and the
    // type is still remembered.
    m_array->setActiveTestPattern(customColour);
    EXPECT_FALSE(redButton->isActive());
    EXPECT_EQ(m_array->activeTestPattern(), customColour);
}

TEST_F(TestPatternArrayWidgetTest, AnActivePatternSetBeforeItsRowArrivesIsLitWhenItComes)
{
    m_array->setModel(m_patterns.get());
    showWindow();
    for (TestPatternButton* button : m_array->widgets())
        EXPECT_FALSE(button->isActive()) << "nothing lit before an active pattern is set";

    m_array->setActiveTestPattern(customColour);
    m_patterns->onProjectOpened();
    TestPatternButton* const custom = m_array->findButton(customColour);
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(custom->isActive());
    // Counting over the whole array would catch a second lit button, such as the one for type 19
    // that arrives in the same opening.
    int lit = 0;
    for (TestPatternButton* button : m_array->widgets())
        lit += button->isActive() ? 1 : 0;
    EXPECT_EQ(lit, 1);
}

TEST_F(TestPatternArrayWidgetTest, AClickSelectsAndADoubleClickActivatesTheButtonsPattern)
{
    m_array->setModel(m_patterns.get());
    showWindow();
    QSignalSpy selected(m_array, &TestPatternArrayWidget::testPatternSelected);
    QSignalSpy activated(m_array, &TestPatternArrayWidget::testPatternActivated);

    QTest::mouseClick(m_array->findButton(red), Qt::LeftButton);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<TestPatternType>(), red);
    EXPECT_EQ(activated.count(), 0);

    // A double click also delivers ordinary presses and releases, so the count of selected signals
    // is not checked again here.
    QTest::mouseDClick(m_array->findButton(white), Qt::LeftButton);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).value<TestPatternType>(), white);
}

} // namespace TestPatternArrayWidgetTestCases
