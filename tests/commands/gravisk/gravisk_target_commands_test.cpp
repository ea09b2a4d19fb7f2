/*
 * Checks the commands that edit colour space targets, meaning the red, green, blue and white
 * points and the white temperature, for sets of inputs or outputs. Most tests store targets
 * directly in the preset, execute a command and read the targets back, then undo. What is stored
 * can differ from what was passed: Y may be raised, the target type may change, or a white point
 * may become a temperature. Some results depend on other objects in the database, which tests add
 * with addObject().
 */
#include "gravisk_database.h"

#include <commands/gravisk/gravisk_operations.h>
#include <commands/gravisk/input_colour_space_target_commands.h>
#include <commands/gravisk/output_colour_space_target_commands.h>

#include <halcyte_objects/fixture_template/fixture_template_state.h>
#include <halcyte_objects/gravisk/gravisk_state.h>
#include <halcyte_objects/gravisk/gravisk_temperature.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <qt_printers.h>

#include <memory>

namespace GraviskTargetCommandsTestCases {

// What a primary's Y is stored as when zero or a negative number is requested. The test compares
// for exact equality.
constexpr double smallestY = 2.220446049250313e-16;

// A braced list cannot be deduced through the forwarded arguments of std::make_unique, so this
// turns it into a set first.
std::set<VideoInputKey> inputs(std::initializer_list<VideoInputKey> keys)
{
    return keys;
}

class GraviskTargetsStoredTest : public GraviskDatabaseTest
{
protected:
    // The key must have properties, because the optional is dereferenced without a check.
    Gravisk::Targets stored(VideoInputKey const& key) const { return gravisk().getInputProperties(key)->targets; }
    // Replaces all of the input's properties with defaults plus these targets, and leaves no undo
    // step.
    void storeInput(VideoInputKey const& key, Gravisk::Targets const& targets)
    {
        editGravisk([&](GraviskPreset& g) {
            Gravisk::InputProperties properties = Gravisk::defaultInputProperties;
            properties.targets = targets;
            g.setInputProperties(key, properties);
        });
    }
    // Callers pass a newly allocated object and do not delete it, since it is wrapped in an
    // ObjectPtr here. Its array and id both come from the tag.
    void addObject(Archive::ObjectTag const& tag, Archive::ObjectBase* object)
    {
        unsigned int id = tag.getObjId();
        m_db->createContext();
        m_db->addObject(tag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(object));
        m_db->commitContext();
    }
};

TEST_F(GraviskTargetsStoredTest, APrimaryYIsKeptAboveZeroAndTheWhiteYIsNot)
{
    struct Case {
        char const* name;
        std::function<ArchiveCommand*()> make;
        std::function<double(Gravisk::Targets const&)> stored;
        double expected;
    };
    // A red Y of 0 and a green Y of -0.5 both end up at the small positive value, while 0.05 is
    // already above it and stays. White has no such limit, so -0.25 is stored as given.
    Case const cases[] = {
        {"red Y zero", [] { return new SetInputColourSpaceRedTargetYCommand(inputs({hdmi0}), 0.0); },
         [](auto const& t) { return t.redTarget.y(); }, smallestY},
        {"green point negative y",
         [] { return new SetInputColourSpaceGreenTargetCommand(inputs({hdmi0}), QPointF(0.2, -0.5)); },
         [](auto const& t) { return t.greenTarget.y(); }, smallestY},
        {"blue Y kept", [] { return new SetInputColourSpaceBlueTargetYCommand(inputs({hdmi0}), 0.05); },
         [](auto const& t) { return t.blueTarget.y(); }, 0.05},
        {"white Y unclamped", [] { return new SetInputColourSpaceWhiteTargetYCommand(inputs({hdmi0}), -0.25); },
         [](auto const& t) { return t.whiteTarget.y(); }, -0.25},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ArchiveCommand::execute(std::unique_ptr<ArchiveCommand>(c.make())));
        EXPECT_EQ(c.stored(stored(hdmi0)), c.expected);
        // hdmi0 starts without properties, so undoing removes what the command created and each
        // case begins from the defaults again.
        m_stack.undo();
        m_stack.clear();
    }
}

