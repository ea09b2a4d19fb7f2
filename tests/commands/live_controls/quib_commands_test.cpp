#include "device_settings_database.h"

#include <commands/live_controls/set_quib_blackout_timeout_command.h>
#include <commands/live_controls/set_quib_link_led_blackout_command.h>
#include <commands/live_controls/set_quib_name_command.h>
#include <commands/live_controls/set_quib_screen_brightness_command.h>
#include <commands/live_controls/set_quib_show_id_timeout_command.h>

#include <qt_printers.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace QuibCommandsTestCases {

class QuibCommandsTest : public DeviceSettingsDatabaseTest
{
protected:
    static std::optional<QuibProperties> unit(QuibPosition const& position)
    {
        return stored<QuibConfiguration>(Halcyte::quibConfigurationTag)->getQuibProperties(position);
    }
    void storeUnit(QuibPosition const& position, QuibProperties const& properties)
    {
        change<QuibConfiguration>(Halcyte::quibConfigurationTag,
                                  [&](QuibConfiguration& q) { q.setQuibProperties(position, properties); });
    }
    static std::vector<QuibPosition> recorded(SetQuibPropertiesCommand const& command)
    {
        std::vector<QuibPosition> positions;
        for (auto const& entry : command.entries())
            positions.push_back(entry.first);
        return positions;
    }

    QuibPosition const a{0, 0};
    QuibPosition const b{0, 3};
    QuibPosition const c{2, 1};
};

QuibProperties withBrightness(quint8 brightness, QString const& name = QString())
{
    QuibProperties properties;
    properties.screenBrightness = brightness;
    properties.name = name;
    return properties;
}

TEST_F(QuibCommandsTest, UnitsWithoutEntriesAreRecordedEvenAtTheDefault)
{
    ASSERT_TRUE(run(std::make_unique<SetQuibScreenBrightnessCommand>(std::set<QuibPosition>{a, c}, 100)));
    EXPECT_EQ(m_stack.command(0)->text(), QStringLiteral("Set Distribution Unit Screen Brightness"));
    ASSERT_TRUE(unit(a));
    EXPECT_EQ(*unit(a), QuibProperties());
    ASSERT_TRUE(unit(c));
    m_stack.undo();
    EXPECT_FALSE(unit(a));
    EXPECT_FALSE(unit(c));
    m_stack.redo();
    EXPECT_TRUE(unit(a));
    EXPECT_TRUE(unit(c));
    // Now stored, the same value is nothing to do.
    EXPECT_FALSE(run(std::make_unique<SetQuibScreenBrightnessCommand>(std::set<QuibPosition>{a, c}, 100)));
}

TEST_F(QuibCommandsTest, UnitsAlreadyHoldingTheValueAreLeftOut)
{
    storeUnit(a, withBrightness(40, QStringLiteral("A")));
    storeUnit(b, withBrightness(70, QStringLiteral("B")));
    SetQuibScreenBrightnessCommand command({a, b, c}, 40);
    EXPECT_EQ(recorded(command), (std::vector<QuibPosition>{b, c}));
    EXPECT_FALSE(SetQuibScreenBrightnessCommand({a}, 40).prepare());
}

TEST_F(QuibCommandsTest, LeavesChangeOnlyTheirFieldAndUndoRestoresEachUnit)
{
    struct Case {
        char const* name;
        std::function<SetQuibPropertiesCommand*(std::set<QuibPosition> const&)> make;
        std::function<bool(QuibProperties const&)> holds;
        QString title;
    };
    Case const cases[] = {
        {"name", [](auto const& p) { return new SetQuibNameCommand(p, QStringLiteral("Wall")); },
         [](QuibProperties const& q) { return q.name == QStringLiteral("Wall"); },
         QStringLiteral("Set Distribution Unit Name")},
        {"show id timeout", [](auto const& p) { return new SetQuibShowIdTimeoutCommand(p, 9); },
         [](QuibProperties const& q) { return q.showIdTimeout == 9; },
         QStringLiteral("Set Distribution Unit Show ID Timeout")},
        {"blackout timeout", [](auto const& p) { return new SetQuibBlackoutTimeoutCommand(p, 300); },
         [](QuibProperties const& q) { return q.blackoutTimeout == 255; },
         QStringLiteral("Set Distribution Unit Blackout Timeout")},
        {"LED blackout linked", [](auto const& p) { return new SetQuibLinkLedBlackoutCommand(p, true); },
         [](QuibProperties const& q) { return q.ledBlackoutLinked; },
         QStringLiteral("Set Distribution Unit LED Blackout Linked To Screen")},
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(k.name);
        storeUnit(a, withBrightness(40, QStringLiteral("Left")));
        storeUnit(b, withBrightness(70, QStringLiteral("Right")));
        std::optional<QuibProperties> const beforeA = unit(a);
        std::optional<QuibProperties> const beforeB = unit(b);

        ASSERT_TRUE(run(std::unique_ptr<SetQuibPropertiesCommand>(k.make({a, b, c}))));
        EXPECT_EQ(m_stack.command(0)->text(), k.title);
        for (QuibPosition const& p : {a, b, c}) {
            ASSERT_TRUE(unit(p));
            EXPECT_TRUE(k.holds(*unit(p)));
        }
        EXPECT_EQ(unit(a)->screenBrightness, 40);
        EXPECT_EQ(unit(b)->screenBrightness, 70);

        m_stack.undo();
        EXPECT_EQ(unit(a), beforeA);
        EXPECT_EQ(unit(b), beforeB);
        EXPECT_FALSE(unit(c));
        m_stack.redo();
        EXPECT_TRUE(k.holds(*unit(b)));
        m_stack.undo();
        m_stack.clear();
    }
}

TEST_F(QuibCommandsTest, BrightnessMergesOnlyOverTheSamePositions)
{
    storeUnit(a, withBrightness(10));
    storeUnit(b, withBrightness(20));
    ASSERT_TRUE(run(std::make_unique<SetQuibScreenBrightnessCommand>(std::set<QuibPosition>{a, b}, 50)));
    ASSERT_TRUE(run(std::make_unique<SetQuibScreenBrightnessCommand>(std::set<QuibPosition>{a, b}, 60)));
    EXPECT_EQ(m_stack.count(), 1);
    // Once a holds 30, an edit to 30 records only b and is a step of its own.
    storeUnit(a, withBrightness(30));
    ASSERT_TRUE(run(std::make_unique<SetQuibScreenBrightnessCommand>(std::set<QuibPosition>{a, b}, 30)));
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(unit(b)->screenBrightness, 30);

    m_stack.undo();
    EXPECT_EQ(unit(b)->screenBrightness, 60);
    m_stack.undo();
    EXPECT_EQ(unit(a)->screenBrightness, 10);
    EXPECT_EQ(unit(b)->screenBrightness, 20);
}

TEST_F(QuibCommandsTest, PositionsOrderByTrunkThenIndex)
{
    std::set<QuibPosition> const positions{{2, 0}, {0, 7}, {1, 1}, {0, 2}, {0, 7}};
    std::vector<QuibPosition> const ordered(positions.begin(), positions.end());
    EXPECT_EQ(ordered, (std::vector<QuibPosition>{{0, 2}, {0, 7}, {1, 1}, {2, 0}}));
}

} // namespace QuibCommandsTestCases
