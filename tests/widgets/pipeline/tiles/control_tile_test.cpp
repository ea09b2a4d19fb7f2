/*
 * Drives the control tile from a model filled by hand and a clock the fixture sets, so the half
 * second in which a message lights the IP LED is tested without waiting for it. Most tests store
 * their values, attach the model, then send changes through put and count the repaints. Pictures
 * are compared by pixmap cache key, which also shows whether the tile reuses its pixmaps.
 * Parameterised tests cover the IP LED, the live LED and the stacking row.
 */
#include "status_tile_fixture.h"

#include <widgets/pipeline/tiles/control_tile.h>
#include <models/live_control/live_control_profile_property_model.h>
#include <models/stages/stacking_meta_types.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <QSignalSpy>

namespace ControlTileTestCases {

using Live = LiveControlProfilePropertyModel;

// Holds the clock, the model and the tile. The tile is declared last and so destroyed first,
// before the model it points to and the time its clock reads.
class ControlTileTest : public StatusTileTest
{
protected:
    void SetUp() override
    {
        registerStackingMetaTypes();
        // The clock reads the member at every call, so a test moves the tile's time simply by
        // adding to now.
        tile.setClock([this] { return now; });
    }
    // Called after a test has stored its values, so the tile finds them all when it takes the
    // model. Offline is set to false here, because an offline tile shows none of the rows that
    // these tests look for.
    void attach()
    {
        model.store(Live::OfflineProperty, false);
        tile.setPropertyModel(&model);
    }
    // A control message arriving now, as the model stamps and announces it.
    void message(bool valid)
    {
        // The time goes in first, so the new stamp is already in place when the tile reacts to the
        // validity that follows.
        model.store(Live::LastMessageTimeProperty, qulonglong(now));
        model.put(Live::LastMessageValidProperty, valid);
    }
    // Two pixmaps have the same key only if they share their data, so this identifies the tile's
    // own LED picture and not just one that looks alike.
    qint64 keyOf(ControlTile::Led led) const { return tile.ledPixmap(led).cacheKey(); }
    // The LEDs and stacking pictures drawn, left to right.
    static std::vector<qint64> drawnKeys(TextRecorder const& recorder)
    {
        std::vector<qint64> keys;
        for (TextRecorder::DrawnPixmap const& drawn : recorder.pixmaps())
            keys.push_back(drawn.cacheKey);
        return keys;
    }

    // Starts far beyond the 500 window, so a stamp of zero would count as long past.
    qint64 now = 100000;
    StatusTileModel model{QStringLiteral("Control")};
    ControlTile tile{list};
};

TEST_F(ControlTileTest, HasItsFixedIdentityAndTheModelsName)
{
    // Id and object name are there before any model is attached; the title below comes from the
    // model.
    EXPECT_EQ(tile.getPropertyId(), PropertyId::LiveControlProfile);
    EXPECT_EQ(tile.objectName(), QStringLiteral("controlTile"));
    attach();
    EXPECT_EQ(tile.getTitle(), QStringLiteral("Control"));
    // This tile has no switch, even with a model.
    EXPECT_EQ(tile.controlAction(), nullptr);
    EXPECT_EQ(tile.messageTimer().interval(), 500);
    // Single shot: the window ends once and stays ended until another message starts it.
    EXPECT_TRUE(tile.messageTimer().isSingleShot());
    for (auto led : {ControlTile::GreenLed, ControlTile::OffLed, ControlTile::RedLed, ControlTile::WhiteLed})
        EXPECT_EQ(tile.ledPixmap(led).size(), QSize(10, 10)) << led;
}

// One look at the IP LED: what arrives, how much time passes after it and which LED is expected. A
// negative time puts the message in the future.
struct LedCase {
    char const* name;
    bool ipEnabled;
    bool valid;
    qint64 after;
    ControlTile::Led led;
};

class ControlTileLedTest : public ControlTileTest, public ::testing::WithParamInterface<LedCase>
{
};

TEST_P(ControlTileLedTest, LightsTheIpLedForHalfASecondAfterAMessage)
{
    LedCase const& c = GetParam();
    model.store(Live::IpControlEnabledProperty, c.ipEnabled);
    attach();
    message(c.valid);
    // Time moves on after the message is stamped, so the tile judges a message of exactly this
    // age.
    now += c.after;
    EXPECT_EQ(tile.getIpLed().cacheKey(), keyOf(c.led));
    TextRecorder recorder;
    record(tile, recorder);
    ASSERT_FALSE(recorder.pixmaps().empty());
    // After the background, the IP LED is drawn first.
    std::vector<qint64> const keys = drawnKeys(recorder);
    // Searching the drawn keys shows that the LED is really painted and not merely returned by the
    // getter.
    EXPECT_NE(std::find(keys.begin(), keys.end(), keyOf(c.led)), keys.end());
}

// The window includes age 0 and 499 but not 500, and a message stamped later than now doesn't
// light the LED either. Inside the window the message decides between green and red, even with IP
// control disabled, as in invalidLast. Outside it the LED rests at white when IP control is
// enabled and at off when it isn't.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlTileLedTest,
    ::testing::Values(LedCase{"validNow", true, true, 0, ControlTile::GreenLed},
                      LedCase{"validLast", true, true, 499, ControlTile::GreenLed},
                      LedCase{"invalidNow", true, false, 0, ControlTile::RedLed},
                      LedCase{"invalidLast", false, false, 499, ControlTile::RedLed},
                      LedCase{"validOverEnabled", true, true, 500, ControlTile::WhiteLed},
                      LedCase{"invalidOverDisabled", false, false, 500, ControlTile::OffLed},
                      LedCase{"fromTheFuture", true, true, -1, ControlTile::WhiteLed},
                      LedCase{"longAgo", false, true, 3600000, ControlTile::OffLed}),
    [](::testing::TestParamInfo<LedCase> const& info) { return std::string(info.param.name); });