TEST_F(GraviskTargetsStoredTest, XOnAnAchievablePrimaryTakesTheStatesPointWhenThereIsOne)
{
    // The stored red point has a Y of 0.3, which differs from the 0.292 expected from the state
    // object below, so the result shows which of the two the command used.
    Gravisk::Targets targets = Gravisk::defaultInputProperties.targets;
    targets.redTargetType = Gravisk::RgbAchievable;
    targets.redTarget = QPointF(0.6, 0.3);
    storeInput(hdmi0, targets);

    // Only X is given, so Y has to come from somewhere. No state object exists yet, so the stored
    // 0.3 is kept, and the target turns from achievable into custom.
    ASSERT_TRUE(ArchiveCommand::execute(std::make_unique<SetInputColourSpaceRedTargetXCommand>(inputs({hdmi0}), 0.5)));
    EXPECT_EQ(stored(hdmi0).redTarget, QPointF(0.5, 0.3));
    EXPECT_EQ(stored(hdmi0).getPrimaryTargetType(Gravisk::Red), Gravisk::RgbCustom);
    m_stack.undo();
    EXPECT_TRUE(stored(hdmi0) == targets);
    m_stack.clear();

    // Adding the object bypasses the stack. The same command now takes Y from the state's
    // achievable red instead of the stored point.
    addObject(Halcyte::graviskStateTag, new GraviskState);
    ASSERT_TRUE(ArchiveCommand::execute(std::make_unique<SetInputColourSpaceRedTargetXCommand>(inputs({hdmi0}), 0.5)));
    // Without a reported gamut the state's achievable red is Rec. 2020's.
    EXPECT_EQ(stored(hdmi0).redTarget, QPointF(0.5, 0.292));
    EXPECT_EQ(stored(hdmi0).getPrimaryTargetType(Gravisk::Red), Gravisk::RgbCustom);
}

TEST_F(GraviskTargetsStoredTest, AWhitePointInTemperatureModeSetsTheTemperatureWhenItConverts)
{
    Gravisk::Targets targets = Gravisk::defaultInputProperties.targets;
    targets.setWhiteTargetType(Gravisk::WhiteColourTemperature);
    storeInput(hdmi0, targets);
    // The point is derived from a temperature, so it is sure to lie where a conversion back can
    // succeed. The expected value below is that conversion's result and not a literal 3200, which
    // the round trip need not return exactly.
    QPointF const warm = Gravisk::convertTemperatureToXY(3200);
    ASSERT_TRUE(Gravisk::convertXYToTemperature(warm).has_value());

    ASSERT_TRUE(ArchiveCommand::execute(std::make_unique<SetInputColourSpaceWhiteTargetCommand>(inputs({hdmi0}), warm)));
    EXPECT_EQ(stored(hdmi0).whiteTargetType, Gravisk::WhiteColourTemperature);
    EXPECT_EQ(stored(hdmi0).whiteTemperature, *Gravisk::convertXYToTemperature(warm));
    // Puts the target back into temperature mode, which the second half needs as its starting
    // point.
    m_stack.undo();

    // No temperature corresponds to this point, so the command stores the point itself and
    // switches the type to custom.
    QPointF const green(0.2, 0.7);
    ASSERT_FALSE(Gravisk::convertXYToTemperature(green).has_value());
    ASSERT_TRUE(ArchiveCommand::execute(std::make_unique<SetInputColourSpaceWhiteTargetCommand>(inputs({hdmi0}), green)));
    EXPECT_EQ(stored(hdmi0).whiteTargetType, Gravisk::WhiteCustom);
    EXPECT_EQ(stored(hdmi0).whiteTarget, green);
}

