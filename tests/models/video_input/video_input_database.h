/*
 * Provides the platform, preset editor and stored project that tests of the video processing
 * stages run on. The fixture commits the project in one edit; tests then alter it through
 * changeInput() and addControl() and follow array changes through watchArray(). The editor looks
 * up the stored edit preset anew for its answers and logs setter calls as text. Only
 * setInputSource() writes to the database, so after another setter the getters still return the
 * old values.
 */
#pragma once

#include "../stages/stage_database.h"

#include <models/presets/preset_editor.h>

#include <platform_configurations/platform_configuration.h>
#include <platform_configurations/w6_platform_definition.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/live_control/controllable.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/panel/panel_output_state.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>
#include <halcyte_objects/video/video_input_properties.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_timing_state.h>

#include <archive/array_transponder.h>

#include <QStringList>

#include <memory>
#include <utility>

// The edit preset holds settings for all three inputs, but only DVI and HDMI get an input state.
// SDI thus serves as an input with settings and no state.
inline constexpr VideoInputKey dviInput{VideoInputType::Dvi, 0};
inline constexpr VideoInputKey sdiInput{VideoInputType::Sdi, 0};
inline constexpr VideoInputKey hdmiInput{VideoInputType::Hdmi, 0};

// A platform definition whose capability words, platform code and scaler
// note a test chooses; the rest is the W6's.
class TestVideoDefinition : public W6PlatformDefinition
{
public:
    // Public and read on each call, so a test may change it after the definition has been handed
    // to a configuration.
    Platform platform = Platform::W6;
    QString scalerNote;

    // Both words are passed on each time, so a test interested in one must still give a value for
    // the other.
    void setWords(quint64 first, quint64 second)
    {
        setCapabilityFlags(first);
        setCapabilityFlags2(second);
    }
    Platform getPlatform() const override { return platform; }
    QString getDisplayString(DisplayString which) const override
    {
        // Every other display string comes back empty, not with the W6's text.
        return which == DisplayString::ScalerUnavailableInLowLatency ? scalerNote : QString();
    }
};

