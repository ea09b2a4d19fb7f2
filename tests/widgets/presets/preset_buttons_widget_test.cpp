/*
 * Sends hand-made mouse events to a grid of 37 tiles and checks its layout arithmetic, its press
 * and release reports and its hover state, then checks which key belongs to a preset number.
 * Events go straight to the widget, so press, move and release arrive in the order a test writes
 * them. The subclass turns the calls they cause into strings, which a test compares as one list.
 * Paint counts mean something only after the event loop has run, because Qt posts repaints.
 */
#include <widgets/main_widget/preset_hot_keys.h>
#include <widgets/presets/preset_buttons_widget.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <cmath>
#include <string>
#include <vector>

namespace PresetButtonsWidgetTestCases {

// The base with a chosen tile count, noting the calls it makes and the
// paints it gets.
class NotingButtons : public PresetButtonsWidget
{
public:
    explicit NotingButtons(int tiles)
        : PresetButtonsWidget(nullptr)
    {
        // The count comes first, since the rows worked out by calculateMetrics() depend on it.
        m_tileCount = tiles;
        calculateMetrics();
    }

    std::vector<std::string> calls;
    int paints = 0;

protected:
    void handlePress(double number, Qt::MouseButton button, Qt::KeyboardModifiers, unsigned int clickCount) override
    {
        // The cast makes tile 5 read "5"; std::to_string of a double would give "5.000000". A
        // button other than the right one is written as left.
        calls.push_back("press " + std::to_string(int(number)) + (button == Qt::RightButton ? " right" : " left") +
                        " x" + std::to_string(clickCount));
    }
    void handleRelease(double number, Qt::KeyboardModifiers) override
    {
        calls.push_back("release " + std::to_string(int(number)));
    }
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        PresetButtonsWidget::paintEvent(event);
    }
};

class PresetButtonsWidgetTest : public ::testing::Test
{
protected:
    // Four columns of 80 and ten spare pixels.
    void SetUp() override
    {
        // At 80 a tile, 330 gives four columns and 800 has room for all ten rows.
        buttons.resize(330, 800);
        buttons.show();
        settle();
        // Paints caused by showing the widget are dropped, so a test counts just its own.
        buttons.paints = 0;
    }

    static void settle()
    {
        // Several rounds, because handling one event can post another.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void mouse(QEvent::Type type, QPoint const& at, Qt::MouseButton button, Qt::MouseButtons buttonsHeld)
    {
        // sendEvent() returns once the event is handled and does not take it over, so it can live
        // on the stack and its effect can be checked at once.
        QMouseEvent event(type, at, buttons.mapToGlobal(at), button, buttonsHeld, Qt::NoModifier);
        QCoreApplication::sendEvent(&buttons, &event);
    }
    // The centre of tile index i.
    QPoint tile(int i) const { return buttons.indexToPos(i) + QPoint(40, 40); }

    NotingButtons buttons{37};
};

TEST_F(PresetButtonsWidgetTest, ColumnsFollowTheWidth)
{
    struct Case {
        int width;
        int columns;
    };
    // At 330 there are 4 columns and (37 + 3) / 4 = 10 rows. A width of 10, less than one tile,
    // still gives one column and 37 rows.
    Case const cases[] = {{79, 1}, {80, 1}, {160, 2}, {239, 2}, {240, 3}, {330, 4}, {10, 1}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.width);
        buttons.resize(c.width, 100);
        EXPECT_EQ(buttons.columns(), c.columns);
        EXPECT_EQ(buttons.rows(), (37 + c.columns - 1) / c.columns);
    }
}

TEST_F(PresetButtonsWidgetTest, RowsHeightAndSizeHintOfThirtySevenTiles)
{
    EXPECT_EQ(buttons.columns(), 4);
    EXPECT_EQ(buttons.rows(), 10);
    EXPECT_EQ(buttons.heightForWidth(320), 800);
    EXPECT_EQ(buttons.heightForWidth(79), 37 * 80);
    // The hint pairs the width of one tile with the height of the ten rows laid out now.
    EXPECT_EQ(buttons.sizeHint(), QSize(80, 800));
    EXPECT_EQ(buttons.getButtonSize(), QSizeF(80, 80));
    EXPECT_EQ(buttons.minimumHeight(), 80);
    EXPECT_EQ(buttons.indexToPos(0), QPoint(0, 0));
    EXPECT_EQ(buttons.indexToPos(5), QPoint(80, 80));
    // 85 / 80 is column 1 and 81 / 80 is row 1, so the number is 1 * 4 + 1 = 5. Infinity stands
    // for no tile, as in the ten spare pixels from x = 320.
    EXPECT_EQ(buttons.posToNumber(QPoint(85, 81)), 5.0);
    EXPECT_EQ(buttons.posToNumber(QPoint(319, 0)), 3.0);
    EXPECT_TRUE(std::isinf(buttons.posToNumber(QPoint(320, 0)))) << "right of the last column";
    EXPECT_TRUE(std::isinf(buttons.posToNumber(QPoint(-1, 10))));
}