TEST_F(ControlTileTest, EachMessageRestartsTheWindowWhoseEndRepaintsTheTile)
{
    model.store(Live::IpControlEnabledProperty, true);
    attach();
    QSignalSpy repaints(&tile, &ControlTile::repaintRequested);
    message(true);
    // The stamp and the validity together make one repaint, not two.
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_TRUE(tile.messageTimer().isActive());
    // A coarse timer may end up to 5% late, so the window is checked by its interval.
    EXPECT_EQ(tile.messageTimer().interval(), 500);
    // The same value again still restarts the window and repaints.
    now += 300;
    message(true);
    EXPECT_EQ(repaints.count(), 2);
    now += 300;
    // 600 have passed since the first message but only 300 since the second, so green proves that
    // the second one restarted the window.
    EXPECT_EQ(tile.getIpLed().cacheKey(), keyOf(ControlTile::GreenLed));

    // The window, scaled down, ends with a repaint in the resting colour.
    tile.messageTimer().setInterval(5);
    // The timer runs in real time while the LED goes by the test's clock, so both are brought to
    // the end: the timer gets a short interval, and now moves to 300 + 200 = 500 after the second
    // message.
    tile.messageTimer().start();
    now += 200;
    // Returns as soon as the timer's repaint arrives; the 2000 is only the limit for a failing
    // run.
    ASSERT_TRUE(repaints.wait(2000));
    EXPECT_EQ(repaints.count(), 3);
    EXPECT_FALSE(tile.messageTimer().isActive());
    EXPECT_EQ(tile.getIpLed().cacheKey(), keyOf(ControlTile::WhiteLed));
}

// The two values that decide the live LED, and the LED expected from them.
struct LiveCase {
    char const* name;
    bool enabled;
    bool input;
    ControlTile::Led led;
};

class ControlTileLiveTest : public ControlTileTest, public ::testing::WithParamInterface<LiveCase>
{
};

TEST_P(ControlTileLiveTest, ShowsTheLiveLedAndTextsByTheirStates)
{
    LiveCase const& c = GetParam();
    model.store(Live::LiveControlEnabledProperty, c.enabled);
    model.store(Live::InputIndicatorProperty, c.input);
    // IP control gets the opposite of live control, so one text is white and the other grey in
    // every case. A tile that mixed up the two would fail.
    model.store(Live::IpControlEnabledProperty, !c.enabled);
    attach();
    EXPECT_EQ(tile.getLiveLed().cacheKey(), keyOf(c.led));
    TextRecorder recorder;
    record(tile, recorder);
    EXPECT_EQ(penOf(recorder, "Live"), c.enabled ? HalcyteColours::white : HalcyteColours::lightestGrey);
    EXPECT_EQ(penOf(recorder, "IP"), !c.enabled ? HalcyteColours::white : HalcyteColours::lightestGrey);
    std::vector<qint64> const keys = drawnKeys(recorder);
    EXPECT_NE(std::find(keys.begin(), keys.end(), keyOf(c.led)), keys.end());
}