// A configuration that only carries the definition and the offline flag the
// processing-stage models read.
class VideoTestConfiguration : public PlatformConfiguration
{
public:
    // The definition is shared, so a test can keep its own pointer and change the capabilities
    // later.
    VideoTestConfiguration(std::shared_ptr<PlatformDefinition> definition, bool offline);
    // There are no tile groups, and the system group is a default one, so nothing that depends on
    // the pipeline layout can be tested with this configuration.
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

// The preset editor over the project database: it reads the edit preset as
// the real editor buffers it, records every call, and carries out the input
// source change as the stored edit preset's change.
class DatabasePresetEditor : public PresetEditor
{
public:
    // Entries stand in call order, as the method's name and its value, for example "setBrightness
    // 40". Tests compare the text, so its format must stay as it is.
    QStringList calls;

    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const&) override {}
    void onProjectClosed() override {}
    void setActiveArea(QRect const& rect, Gorvik::Edges edges) override
    {
        // Logs edges and not sizes. QRect counts the last pixel as inside, so QRect(0, 0, 1800,
        // 700) appears as 0,0,1799,699, followed by the edges as a number.
        calls << QStringLiteral("setActiveArea %1,%2,%3,%4 %5")
                     .arg(rect.left())
                     .arg(rect.top())
                     .arg(rect.right())
                     .arg(rect.bottom())
                     .arg(int(edges));
    }
    AspectRatioLock activeAreaAspectRatioLock() const override
    {
        ActiveAreaPreset const* const area = preset() ? preset()->activeAreaPreset() : nullptr;
        // A missing preset and a preset without an active area both read as unlocked.
        return area ? AspectRatioLock(area->aspectRatioLock) : FreeAspectRatio;
    }
    bool isCurrentInputLocked() const override { return false; }
    void resetActiveAreaToInput() override {}
    void resetActiveAreaToCanvas() override {}
    void setGroupMask(bitvector const&) override {}
    void onGroupArrayChange(Archive::ArrayChangeSignal const&) override {}
    void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const&) override {}
    // Announces every kind of change without looking at the signal. The fixture makes no
    // connection to this method, so a test that needs the announcement must forward the preset's
    // changes itself.
    void onEditPresetChange(Archive::ObjectChangeSignal const&) override { notifyChanged(AllChanges); }

    VideoInputKey currentInputKey() const override
    {
        // Without an edit preset the answer is an internal input with index 255, a key that the
        // fixture stores nowhere.
        return preset() ? preset()->currentInputKey() : VideoInputKey{VideoInputType::Internal, 255};
    }
    // The pointer leads into the preset kept in m_held and is good until the next call, which
    // replaces the held preset. getViewport() and getZoomMode() call this too. The result is null
    // without a preset or when the preset lacks the input.
    VideoInputProperties const* getVideoInputProperties(VideoInputKey const& key) const override
    {
        m_held = preset();
        VideoInputPreset const* const input = m_held ? m_held->videoInputPreset(key) : nullptr;
        return input ? &input->properties : nullptr;
    }
    // The key is dropped here and in the three setters that follow, so the log can't show which
    // input was meant.
    void setBrightness(VideoInputKey const&, int value) override { note("setBrightness", value); }
    void setContrast(VideoInputKey const&, int value) override { note("setContrast", value); }
    void setHdmiColourFormat(VideoInputKey const&, HdmiColourFormat value) override
    {
        note("setHdmiColourFormat", int(value));
    }
    void setHdrFormat(VideoInputKey const&, quint8 value) override { note("setHdrFormat", value); }
    void setInputSource(VideoInputKey const& key) override
    {
        // Logs the input type only, so two inputs of one type look the same in the list.
        note("setInputSource", int(key.type));
        // The preset is modified between opening the context and committing it, so watchers of the
        // edit preset hear of the new source as one change. m_db must be set by then.
        m_db->createContext();
        Archive::ObjectPtr<EditPreset>(Archive::getMod(Halcyte::editPresetTag))->setCurrentInputKey(key);
        m_db->commitContext();
    }
    void resetVideoInputToDefaults(VideoInputKey const& key) override { note("resetVideoInputToDefaults", int(key.type)); }

    QRect getViewport() const override
    {
        VideoInputProperties const* const properties = getVideoInputProperties(currentInputKey());
        // Without settings for the current input the viewport is a null rectangle.
        if (!properties)
            return QRect();
        // Built from a width and a height, unlike the log of setViewport(), which lists right and
        // bottom edges.
        return QRect(properties->regionLeft, properties->regionTop, properties->regionWidth, properties->regionHeight);
    }
    void setViewport(QRect const& rect, Gorvik::Edges edges) override
    {
        calls << QStringLiteral("setViewport %1,%2,%3,%4 %5")
                     .arg(rect.left())
                     .arg(rect.top())
                     .arg(rect.right())
                     .arg(rect.bottom())
                     .arg(int(edges));
    }
    ZoomMode getZoomMode() const override
    {
        VideoInputProperties const* const properties = getVideoInputProperties(currentInputKey());
        // Falls back to stretching when the current input has no settings.
        return properties ? ZoomMode(properties->inputMode) : ZoomMode::Stretch;
    }
    void setZoomMode(ZoomMode mode) override { note("setZoomMode", int(mode)); }
    QRect activeArea() const override
    {
        ActiveAreaPreset const* const area = preset() ? preset()->activeAreaPreset() : nullptr;
        return area ? area->activeArea : QRect();
    }
    void setActiveAreaAspectRatioLock(AspectRatioLock lock) override { note("setActiveAreaAspectRatioLock", lock); }
    ScalingInterpolationMode scalingMode() const override
    {
        ActiveAreaPreset const* const area = preset() ? preset()->activeAreaPreset() : nullptr;
        // Without an active area the mode is Lanczos, so callers get a usable value in either
        // case.
        return area ? ScalingInterpolationMode(area->scalingMode) : ScalingInterpolationMode::Lanczos;
    }
    void setScalingMode(ScalingInterpolationMode mode) override { note("setScalingMode", int(mode)); }

    // Lets a test announce chosen flags alone, with no change in the database behind them.
    void changed(ChangeFlags flags) { notifyChanged(flags); }
    // Set by the fixture's SetUp() and not owned; an editor used outside it needs this before
    // setInputSource().
    Archive::Database* m_db = nullptr;

private:
    void note(char const* call, int value) { calls << QStringLiteral("%1 %2").arg(QLatin1String(call)).arg(value); }
    static Archive::ConstObjectPtr<EditPreset> preset()
    {
        // Fetched on each call and not cached, so the getters follow a committed change of the
        // preset without being told.
        return Archive::ConstObjectPtr<EditPreset>(Archive::get(Halcyte::editPresetTag));
    }

    // Keeps the edit preset whose properties were handed out.
    mutable Archive::ConstObjectPtr<EditPreset> m_held;
};

