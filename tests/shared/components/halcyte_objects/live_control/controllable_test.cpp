/*
 * Pins the numbers, display texts and permitted targets of the controllable properties, and the
 * texts of the targets. A table drives the number-to-text and text-to-number conversions together
 * with the target check. Further tests cover texts that match no property and target numbers
 * outside the known three.
 */
#include <halcyte_objects/live_control/controllable.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

using namespace Controllable;

// An empty text means that the property has no display name. The three flags give the expected
// answer for the targets Global, VideoInput and Group.
struct PropertyCase {
    int value;
    char const* text;
    bool global;
    bool input;
    bool group;
};

// Having no text does not make a property invalid: 26, 27 and 30 are nameless yet belong to the
// global target. Values 31 and 200 belong to no target. Some properties serve two targets, such as
// 17, which is both global and group.
constexpr PropertyCase kProperties[] = {
    {0, "Black Level", false, true, false},
    {1, "Contrast", false, true, false},
    {2, "Hue", false, true, false},
    {3, "Saturation", false, true, false},
    {4, "Red Shadow", false, true, false},
    {5, "Green Shadow", false, true, false},
    {6, "Blue Shadow", false, true, false},
    {7, "Red Highlight", false, true, false},
    {8, "Green Highlight", false, true, false},
    {9, "Blue Highlight", false, true, false},
    {10, "Active Area Top", true, false, false},
    {11, "Active Area Left", true, false, false},
    {12, "Active Area Width", true, false, false},
    {13, "Active Area Height", true, false, false},
    {14, "X Offset", false, false, true},
    {15, "Y Offset", false, false, true},
    {16, "Rotation Offset", false, false, true},
    {17, "Red Gain", true, false, true},
    {18, "Green Gain", true, false, true},
    {19, "Blue Gain", true, false, true},
    {20, "Intensity Gain", true, false, true},
    {21, "Test Pattern", true, false, false},
    {22, "Preset Activate", true, false, false},
    {23, "Brightness", true, false, true},
    {24, "Temperature", true, false, true},
    {25, "Gamma", true, false, true},
    {26, "", true, false, false},
    {27, "", true, false, false},
    {28, "Freeze", true, false, false},
    {29, "Blackout", true, false, false},
    {30, "", true, false, false},
    {31, "", false, false, false},
    {200, "", false, false, false},
};

TEST(Controllable, PropertyTextsAndTargets)
{
    for (PropertyCase const& c : kProperties) {
        SCOPED_TRACE(c.value);
        Property const property = Property(c.value);
        QString const text = QString::fromLatin1(c.text);
        EXPECT_EQ(toString(property), text);
        // The way back is checked just for named properties, because several numbers share the
        // empty text and it cannot lead back to one of them.
        if (!text.isEmpty()) {
            EXPECT_EQ(fromString(text), property);
        }
        EXPECT_EQ(isPropertyOfTarget(property, Global), c.global);
        EXPECT_EQ(isPropertyOfTarget(property, VideoInput), c.input);
        EXPECT_EQ(isPropertyOfTarget(property, Controllable::Group), c.group);
        // Numbers past the three known targets must be refused for valid properties too.
        for (int target : {3, 4, 255})
            EXPECT_FALSE(isPropertyOfTarget(property, Target(target))) << target;
    }
}

TEST(Controllable, TextsThatAreNoPropertyGiveTheInvalidOne)
{
    // The match is exact, so a different case or a trailing space fails. "Global" is the text of a
    // target, not of a property.
    for (char const* text : {"gamma", "Gamma ", "", "Invalid", "Global"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(fromString(QString::fromLatin1(text)), InvalidProperty);
    }
    // A null string is a separate case from the empty but non-null one in the loop.
    EXPECT_EQ(fromString(QString()), InvalidProperty);
}

TEST(Controllable, TargetTexts)
{
    struct Case {
        int target;
        char const* text;
    };
    Case const cases[] = {{0, "Global"}, {1, "Video Input"}, {2, "Group"}, {3, ""}, {255, ""}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.target);
        // The cast selects the overload for targets: number 0 is "Global" here but "Black Level"
        // as a property.
        EXPECT_EQ(toString(Target(c.target)), QString::fromLatin1(c.text));
    }
}

} // namespace