// The disabled case has input as well, which shows that a disabled live control turns the LED off
// whatever the input says.
INSTANTIATE_TEST_SUITE_P(Cases, ControlTileLiveTest,
                         ::testing::Values(LiveCase{"disabled", false, true, ControlTile::OffLed},
                                           LiveCase{"withInput", true, true, ControlTile::GreenLed},
                                           LiveCase{"withoutInput", true, false, ControlTile::RedLed}),
                         [](::testing::TestParamInfo<LiveCase> const& info) { return std::string(info.param.name); });

// What the stacking row should show for a mode. The flag named leader is stored as the member
// connected property, and an empty members text means that no count may be drawn.
struct StackingCase {
    char const* name;
    StackingMode mode;
    bool leader;
    char const* picture;
    QString text;
    QColor colour;
    QString members;
};

class ControlTileStackingTest : public ControlTileTest, public ::testing::WithParamInterface<StackingCase>
{
};

TEST_P(ControlTileStackingTest, ShowsTheStackingRowAndTheMemberCount)
{
    StackingCase const& c = GetParam();
    model.store(Live::StackingModeProperty, QVariant::fromValue(c.mode));
    model.store(Live::MemberConnectedProperty, c.leader);
    // The count is 3 in every case, so where it isn't drawn the mode has hidden it, not a count of
    // zero.
    model.store(Live::StackCountProperty, 3u);
    attach();
    EXPECT_EQ(tile.getStackingText(), c.text);
    TextRecorder recorder;
    record(tile, recorder);
    EXPECT_EQ(penOf(recorder, c.text), c.colour);
    if (c.members.isEmpty()) {
        EXPECT_FALSE(hasText(recorder, "3 Members"));
    } else {
        EXPECT_EQ(penOf(recorder, c.members), HalcyteColours::white);
    }
    QImage const expected = QPixmap(QString::fromLatin1(c.picture)).toImage();
    // A missing resource would load as a null image, and two null images compare equal, so this
    // has to be ruled out first.
    ASSERT_FALSE(expected.isNull());
    // Compared as images, because the expected pixmap is loaded separately here and has a cache
    // key of its own.
    EXPECT_EQ(tile.getStackingPixmap().toImage(), expected);
    bool drawn = false;
    for (TextRecorder::DrawnPixmap const& pixmap : recorder.pixmaps())
        drawn = drawn || pixmap.image == expected;
    EXPECT_TRUE(drawn);
    // The row sits below the LED row, the count below the row.
    double textLine = 0;
    double ipLine = 0;
    for (TextRecorder::Item const& item : recorder.items()) {
        if (item.text == c.text)
            textLine = item.baseline.y();
        if (item.text == "IP")
            ipLine = item.baseline.y();
    }
    // The y axis points down, so the larger baseline is the lower line.
    EXPECT_GT(textLine, ipLine);
}

// The connection matters to a member alone, where it chooses between No Leader in red and Stacking
// in green. The leader case has it false and the disabled case has it true, and neither changes
// its text or picture for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlTileStackingTest,
    ::testing::Values(
        StackingCase{"memberWithoutLeader", StackingMode::Member, false, ":/images/tiles/stacking_red_13x14.png",
                     "No Leader", HalcyteColours::white, "3 Members"},
        StackingCase{"memberWithLeader", StackingMode::Member, true, ":/images/tiles/stacking_green_13x14.png",
                     "Stacking", HalcyteColours::white, "3 Members"},
        StackingCase{"leader", StackingMode::Leader, false, ":/images/tiles/stacking_white_13x14.png", "Leader",
                     HalcyteColours::white, "3 Members"},
        StackingCase{"disabled", StackingMode::Disabled, true, ":/images/tiles/stacking_grey_13x14.png", "Disabled",
                     HalcyteColours::lightestGrey, QString()}),
    [](::testing::TestParamInfo<StackingCase> const& info) { return std::string(info.param.name); });

