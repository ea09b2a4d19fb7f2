/*
 * Checks how HalcyteProjectInitialiser judges and adapts a project for a given platform. The tests
 * write objects into the project database with edit(), run either refusal() or initialise() with a
 * set of capability flags, and read the stored objects back. refusal() asks whether the project
 * can be loaded and keeps no changes, while initialise() brings settings within the limits of the
 * platform. The limits come from a small platform class with fixed answers, so that from row to
 * row the flags alone change what it can do.
 */
#include "operations/project_database.h"

#include <appengine/halcyte_project_initialiser.h>

#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <halcyte_objects/video/video_timing_state.h>

#include <archive/edit_context.h>

#include <QString>

namespace HalcyteProjectInitialiserTestCases {

// Capability bits handed to setCapabilityFlags(). A row names just the bits it needs, and 0 stands
// for a platform without any of these capabilities.
constexpr quint64 lowLatencyBit = 0x1;
constexpr quint64 zoomBit = 0x2;
constexpr quint64 interpolationBit = 0x40;
constexpr quint64 steps90Bit = 0x80;
constexpr quint64 anyAngleBit = 0x100;
constexpr quint64 dmxBit = 0x200;
constexpr quint64 subFixtureBit = 0x400000;

constexpr VideoInputKey dvi0{VideoInputType::Dvi, 0};
constexpr VideoInputKey dvi1{VideoInputType::Dvi, 1};
// The input that InitialiserPlatform rejects, since it accepts by type and knows Dvi alone. Tests
// use it wherever a project refers to something the platform lacks.
constexpr VideoInputKey sdi0{VideoInputType::Sdi, 0};

// Two DVI inputs, genlock on the first, 23.5 to 61 Hz, four frames of delay,
// a 1920 x 1080 nominal canvas that alone does not force low latency.
class InitialiserPlatform : public PlatformDefinition
{
public:
    explicit InitialiserPlatform(quint64 flags) { setCapabilityFlags(flags); }

    Platform getPlatform() const override { return Platform::W6; }
    unsigned int getOutputCount() const override { return 4; }
    // Goes by the type and ignores the number, so it accepts more keys than the two that
    // getVideoInputs() lists.
    bool supportsVideoInput(VideoInputKey const& key) const override { return key.type == VideoInputType::Dvi; }
    std::vector<VideoInputKey> getVideoInputs() const override { return {dvi0, dvi1}; }
    VideoInputKey getDefaultVideoInput() const override { return dvi0; }
    double getMinimumFrameRate() const override { return 23.5; }
    double getMaximumFrameRate() const override { return 61.0; }
    double getMaximumPixelRate() const override { return 1e9; }
    std::vector<VideoInputKey> getGenlockSources() const override { return {dvi0}; }
    // Not among getGenlockSources(), which lists dvi0 alone. It is the value a project falls back
    // to when its own source is not available.
    VideoInputKey getDefaultGenlockSource() const override { return {VideoInputType::Internal, 0}; }
    unsigned int getMaximumFrameMultiplier() const override { return 2; }
    unsigned int getMaximumFrameDelay() const override { return 4; }
    unsigned int getMaximumStoredFrames() const override { return 1; }
    CanvasCapacity getNominalCanvasCapacity() const override { return CanvasCapacity(); }
    // Any capacity other than the nominal one forces low latency. A test that wants low latency to
    // remain a free choice must therefore end up with the default CanvasCapacity.
    bool forcesLowLatency(CanvasCapacity const& capacity) const override { return capacity != CanvasCapacity(); }
};

class HalcyteProjectInitialiserTest : public ProjectDatabaseTest
{
protected:
    // Adds the two state objects that initialiseProject() is expected to update, on top of what
    // the base class stores. The base must come first because edit() works on the database it sets
    // up.
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        edit([] {
            put(Halcyte::videoModeStateTag, new VideoModeState);
            put(Halcyte::videoTimingStateTag, new VideoTimingState);
        });
    }

    // Returns the reason for refusing the project, or an empty string when it is accepted.
    QString refusal(quint64 flags)
    {
        InitialiserPlatform const platform(flags);
        QString error;
        // The question is asked inside a context that is cancelled afterwards, so the check leaves
        // no edit behind. The two calls form a pair, so nothing between them may return early.
        m_db->createContext();
        bool const accepted = HalcyteProjectInitialiser(platform, true).canLoadProject(error);
        m_db->cancelContext();
        // Holds in both directions: a refusal must give a reason and an acceptance must give none.
        // That lets callers compare the string alone. EXPECT is used because ASSERT macros cannot
        // return from a function with a result.
        EXPECT_EQ(accepted, error.isEmpty());
        return error;
    }