// The stage database with the video side of a project: a canvas of 1280 x
// 720 at 60 Hz, video properties, timing and panel output states, an edit
// preset on the DVI input holding settings for DVI, SDI and HDMI inputs and
// an active area, the usage tracker, a live-control profile, and the states
// of a DVI and an HDMI input in array 8 (ids 3 and 5).
class VideoInputDatabaseTest : public StageDatabaseTest
{
protected:
    // The numbers address arrays in the database; a test watching input states or live-control
    // values passes them to watchArray().
    static constexpr unsigned int inputArray = 8;
    static constexpr unsigned int controlArray = 5;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StageDatabaseTest::SetUp());
        // The database comes from the base fixture, so this can't be done before its SetUp() has
        // succeeded.
        editor.m_db = m_db;
        // All objects go in with a single edit, so no watcher sees a project that is only half
        // filled.
        edit([] {
            auto* canvas = new CanvasProperties;
            canvas->capacity.size = QSize(1280, 720);
            canvas->capacity.frameRate = FrameRate{60.0, false};
            put(Halcyte::canvasPropertiesTag, canvas);
            put(Halcyte::videoPropertiesTag, new VideoProperties);
            put(Halcyte::videoTimingStateTag, new VideoTimingState);
            put(Halcyte::panelOutputStateTag, new PanelOutputState);
            put(Halcyte::liveControlProfileTag, new LiveControlProfile);
            auto* preset = new EditPreset;
            preset->setCurrentInputKey(dviInput);
            // Each input gets its own preset with properties made for its key, which is how
            // getVideoInputProperties() finds them later.
            for (VideoInputKey const& key : {dviInput, sdiInput, hdmiInput}) {
                smart_ptr<VideoInputPreset> input(new VideoInputPreset);
                input->properties = VideoInputProperties(key);
                preset->swapContents(input);
            }
            smart_ptr<ActiveAreaPreset> area(new ActiveAreaPreset);
            // Wider than the canvas, 1800 against 1280, yet lower, 700 against 720, so the area
            // reaches past the canvas in one direction only.
            area->activeArea = QRect(0, 0, 1800, 700);
            preset->swapContents(area);
            smart_ptr<GraviskPreset> gravisk(new GraviskPreset);
            preset->swapContents(gravisk);
            put(Halcyte::editPresetTag, preset);
            auto* tracker = new VideoInputUsageTracker;
            for (auto [id, key] : {std::pair<unsigned int, VideoInputKey>{3, dviInput}, {5, hdmiInput}}) {
                auto* state = new VideoInputState;
                // The key has to be in place before the state is handed to the usage tracker
                // below.
                state->key = key;
                unsigned int objectId = id;
                Archive::addObject(inputArray, objectId, Archive::ObjectPtr<Archive::ObjectBase>(state),
                                   Archive::CurrentDatabase);
                tracker->addVideoInput(*state);
            }
            put(Halcyte::videoInputUsageTag, tracker);
        });
    }

    void TearDown() override
    {
        // The watches are tied to the database, and their handlers may refer to a test's objects,
        // so they go before the base fixture is torn down.
        m_arrayWatches.clear();
        StageDatabaseTest::TearDown();
    }

    // Commits one change of the input state with that object id.
    void changeInput(unsigned int id, std::function<void(VideoInputState&)> const& f)
    {
        // The id must belong to a stored input, 3 or 5 in this project, as the result is used
        // without a check. All fields that f sets go out in one commit.
        edit([&] { f(*Archive::ObjectPtr<VideoInputState>(Archive::getMod(inputArray, id, Archive::CurrentDatabase))); });
    }

    // Adds a live-control value (array 5) under the id.
    void addControl(unsigned int id, Controllable::Target target, Controllable::Property property,
                    VideoInputKey const& key, double value)
    {
        // Each call is a commit of its own, so two values added in a row reach an array watch as
        // separate changes.
        edit([&] {
            auto* control = new LiveControlValue;
            control->target = target;
            control->property = property;
            control->sourceKey = key;
            control->value = value;
            unsigned int objectId = id;
            Archive::addObject(controlArray, objectId, Archive::ObjectPtr<Archive::ObjectBase>(control),
                               Archive::CurrentDatabase);
        });
    }

    void watchArray(unsigned int arrayId, std::function<void(Archive::ArrayChangeSignal const&)> handler)
    {
        // Needs the database to be current already, so call this after SetUp(). One array may be
        // watched several times; each call adds a transponder.
        auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, Archive::CurrentDatabase);
        // The handler is copied into the connection, which lasts as long as the transponder.
        // Whatever it captures by reference must live until TearDown().
        QObject::connect(transponder.get(), &Archive::ArrayTransponder::arrayChanged,
                         [handler](Archive::ArrayChangeSignal const& signal) { handler(signal); });
        m_arrayWatches.push_back(std::move(transponder));
    }

    DatabasePresetEditor editor;

private:
    // Owns the transponders; clearing the list ends all array watches at once.
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_arrayWatches;
};