TEST_F(PresetButtonsWidgetTest, PressAndReleaseOnOneTileReportBoth)
{
    mouse(QEvent::MouseButtonPress, tile(5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(buttons.isPressArmed());
    mouse(QEvent::MouseButtonRelease, tile(5), Qt::LeftButton, Qt::NoButton);
    // Qt sends a double click in place of the second press, and the widget reports it as a press
    // with a count of two.
    mouse(QEvent::MouseButtonDblClick, tile(5), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, tile(5), Qt::LeftButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, tile(2), Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, tile(2), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(buttons.calls, (std::vector<std::string>{"press 5 left x1", "release 5", "press 5 left x2", "release 5",
                                                       "press 2 right x1", "release 2"}));
    EXPECT_EQ(buttons.pressedButton(), 0);
    EXPECT_TRUE(std::isinf(buttons.pressedNumber()));
}

TEST_F(PresetButtonsWidgetTest, APressWhileAnotherButtonIsHeldIsIgnored)
{
    // The held buttons include the right one besides the left one being pressed. The release that
    // follows has no press to belong to and is silent too.
    mouse(QEvent::MouseButtonPress, tile(1), Qt::LeftButton, Qt::LeftButton | Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, tile(1), Qt::LeftButton, Qt::RightButton);
    EXPECT_TRUE(buttons.calls.empty());
    EXPECT_EQ(buttons.pressedButton(), 0);
}

TEST_F(PresetButtonsWidgetTest, AMiddlePressCallsNothingAndPaintsNothing)
{
    mouse(QEvent::MouseButtonPress, tile(1), Qt::MiddleButton, Qt::MiddleButton);
    settle();
    // The middle button is remembered as pressed, yet it arms nothing.
    EXPECT_EQ(buttons.pressedButton(), int(Qt::MiddleButton));
    EXPECT_FALSE(buttons.isPressArmed());
    EXPECT_EQ(buttons.paints, 0);
    mouse(QEvent::MouseButtonRelease, tile(1), Qt::MiddleButton, Qt::NoButton);
    settle();
    EXPECT_EQ(buttons.pressedButton(), 0);
    EXPECT_TRUE(buttons.calls.empty());
    EXPECT_EQ(buttons.paints, 0);
}

TEST_F(PresetButtonsWidgetTest, LeavingThePressedTileDisarmsThePressForGood)
{
    mouse(QEvent::MouseButtonPress, tile(5), Qt::LeftButton, Qt::LeftButton);
    // A move names no button of its own; the one still down is in the held buttons.
    mouse(QEvent::MouseMove, tile(6), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(buttons.isPressArmed());
    EXPECT_EQ(buttons.hoveredNumber(), 6.0);
    mouse(QEvent::MouseMove, tile(5), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(buttons.isPressArmed());
    mouse(QEvent::MouseButtonRelease, tile(5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(buttons.calls, (std::vector<std::string>{"press 5 left x1"}));
}

TEST_F(PresetButtonsWidgetTest, APressRightOfTheLastColumnHasNoNumber)
{
    // 325 is inside the widget, 330 wide, but past the last column, which ends at 320.
    mouse(QEvent::MouseButtonPress, QPoint(325, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(buttons.isPressArmed());
    mouse(QEvent::MouseButtonRelease, QPoint(325, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(buttons.calls.empty());
}

TEST_F(PresetButtonsWidgetTest, HoverFollowsThePointerAndLeavingClearsIt)
{
    // Qt does not deliver a move with no button held to a widget that does not track the mouse.
    buttons.setMouseTracking(true);
    mouse(QEvent::MouseMove, tile(3), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(buttons.hoveredNumber(), 3.0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&buttons, &leave);
    EXPECT_TRUE(std::isinf(buttons.hoveredNumber()));
}

TEST(PresetHotKeysTable, KeysOfPresetNumbers)
{
    struct Case {
        unsigned int number;
        char const* key;
    };
    // Ten takes the key "0" after the nine digits, and letters start at 11, so 36 is the 26th
    // letter. The numbers on either side of 1 to 36 give a null string.
    Case const cases[] = {{1, "1"}, {9, "9"}, {10, "0"}, {11, "A"}, {36, "Z"}};
    for (Case const& c : cases)
        EXPECT_EQ(PresetHotKeys::getHotKeyForPresetNumber(c.number), QLatin1String(c.key)) << c.number;
    EXPECT_TRUE(PresetHotKeys::getHotKeyForPresetNumber(0).isNull());
    EXPECT_TRUE(PresetHotKeys::getHotKeyForPresetNumber(37).isNull());
}

} // namespace PresetButtonsWidgetTestCases