TEST_F(ControlTileTest, RepaintsOnlyWhenAShownValueChanges)
{
    attach();
    QSignalSpy repaints(&tile, &ControlTile::repaintRequested);
    // These three are the values the tile already has, so announcing them must not repaint it.
    model.put(Live::StackCountProperty, 0u);
    model.put(Live::MemberConnectedProperty, false);
    model.put(Live::StackingModeProperty, QVariant::fromValue(StackingMode::Disabled));
    EXPECT_EQ(repaints.count(), 0);
    model.put(Live::StackCountProperty, 4u);
    // The mode may arrive as a plain number; 2 is converted to Leader.
    model.put(Live::StackingModeProperty, 2u);
    model.put(Live::UniverseProperty, QVariant());
    // One repaint for each of the three puts above, the empty universe value included.
    EXPECT_EQ(repaints.count(), 3);
    EXPECT_EQ(tile.stackingMode(), StackingMode::Leader);
    // Text can't be converted to a mode, so the tile falls back to Disabled. That is a change from
    // Leader and makes the fourth repaint.
    model.put(Live::StackingModeProperty, QStringLiteral("leader"));
    EXPECT_EQ(tile.stackingMode(), StackingMode::Disabled);
    // Neither of these two repaints the tile: a new time alone shows nothing, and an offline value
    // announced after attaching is not taken up, so isOffline stays false.
    model.put(Live::LastMessageTimeProperty, 5);
    model.put(Live::OfflineProperty, true);
    EXPECT_EQ(repaints.count(), 4);
    EXPECT_FALSE(tile.isOffline());
}

TEST_F(ControlTileTest, WithoutAModelKeepsItsValuesAndRestsItsLed)
{
    model.store(Live::IpControlEnabledProperty, true);
    model.store(Live::StackCountProperty, 2u);
    attach();
    message(true);
    QSignalSpy repaints(&tile, &ControlTile::repaintRequested);
    tile.setPropertyModel(nullptr);
    EXPECT_EQ(repaints.count(), 0);
    EXPECT_EQ(tile.memberCount(), 2u);
    // The clock hasn't moved since the valid message, so it is the loss of the model that ends the
    // green light. White shows that the tile still remembers IP control as enabled.
    EXPECT_EQ(tile.getIpLed().cacheKey(), keyOf(ControlTile::WhiteLed));
}

TEST_F(ControlTileTest, OfflineShowsOnlyOffline)
{
    // Doesn't use attach, which would store false over this value.
    model.store(Live::OfflineProperty, true);
    tile.setPropertyModel(&model);
    TextRecorder recorder;
    record(tile, recorder);
    EXPECT_TRUE(hasText(recorder, "Offline"));
    EXPECT_FALSE(hasText(recorder, "IP"));
}

TEST_F(ControlTileTest, PaintingAgainWithTheSameValuesMakesNoPixmap)
{
    model.store(Live::StackingModeProperty, QVariant::fromValue(StackingMode::Member));
    model.store(Live::LiveControlEnabledProperty, true);
    attach();
    TextRecorder first;
    record(tile, first);
    TextRecorder second;
    record(tile, second);
    // A newly made pixmap gets a new key, so equal lists mean that the second painting created
    // none.
    EXPECT_EQ(drawnKeys(first), drawnKeys(second));
    // All that a painting may draw: the four LEDs, the current stacking picture and the square
    // background. A key outside this list would belong to a pixmap made while painting.
    std::vector<qint64> cached{keyOf(ControlTile::GreenLed), keyOf(ControlTile::OffLed), keyOf(ControlTile::RedLed),
                               keyOf(ControlTile::WhiteLed), tile.getStackingPixmap().cacheKey(),
                               PipelineTile::getBackgroundPixmap(PipelineTile::Square, false).cacheKey()};
    for (qint64 key : drawnKeys(first))
        EXPECT_NE(std::find(cached.begin(), cached.end(), key), cached.end()) << key;
    EXPECT_EQ(render(tile), render(tile));
}

} // namespace ControlTileTestCases
