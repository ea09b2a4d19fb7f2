/*
 * Checks the commands that each set one test pattern property, running them through the undo stack
 * and reading the stored object back after every step. One table-driven test covers format,
 * restriction and the three colours, which differ in whether setting the value already stored
 * makes a step. The gradient orientation has its own test because its successive changes merge,
 * and vanish from the stack when they cancel out.
 */
#include "frame_store_database.h"

#include <commands/frames/set_test_pattern_background_colour_command.h>
#include <commands/frames/set_test_pattern_colours_restricted_command.h>
#include <commands/frames/set_test_pattern_custom_colour_command.h>
#include <commands/frames/set_test_pattern_foreground_colour_command.h>
#include <commands/frames/set_test_pattern_format_command.h>
#include <commands/frames/set_test_pattern_gradient_orientation_command.h>

#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace TestPatternPropertyCommandsTestCases {

class TestPatternPropertyCommandsTest : public FrameStoreDatabaseTest
{
protected:
    static Archive::ConstObjectPtr<TestPatternProperties> properties()
    {
        return stored<TestPatternProperties>(Halcyte::testPatternPropertiesTag);
    }
    // Joins all four channels, so that a change to any one of them shows up in the comparison, as
    // in "9,0,0,65535".
    static std::string colourText(ColourData const& c)
    {
        return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + ","
               + std::to_string(c.alpha);
    }
};

TEST_F(TestPatternPropertyCommandsTest, EachCommandExchangesItsFieldAndColoursRefuseTheStoredValue)
{
    // make(true) builds a command with the value the database starts with, and make(false) one
    // with a different value. Reading every field as text lets an enum, a flag and colours share
    // one table.
    struct Case {
        char const* name;
        std::function<std::unique_ptr<ArchiveCommand>(bool same)> make;
        std::function<std::string(TestPatternProperties const&)> field;
        QString title;
        bool sameIsAStep;
        std::string changed;
    };
    // The "same" values repeat the starting state: Sdr, restricted, an opaque black foreground and
    // an all-65535 background. If those defaults change, this table must change with them. An enum
    // is printed as its integer, so Hlg reads "4", and a cleared flag reads "0".
    Case const cases[] = {
        {"format",
         [](bool same) { return std::make_unique<SetTestPatternFormat>(same ? HdrFormat::Sdr : HdrFormat::Hlg); },
         [](TestPatternProperties const& p) { return std::to_string(int(p.format)); },
         QStringLiteral("Set Test Pattern Format"), true, "4"},
        {"restricted", [](bool same) { return std::make_unique<SetTestPatternColoursRestricted>(same); },
         [](TestPatternProperties const& p) { return std::to_string(p.coloursRestricted); },
         QStringLiteral("Set Test Pattern Colours Restricted"), true, "0"},
        {"custom colour, fourth channel",
         [](bool same) { return std::make_unique<SetTestPatternCustomColour>(ColourData(0, 0, 0, same ? 65535 : 1)); },
         [](TestPatternProperties const& p) { return colourText(p.customColour); },
         QStringLiteral("Set Test Pattern Custom Colour"), false, "0,0,0,1"},
        {"foreground colour",
         [](bool same) {
             // Only one channel differs between the two variants, so a command that compared or
             // stored just some of the channels would be caught.
             return std::make_unique<SetTestPatternForegroundColour>(ColourData(same ? 0 : 9, 0, 0, 65535));
         },
         [](TestPatternProperties const& p) { return colourText(p.foregroundColour); },
         QStringLiteral("Set Test Pattern Foreground Colour"), false, "9,0,0,65535"},
        {"background colour",
         [](bool same) {
             return std::make_unique<SetTestPatternBackgroundColour>(ColourData(65535, same ? 65535 : 3, 65535, 65535));
         },
         [](TestPatternProperties const& p) { return colourText(p.backgroundColour); },
         QStringLiteral("Set Test Pattern Background Colour"), false, "65535,3,65535,65535"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const initial = c.field(*properties());
        std::unique_ptr<ArchiveCommand> same = c.make(true);
        EXPECT_EQ(same->text(), c.title);
        // Format and restriction accept the value already stored and push a step, while the colour
        // commands refuse it. The stored value is unchanged either way.
        EXPECT_EQ(run(std::move(same)), c.sameIsAStep);
        EXPECT_EQ(c.field(*properties()), initial);
        EXPECT_EQ(m_stack.count(), c.sameIsAStep ? 1 : 0);
        // Emptied so that the counts further down start from zero, whether or not the first
        // command was pushed.
        m_stack.clear();

        ASSERT_TRUE(run(c.make(false)));
        EXPECT_EQ(c.field(*properties()), c.changed);
        m_stack.undo();
        EXPECT_EQ(c.field(*properties()), initial);
        m_stack.redo();
        EXPECT_EQ(c.field(*properties()), c.changed);

        // Colour changes never fold together: each is its own step.
        ASSERT_TRUE(run(c.make(true)));
        // The second change returns to the starting value and still stays a separate step. This
        // runs for format and restriction as well as for the colours.
        EXPECT_EQ(m_stack.count(), 2);
        m_stack.undo();
        m_stack.undo();
        EXPECT_EQ(c.field(*properties()), initial);
        // Both steps are undone by now, so the next case begins with the starting properties and
        // an empty stack.
        m_stack.clear();
    }
}

TEST_F(TestPatternPropertyCommandsTest, GradientTogglesFoldIntoOneStepOrNone)
{
    // Reads the stored orientation on every call, so repeated calls alternate without the test
    // keeping count.
    auto const toggle = [this] {
        Qt::Orientation const next = properties()->gradientOrientation == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
        return run(std::make_unique<SetTestPatternGradientOrientation>(next));
    };
    EXPECT_FALSE(run(std::make_unique<SetTestPatternGradientOrientation>(Qt::Horizontal))) << "unchanged";

    ASSERT_TRUE(toggle());
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Test Pattern Gradient Direction"));
    EXPECT_EQ(properties()->gradientOrientation, Qt::Vertical);

    ASSERT_TRUE(toggle());
    // The second toggle merges into the first, and the result equals the value before both, so no
    // step remains. The run itself still counts as accepted.
    EXPECT_EQ(m_stack.count(), 0) << "back at the start";
    EXPECT_EQ(properties()->gradientOrientation, Qt::Horizontal);

    // Horizontal goes to Vertical with one step, back to Horizontal with none, and to Vertical
    // again with one. A single undo therefore returns to the start.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(toggle());
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(properties()->gradientOrientation, Qt::Vertical);
    m_stack.undo();
    EXPECT_EQ(properties()->gradientOrientation, Qt::Horizontal);
    m_stack.redo();
    EXPECT_EQ(properties()->gradientOrientation, Qt::Vertical);
}

} // namespace TestPatternPropertyCommandsTestCases