TEST_F(GraviskTargetsStoredTest, AKeyWithoutPropertiesIsEditedFromTheDefaultsAndLosesThemOnUndo)
{
    ASSERT_TRUE(
        ArchiveCommand::execute(std::make_unique<SetInputColourSpaceWhiteTemperatureCommand>(inputs({hdmi1}), 5000)));
    EXPECT_EQ(m_stack.text(0), "Set Input Colour Space White Temperature");
    // A copy taken before the undo. Apart from the temperature it shows default values, so the
    // command started from the defaults for a key that had no properties.
    std::optional<Gravisk::InputProperties> const properties = gravisk().getInputProperties(hdmi1);
    ASSERT_TRUE(properties.has_value());
    EXPECT_FALSE(properties->inputOverridesTargets);
    EXPECT_EQ(properties->targets.whiteTemperature, 5000);
    EXPECT_EQ(properties->targets.redTargetType, Gravisk::RgbRec2020);
    m_stack.undo();
    EXPECT_FALSE(gravisk().getInputProperties(hdmi1).has_value());
    m_stack.redo();
    EXPECT_EQ(gravisk().getInputProperties(hdmi1)->targets.whiteTemperature, 5000);
}

TEST_F(GraviskTargetsStoredTest, OutputsWithoutATemplateStateAreLeftAlone)
{
    // The tracker is given a template state for type A only, so type B is the key that must be
    // skipped.
    auto* usage = new FixtureUsageTracker;
    FixtureTemplateState state(typeA);
    state.setObjectId(4);
    usage->addFixtureTemplateState(state);
    addObject(Halcyte::fixtureUsageTag, usage);

    // The command is accepted because type A can be edited. Type B gains no properties, either now
    // or after the undo.
    ASSERT_TRUE(ArchiveCommand::execute(std::make_unique<SetOutputColourSpaceRedTargetCommand>(
        std::set<FixTemplateKey>{typeA, typeB}, QPointF(0.6, 0.35))));
    EXPECT_EQ(m_stack.text(0), "Set Output Colour Space Red Target");
    ASSERT_TRUE(gravisk().getOutputProperties(typeA).has_value());
    EXPECT_EQ(gravisk().getOutputProperties(typeA)->targets.redTarget, QPointF(0.6, 0.35));
    EXPECT_EQ(gravisk().getOutputProperties(typeA)->targets.getPrimaryTargetType(Gravisk::Red), Gravisk::RgbCustom);
    EXPECT_FALSE(gravisk().getOutputProperties(typeB).has_value());
    m_stack.undo();
    EXPECT_FALSE(gravisk().getOutputProperties(typeA).has_value());
    EXPECT_FALSE(gravisk().getOutputProperties(typeB).has_value());
}

TEST_F(GraviskTargetsStoredTest, CommandsOfOneKindOverOneSetMerge)
{
    storeInput(hdmi0, Gravisk::defaultInputProperties.targets);
    // Here steps is the number of undo steps left after the fixed first command and the one made
    // by second.
    struct Case {
        char const* name;
        std::function<ArchiveCommand*()> second;
        int steps;
    };
    // The first command sets red X to 0.65 on hdmi0. Red X on the same set merges into it and
    // leaves one step, while adding hdmi1 to the set or changing Y instead keeps two.
    Case const cases[] = {
        {"red X again", [] { return new SetInputColourSpaceRedTargetXCommand(inputs({hdmi0}), 0.6); }, 1},
        {"red X on another set",
         [] { return new SetInputColourSpaceRedTargetXCommand(inputs({hdmi0, hdmi1}), 0.6); }, 2},
        {"red Y", [] { return new SetInputColourSpaceRedTargetYCommand(inputs({hdmi0}), 0.3); }, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        GraviskPreset const before = gravisk();
        ASSERT_TRUE(
            ArchiveCommand::execute(std::make_unique<SetInputColourSpaceRedTargetXCommand>(inputs({hdmi0}), 0.65)));
        ASSERT_TRUE(ArchiveCommand::execute(std::unique_ptr<ArchiveCommand>(c.second())));
        EXPECT_EQ(m_stack.count(), c.steps);
        // Undoes however many steps there are, so one check covers both merged and separate
        // commands: the preset must equal the copy taken before them.
        while (m_stack.canUndo())
            m_stack.undo();
        EXPECT_FALSE(gravisk() != before);
        m_stack.clear();
    }
    // An empty set of keys leaves nothing to edit, so the command is refused.
    EXPECT_FALSE(ArchiveCommand::execute(std::make_unique<SetInputColourSpaceTargetsTypeCommand>(
        std::set<VideoInputKey>{}, Gravisk::RgbRec709)));
}

} // namespace GraviskTargetCommandsTestCases