    // The offline argument defaults to true; the genlock timing test is the one that passes false.
    void initialise(quint64 flags, bool offline = true)
    {
        InitialiserPlatform const platform(flags);
        edit([&] { HalcyteProjectInitialiser(platform, offline).initialiseProject(); });
    }

    static Archive::ConstObjectPtr<Preset> editPreset() { return stored<Preset>(Halcyte::editPresetTag); }

    // Gives write access to the object under a tag. The tests call it inside edit(), so that the
    // change belongs to an open edit.
    template <typename T>
    static Archive::ObjectPtr<T> modify(Archive::ObjectTag const& tag)
    {
        return Archive::ObjectPtr<T>(Archive::getMod(tag));
    }
};

TEST_F(HalcyteProjectInitialiserTest, TheFirstRuleTheProjectBreaksIsTheReason)
{
    struct Case {
        char const* label;
        bool interpolated;
        FixtureClass templateClass;
        double fixtureAngle;
        double groupAngle;
        quint64 flags;
        char const* expected;
    };
    // The rules are tried in the order interpolation, sub-fixtures, panels, groups. The second row
    // breaks several at once and must name the first of them. With steps90Bit, 90 and 180 degrees
    // pass but 45 and 30 do not; with anyAngleBit both 45 and 30 pass. A row without rotation
    // needs neither bit.
    Case const cases[] = {
        {"fits", false, FixtureClass::Fixture, 0, 0, 0, ""},
        {"interpolation first", true, FixtureClass::RootNode, 45, 45, 0,
         "This hardware doesn't support pixel interpolation."},
        {"interpolation available", true, FixtureClass::Fixture, 0, 0, interpolationBit, ""},
        {"sub-fixtures", false, FixtureClass::Subdevice, 0, 0, 0, "This hardware doesn't support sub-fixtures."},
        {"sub-fixtures available", false, FixtureClass::RootNode, 0, 0, subFixtureBit, ""},
        {"rotated panels", false, FixtureClass::Fixture, 45, 0, steps90Bit,
         "This hardware cannot load a project with rotated panels."},
        {"right angles", false, FixtureClass::Fixture, 90, 180, steps90Bit, ""},
        {"rotated groups", false, FixtureClass::Fixture, 90, 30, steps90Bit,
         "This hardware cannot load a project with rotated groups."},
        {"any angle", false, FixtureClass::Fixture, 45, 30, anyAngleBit, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row needs a fresh database: a rotated fixture left by one row would get the
        // following rows refused. Calling TearDown() before SetUp() keeps the pairs balanced, as
        // the framework has already run one SetUp() and will run one more TearDown().
        TearDown();
        SetUp();
        edit([&] { modify<CanvasProperties>(Halcyte::canvasPropertiesTag)->interpolated = c.interpolated; });
        unsigned int const templateId = addTemplate(makeTemplate(FixTemplateKey{0x0101, 1, 1}, c.templateClass));
        unsigned int const layer = addLayer();
        unsigned int const fixture = addFixture(templateId, layer);
        edit([&] { modFixture(fixture)->setRotation(c.fixtureAngle); });
        unsigned int const group = addGroup({fixture});
        // The angle of a group is kept in the position part of a preset, here preset 0, while that
        // of a fixture is set on the fixture itself. The group must exist first because its id is
        // the key.
        edit([&] { modPreset(0)->positionPreset()->swapRotation(group, c.groupAngle); });
        EXPECT_EQ(refusal(c.flags), QString::fromLatin1(c.expected));
    }
}

TEST_F(HalcyteProjectInitialiserTest, TheCanvasAndVideoSettingsComeWithinThePlatformsLimits)
{
    edit([] {
        auto canvas = modify<CanvasProperties>(Halcyte::canvasPropertiesTag);
        // A negative width makes the size invalid. The whole capacity is expected to return to the
        // nominal one, not just the width.
        canvas->capacity.size = QSize(-1, 1080);
        canvas->interpolated = true;
        auto video = modify<VideoProperties>(Halcyte::videoPropertiesTag);
        // One more than the maximum delay of 4, so it is cut to 4.
        video->frameDelay = 5;
        video->lowLatencyEnabled = true;
        video->ultraLowLatencyEnabled = true;
        GenlockSettings genlock;
        genlock.source = sdi0;
        // Above the upper limit of 61. The result is the limit itself with the fractional flag
        // cleared.
        genlock.frameRate = FrameRate{120.0, true};
        video->setGenlockSettings(genlock);
    });
    initialise(0);
    auto const canvas = stored<CanvasProperties>(Halcyte::canvasPropertiesTag);
    EXPECT_EQ(canvas->capacity, CanvasCapacity());
    EXPECT_FALSE(canvas->interpolated);
    auto const video = stored<VideoProperties>(Halcyte::videoPropertiesTag);
    EXPECT_EQ(video->frameDelay, 4);
    EXPECT_FALSE(video->lowLatencyEnabled);
    // The nominal canvas needs no front-end bypass.
    EXPECT_FALSE(video->ultraLowLatencyEnabled);
    EXPECT_EQ(video->genlockSettings().source, (VideoInputKey{VideoInputType::Internal, 0}));
    EXPECT_EQ(video->genlockSettings().frameRate.rate, 61.0);
    EXPECT_FALSE(video->genlockSettings().frameRate.fractional);
}

TEST_F(HalcyteProjectInitialiserTest, AGenlockRateWithinTheLimitsStays)
{
    struct Case {
        FrameRate rate;
        FrameRate expected;
    };
    // The fractional flag lowers the effective rate, by the usual factor 1000/1001. So 24 becomes
    // about 23.976 and stays above the minimum of 23.5, but 23.5 becomes about 23.477 and falls
    // below it. A rate that is too low is also replaced by the maximum, 61, and not by the
    // minimum. The last row shows that the upper limit itself is allowed.
    Case const cases[] = {
        {{60.0, true}, {60.0, true}},
        {{24.0, true}, {24.0, true}},
        {{23.5, true}, {61.0, false}},
        {{61.0, false}, {61.0, false}},
    };
    for (Case const& c : cases) {
        // The trace shows a fractional rate as a negative number, so that the rows can be told
        // apart by a single value.
        SCOPED_TRACE(c.rate.rate * (c.rate.fractional ? -1 : 1));
        edit([&] {
            auto video = modify<VideoProperties>(Halcyte::videoPropertiesTag);
            GenlockSettings genlock;
            genlock.frameRate = c.rate;
            video->setGenlockSettings(genlock);
        });
        initialise(lowLatencyBit);
        FrameRate const rate = stored<VideoProperties>(Halcyte::videoPropertiesTag)->genlockSettings().frameRate;
        EXPECT_EQ(rate.rate, c.expected.rate);
        EXPECT_EQ(rate.fractional, c.expected.fractional);
    }
}

TEST_F(HalcyteProjectInitialiserTest, EveryPlatformInputGetsItsPartAndItsLiveState)
{
    edit([] {
        auto preset = modify<Preset>(Halcyte::editPresetTag);
        smart_ptr<VideoInputPreset> part(new VideoInputPreset);
        // Gives the preset a part for the second input; the part for dvi0 is left for the
        // initialiser to add.
        part->properties = VideoInputProperties(dvi1);
        part->properties.inputMode = 2;
        preset->swapContents(part);
        // A calibration part without any inputs; entries for both platform inputs are expected
        // afterwards.
        smart_ptr<GraviskPreset> calibration(new GraviskPreset);
        preset->swapContents(calibration);
        smart_ptr<ActiveAreaPreset> area(new ActiveAreaPreset);
        // The corners of a QRect made from two points are inclusive. On a canvas 1920 wide the
        // last column is 1919, so a right edge of 1920 lies one column outside.
        area->activeArea = QRect(QPoint(10, 10), QPoint(1920, 500));
        area->aspectRatioLock = 1;
        preset->swapContents(area);
        preset->setCurrentInputKey(sdi0);
    });
    initialise(0);
    auto const preset = editPreset();
    ASSERT_TRUE(preset->videoInputPreset(dvi0));
    EXPECT_EQ(preset->videoInputPreset(dvi0)->properties.key, dvi0);
    // Fill needs the zoom capability; the part falls back to Stretch.
    EXPECT_EQ(preset->videoInputPreset(dvi1)->properties.inputMode, 3u);
    ASSERT_TRUE(preset->graviskPreset());
    EXPECT_TRUE(preset->graviskPreset()->getInputProperties(dvi0));
    EXPECT_TRUE(preset->graviskPreset()->getInputProperties(dvi1));
    EXPECT_EQ(preset->currentInputKey(), dvi0);
    // An area that does not fit is replaced by the full canvas, not clipped: the left and top
    // edges go back to 0 although 10 was valid. The aspect ratio lock is released with it.
    EXPECT_EQ(preset->activeAreaPreset()->activeArea, QRect(QPoint(0, 0), QPoint(1919, 1079)));
    EXPECT_EQ(preset->activeAreaPreset()->aspectRatioLock, 0);
    // One live state object for each input listed by the platform, with dvi0 coming first.
    EXPECT_EQ(Archive::getArrayObjectCount(Halcyte::VIDEO_INPUT_ARRAY_ID, Archive::CurrentDatabase), 2);
    auto it = Archive::getIterator(Halcyte::VIDEO_INPUT_ARRAY_ID, Archive::CurrentDatabase);
    ASSERT_TRUE(it.next());
    EXPECT_EQ(dynamic_cast<VideoInputState const*>(it.current().get())->key, dvi0);
    EXPECT_EQ(stored<VideoModeState>(Halcyte::videoModeStateTag)->testPatternOrFrame,
              TestPatternTypeOrFrame(InitialiserPlatform(0).getDefaultTestPattern()));
}

TEST_F(HalcyteProjectInitialiserTest, GenlockTimingIsUnknownOnlyForAConnectedProcessorsProject)
{
    edit([] { modify<VideoTimingState>(Halcyte::videoTimingStateTag)->setFrameRate(dvi0, 50.0); });
    // The order of the two runs matters: the first must leave the 50.0 in place so that the second
    // has a known rate to discard. A rate of -1.0 stands for unknown.
    initialise(0, true);
    EXPECT_EQ(stored<VideoTimingState>(Halcyte::videoTimingStateTag)->frameRate(dvi0), 50.0);
    initialise(0, false);
    EXPECT_EQ(stored<VideoTimingState>(Halcyte::videoTimingStateTag)->frameRate(dvi0), -1.0);
}

TEST_F(HalcyteProjectInitialiserTest, PresetsAreEnabledExactlyWhenThePlatformCanRecallThem)
{
    struct Case {
        char const* label;
        std::function<void(Preset&)> fill;
        quint64 flags;
        bool expected;
    };
    // Makes a function that fills a preset. The rectangle is captured by value because the
    // returned function is called after this parameter is gone.
    auto area = [](QRect const& rect) {
        return [rect](Preset& preset) {
            smart_ptr<ActiveAreaPreset> part(new ActiveAreaPreset);
            part->activeArea = rect;
            preset.swapContents(part);
        };
    };
    // Sets the input mode and also makes dvi0 the current input, so that the preset refers to an
    // input the platform supports and the mode alone decides.
    auto zoom = [](quint32 mode) {
        return [mode](Preset& preset) {
            smart_ptr<VideoInputPreset> part(new VideoInputPreset);
            part->properties = VideoInputProperties(dvi0);
            part->properties.inputMode = mode;
            preset.swapContents(part);
            preset.setCurrentInputKey(dvi0);
        };
    };
    // The limits are exclusive: 1919 and 1079 are the last column and row, so a corner at 1920 or
    // 1080 disables the preset. Mode 2 needs zoomBit and mode 3 needs nothing.
    Case const cases[] = {
        {"area inside", area(QRect(QPoint(0, 0), QPoint(1919, 1079))), 0, true},
        {"area reaching the width", area(QRect(QPoint(0, 0), QPoint(1920, 100))), 0, false},
        {"area reaching the height", area(QRect(QPoint(0, 0), QPoint(100, 1080))), 0, false},
        {"fill without zoom", zoom(2), 0, false},
        {"fill with zoom", zoom(2), zoomBit, true},
        {"stretch", zoom(3), 0, true},
        {"unsupported input", [](Preset& p) { p.setCurrentInputKey(sdi0); }, 0, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        unsigned int const id = addPreset(Directory<Preset, 4>::anyNumber, [&](Preset& preset) {
            c.fill(preset);
            // Starts with the opposite of the expected value, so a row passes only if the
            // initialiser really writes the flag, whether to set it or to clear it.
            preset.enabled = !c.expected;
        });
        initialise(c.flags);
        EXPECT_EQ(stored<Preset>(Halcyte::PRESET_ARRAY_ID, id)->enabled, c.expected);
    }
}

TEST_F(HalcyteProjectInitialiserTest, ALiveControlProtocolThePlatformLacksResetsTheProfile)
{
    struct Case {
        quint32 protocol;
        quint64 flags;
        bool reset;
    };
    // Protocol 1 is kept with dmxBit and reset without it. Protocol 4 is not covered by dmxBit and
    // is reset. Protocol 0 needs no capability, so its profile keeps address 12 and stays enabled.
    Case const cases[] = {{1, 0, true}, {1, dmxBit, false}, {4, dmxBit, true}, {0, 0, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.protocol);
        edit([&] {
            auto profile = modify<LiveControlProfile>(Halcyte::liveControlProfileTag);
            profile->setProtocol(c.protocol);
            profile->startAddress = 12;
            profile->enabled = true;
        });
        initialise(c.flags);
        auto const profile = stored<LiveControlProfile>(Halcyte::liveControlProfileTag);
        EXPECT_EQ(profile->protocol, c.reset ? 0u : c.protocol);
        // A reset clears the address and the enabled flag along with the protocol, while a
        // supported profile must come through unchanged.
        EXPECT_EQ(profile->startAddress, c.reset ? 0 : 12);
        EXPECT_EQ(profile->enabled, !c.reset);
    }
}

} // namespace HalcyteProjectInitialiserTestCases
