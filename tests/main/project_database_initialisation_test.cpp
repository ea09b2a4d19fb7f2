/*
 * Checks how a project session fills a database: which objects it creates, which stored values it
 * keeps, and what it refuses. Each test sets the application's initialisation properties,
 * optionally stores objects first, calls initialise() and then reads the database back. Passing
 * NewProjectData means creating a project, passing none means opening one, and this also decides
 * the wording of the refusal. Refusals are checked from both sides, by the recorded message and by
 * object counts showing that nothing was committed. The last test covers the live control library,
 * which the application fills from the project's profile.
 */
#include "project_database_fixture.h"
#include "well_known_tag_list.h"

#include <main/project/project_session.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/canvas_background.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/new_project_data.h>
#include <halcyte_objects/data_model/remote_app_state.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/failover/failover_network_state.h>
#include <halcyte_objects/failover/failover_properties.h>
#include <halcyte_objects/failover/fallback_frame.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture/fixture_errors.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/gravisk/gravisk_state.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/ivra/ivra_mode_data.h>
#include <halcyte_objects/ivra/ivra_mode_state.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_state.h>
#include <halcyte_objects/output_colorimetry/output_colorimetry_state.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/panel/panel_output_state.h>
#include <halcyte_objects/panel/panel_progress.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/preset/preset_directory.h>
#include <halcyte_objects/project/gui_state.h>
#include <halcyte_objects/project/ip_control_profile.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/quib/quib_configuration.h>
#include <halcyte_objects/spectral_preview/spectral_preview_output.h>
#include <halcyte_objects/spectral_preview/spectral_preview_panel_info_directory.h>
#include <halcyte_objects/spectral_preview/spectral_preview_ui_params.h>
#include <halcyte_objects/stacking/stacking_communication_state.h>
#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>
#include <halcyte_objects/usage/group_usage_tracker.h>
#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/camera_state.h>
#include <halcyte_objects/video/test_pattern_properties.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <halcyte_objects/video/video_pipeline_state.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_snapshot_state.h>
#include <halcyte_objects/video/video_timing_state.h>

#include <appengine/live_controls/live_control_library.h>

#include <gorvik_core/io/binary_out_stream.h>

#include <QBuffer>

#include <map>
#include <tuple>
#include <type_traits>

namespace ProjectDatabaseInitialisationTestCases {

// Single bits that combine freely: failoverBit and loopBit together are 0xA00000. A platform built
// without one of them lacks that ability.
constexpr quint64 failoverBit = 0x800000;
constexpr quint64 loopBit = 0x200000;
constexpr quint64 interpolationBit = 0x40;
constexpr quint64 subFixtureBit = 0x400000;

class DatabaseInitialisationTest : public ProjectFolderDatabase
{
protected:
    void SetUp() override
    {
        // The temporary home exists before the application object is made, so the application
        // never starts on the user's real one.
        m_home = std::make_unique<TemporaryHome>();
        // Made before the base set-up, which would otherwise create a plain QCoreApplication of
        // its own.
        app = std::make_unique<InitialisingApp>();
        ProjectFolderDatabase::SetUp();
        platform = std::make_shared<ChosenPlatform>(failoverBit | loopBit | interpolationBit | subFixtureBit);
        // The second value says whether this process owns the live state. The properties share the
        // platform object, so a test that replaces platform has to set the properties again.
        app->properties = DatabaseInitProperties{false, true, platform};
    }

    void TearDown() override
    {
        // The reverse of SetUp(): the database is closed while the application still exists, and
        // the home goes last.
        ProjectFolderDatabase::TearDown();
        app.reset();
        m_home.reset();
    }

    // Initialises the database and lets posted messages arrive.
    bool initialise(NewProjectData const* settings = nullptr)
    {
        bool const result = app->projectSession().initialiseDatabase(opened, settings);
        // Messages are posted, not delivered at once; without this round of events app->messages
        // would still be empty when a test reads it.
        QCoreApplication::processEvents();
        return result;
    }

    // Every stored (saved) object's class tag and bytes, by array and id.
    static std::map<std::pair<unsigned, unsigned>, QByteArray> storedContent()
    {
        // Keyed by array and object id, so two snapshots compare equal whatever order the
        // iterators deliver.
        std::map<std::pair<unsigned, unsigned>, QByteArray> content;
        for (Archive::ArrayInitialiser const& array : ProjectDatabaseDeclaration::arrays()) {
            // Live state is left out because it is never saved. The option is compared as a mask,
            // so an array that has only some of its bits still counts as stored.
            if (array.id == Archive::NoId
                || (array.options & ProjectDatabaseDeclaration::memoryOnly) == ProjectDatabaseDeclaration::memoryOnly)
                continue;
            Archive::TypedObjectIterator<Archive::ObjectBase> it = Archive::getIterator(array.id, Archive::CurrentDatabase);
            while (it.next()) {
                QByteArray bytes;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                BinaryOutStream out(502);
                out.setBuffer(buffer);
                it->save(out);
                // The class tag goes in front of the bytes, so two objects of different classes
                // that save the same bytes still differ. Tag 12 with the bytes "ab" is kept as
                // "12:ab".
                content[{array.id, it->getObjectId()}] = QByteArray::number(it->getInstanceTag()) + ':' + bytes;
            }
        }
        return content;
    }

    std::shared_ptr<ChosenPlatform> platform;
    std::unique_ptr<InitialisingApp> app;

private:
    std::unique_ptr<TemporaryHome> m_home;
};

// No settings are passed and nothing is stored beforehand, so the values below are defaults,
// either of the object's class or of the chosen platform.
TEST_F(DatabaseInitialisationTest, AnOpenedEmptyProjectGetsEveryWellKnownObjectWithItsDefaults)
{
    ASSERT_TRUE(initialise());
    EXPECT_TRUE(app->messages.isEmpty()) << app->messages.join('\n').toStdString();

    auto const canvas = stored<CanvasProperties>(Halcyte::canvasPropertiesTag);
    ASSERT_TRUE(canvas);
    // These two come from the platform: the canvas takes its nominal capacity and, further down,
    // genlock takes its default source.
    EXPECT_EQ(canvas->capacity, platform->nominal);
    EXPECT_FALSE(canvas->interpolated);
    EXPECT_TRUE(canvas->hdrEnabled);
    auto const video = stored<VideoProperties>(Halcyte::videoPropertiesTag);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->genlockSettings().source, platform->getDefaultGenlockSource());
    auto const ip = stored<IpControlProfile>(Halcyte::ipControlProfileTag);
    ASSERT_TRUE(ip);
    EXPECT_EQ(ip->rawTcpPort, 23);
    EXPECT_EQ(ip->httpPort, 80);
    auto const properties = stored<ProjectProperties>(Halcyte::projectPropertiesTag);
    ASSERT_TRUE(properties);
    // The value for a project opened without settings; one created with settings stores the
    // platform given there.
    EXPECT_EQ(properties->platform, 7);
    EXPECT_EQ(properties->blackoutFadeTime, 2);
    auto const fallback = stored<FallbackFrame>(Halcyte::fallbackFrameTag);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->frame, 0xFFFFFFFFu);
    auto const ivra = stored<IvraModeData>(Halcyte::ivraModePropertiesTag);
    ASSERT_TRUE(ivra);
    EXPECT_EQ(ivra->modes, 0x3C);
    auto const editPreset = stored<EditPreset>(Halcyte::editPresetTag);
    ASSERT_TRUE(editPreset);
    EXPECT_EQ(editPreset->name, QStringLiteral("Edit preset"));
    // The edit preset has to hold its parts from the start, not just exist under its name.
    EXPECT_TRUE(editPreset->colourPreset());
    EXPECT_TRUE(editPreset->positionPreset());
    EXPECT_TRUE(editPreset->graviskPreset());
    EXPECT_TRUE(stored<GuiState>(Halcyte::guiStateTag));
    EXPECT_TRUE(stored<ColourLut3dData>(Halcyte::COLOUR_LUT_DATA_ARRAY_ID, 0));

    ASSERT_EQ(count(Halcyte::LAYER_ARRAY_ID), 1);
    // The layer is found by iterating, as the test does not rely on the id it was given.
    auto layers = Archive::getIterator(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase);
    ASSERT_TRUE(layers.next());
    auto const* layer = dynamic_cast<Layer const*>(layers.current().get());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->name(), QStringLiteral("Layer 1"));
    EXPECT_EQ(layer->zValue(), -100);

    auto const panels = stored<SpectralPreviewPanelInfoDirectory>(Halcyte::spectralPreviewPanelInfoDirectoryTag);
    ASSERT_TRUE(panels);
    // The entry is checked for null before its name is read, so a missing panel ends the test
    // instead of crashing it.
    ASSERT_TRUE(panels->object(0));
    EXPECT_EQ(panels->object(0)->name, QStringLiteral("Simulated"));

    // The live state of a process that owns it, sized for the platform; the
    // initialiser gives every platform input its live state.
    auto const network = stored<PanelNetworkState>(Halcyte::panelNetworkStateTag);
    EXPECT_TRUE(network);
    // Totals over whole arrays, so they change when the initialiser gains or loses a live object.
    // The two video inputs below match the two that ChosenPlatform::getVideoInputs() lists.
    EXPECT_EQ(count(Halcyte::MISC_STATE_ARRAY_ID), 21);
    EXPECT_EQ(count(Halcyte::USAGE_TRACKER_ARRAY_ID), 3);
    EXPECT_EQ(count(Halcyte::VIDEO_INPUT_ARRAY_ID), 2);
}

// The canvas background is stored as image data; the class of older canvas
// settings' background is no longer what the tag holds, and reading it so
// does not compile.
static_assert(std::is_same_v<decltype(Archive::get(Halcyte::canvasBackgroundTag)),
                             Archive::ConstObjectPtr<ArchiveImageData>>);
// is_constructible covers explicit conversions too, so even a spelled-out construction from the
// typed read is ruled out.
static_assert(!std::is_constructible_v<Archive::ConstObjectPtr<CanvasBackground>,
                                       decltype(Archive::get(Halcyte::canvasBackgroundTag))>);

// Each well-known tag names the class stored at it: an opened project holds
// an object of that class at every one, as the typed reads find it.
TEST_F(DatabaseInitialisationTest, EveryWellKnownTagHoldsTheClassItNames)
{
    ASSERT_TRUE(initialise());
    auto const tags = allWellKnownTags();
    // The number stands here and in the last check. A tag added to the list stops the build at
    // this line until both are changed.
    static_assert(std::tuple_size_v<decltype(tags)> == 41);
    int held = 0;
    // The tags have different types, so they are unpacked from the tuple and each is read through
    // its own typed get().
    std::apply(
        [&held](auto const&... tag) {
            auto const check = [&held](auto const& t) {
                bool const holds = bool(Archive::get(t));
                // An expectation and not an assertion, so one run reports all the missing tags by
                // array and object id.
                EXPECT_TRUE(holds) << "array " << t.getArrayId() << ", object " << t.getObjId();
                // Adds one for an object found and nothing otherwise; reaching 41 also proves that
                // the check ran for every tag.
                held += holds;
            };
            (check(tag), ...);
        },
        tags);
    EXPECT_EQ(held, 41);
}

TEST_F(DatabaseInitialisationTest, WithoutLiveStateNothingLiveIsMadeAndTheInitialiserDoesNotRun)
{
    // The profile is stored before the first initialisation, so a run that made live controls
    // regardless would show up as a count above zero.
    edit([] {
        auto* profile = new LiveControlProfile;
        LiveControlProfileTemplate profileTemplate;
        profileTemplate.setName(QStringLiteral("Two"));
        profileTemplate.push_back(LiveControlDef());
        profileTemplate.push_back(LiveControlDef());
        *profile = profileTemplate;
        put(Halcyte::liveControlProfileTag, profile);
    });
    // The second value is now false: the process does not own the live state.
    app->properties = DatabaseInitProperties{false, false, platform};
    ASSERT_TRUE(initialise());
    EXPECT_EQ(count(Halcyte::MISC_STATE_ARRAY_ID), 0);
    EXPECT_EQ(count(Halcyte::USAGE_TRACKER_ARRAY_ID), 0);
    EXPECT_EQ(count(Halcyte::CONTROL_ARRAY_ID), 0);
    EXPECT_EQ(count(Halcyte::VIDEO_INPUT_ARRAY_ID), 0);
    // The saved objects are still created; only the live ones depend on that value.
    EXPECT_TRUE(stored<CanvasProperties>(Halcyte::canvasPropertiesTag));

    // Owning it, one value per control of the profile.
    reopen();
    app->properties = DatabaseInitProperties{false, true, platform};
    ASSERT_TRUE(initialise());
    // One for each of the two LiveControlDef entries pushed into the profile above.
    EXPECT_EQ(count(Halcyte::CONTROL_ARRAY_ID), 2);
}

TEST_F(DatabaseInitialisationTest, ANewProjectTakesItsSettingsWithinWhatThePlatformOffers)
{
    // The first group of fields is what platform and settings offer, the expect fields are what
    // must end up stored. The label also names the case's database folder, so labels have to be
    // distinct and free of slashes.
    struct Case {
        char const* label;
        quint64 flags;
        quint8 failoverState;
        quint32 loops;
        bool lowLatency;
        bool ultraLowLatency;
        bool expectFailover;
        FailoverRole expectRole;
        quint32 expectLoops;
    };
    // State 1 gives the primary role, 2 the backup role, and 0 leaves failover off with the role
    // at primary. The last row asks for backup and for loops value 5 on a platform without either
    // bit, so failover stays off and the loops are stored as 0.
    Case const cases[] = {
        {"primary", failoverBit | loopBit, 1, 5, false, false, true, FailoverRole::Primary, 5},
        {"backup", failoverBit | loopBit, 2, 0, true, false, true, FailoverRole::Backup, 0},
        {"failover off", failoverBit | loopBit, 0, 3, false, true, false, FailoverRole::Primary, 3},
        {"no failover or loops on this platform", 0, 2, 5, false, false, false, FailoverRole::Primary, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        // SetUp() has already opened a database, and so has the case before; it must be gone
        // before the next one is opened.
        release();
        ASSERT_NO_FATAL_FAILURE(open(false, QString::fromLatin1(c.label)));
        platform = std::make_shared<ChosenPlatform>(c.flags);
        // Set again for each case, because the old properties still point to the platform of the
        // case before.
        app->properties = DatabaseInitProperties{false, true, platform};
        NewProjectData settings;
        settings.platform = 3;
        // Chosen to differ from the nominal 3840 by 2160 at 60, so forcesLowLatency() answers true
        // in each case, even where the settings do not ask for ultra low latency.
        settings.capacity = CanvasCapacity(QSize(1920, 1080), FrameRate{50.0, false});
        settings.capacity.ultraLowLatency = c.ultraLowLatency;
        settings.lowLatency = c.lowLatency;
        settings.hdrEnabled = false;
        settings.seamCorrectionEnabled = false;
        settings.moduleCorrectionEnabled = true;
        settings.enabledLoops = c.loops;
        settings.failoverDefaultState = c.failoverState;
        ASSERT_TRUE(initialise(&settings)) << app->messages.join('\n').toStdString();

        EXPECT_EQ(stored<ProjectProperties>(Halcyte::projectPropertiesTag)->platform, 3);
        // The loops value is stored unchanged where the platform has the ability: 5 stays 5 and 3
        // stays 3.
        EXPECT_EQ(stored<ProjectProperties>(Halcyte::projectPropertiesTag)->redundantNetworkLoops, c.expectLoops);
        auto const canvas = stored<CanvasProperties>(Halcyte::canvasPropertiesTag);
        EXPECT_EQ(canvas->capacity.size, QSize(1920, 1080));
        EXPECT_FALSE(canvas->hdrEnabled);
        auto const failover = stored<FailoverProperties>(Halcyte::failoverPropertiesTag);
        EXPECT_EQ(failover->enabled, c.expectFailover);
        EXPECT_EQ(failover->role, c.expectRole);
        auto const video = stored<VideoProperties>(Halcyte::videoPropertiesTag);
        // Ordinary low latency follows the setting exactly, unlike the ultra low latency below.
        EXPECT_EQ(video->lowLatencyEnabled, c.lowLatency);
        // This canvas differs from the platform's nominal one.
        EXPECT_TRUE(video->ultraLowLatencyEnabled);
        // Only a capacity that itself asks for ultra low latency moves the genlock source; being
        // forced by the platform is not tested for that here.
        if (c.ultraLowLatency) {
            EXPECT_EQ(video->genlockSettings().source, (VideoInputKey{VideoInputType::Internal, 2}));
        }
        auto const ivra = stored<IvraModeData>(Halcyte::ivraModePropertiesTag);
        EXPECT_FALSE(ivra->seamCorrection);
        EXPECT_TRUE(ivra->moduleCms);
        auto const editPreset = stored<EditPreset>(Halcyte::editPresetTag);
        ASSERT_TRUE(editPreset->activeAreaPreset());
        // Built from two corner points, which QRect counts as inside: 0 to 1919 is a width of 1920
        // and 0 to 1079 a height of 1080.
        EXPECT_EQ(editPreset->activeAreaPreset()->activeArea, QRect(QPoint(0, 0), QPoint(1919, 1079)));
    }
}

// The refusal comes from a contradiction: the stored canvas is interpolated while the platform has
// no capability bits at all.
TEST_F(DatabaseInitialisationTest, ARefusedProjectCommitsNothingAndSaysWhy)
{
    struct Case {
        char const* label;
        bool creating;
        char const* expected;
    };
    Case const cases[] = {
        {"opening", false, "Project cannot be loaded: This hardware doesn't support pixel interpolation."},
        {"creating", true, "Project cannot be created: This hardware doesn't support pixel interpolation."},
    };
    platform = std::make_shared<ChosenPlatform>(0);
    app->properties = DatabaseInitProperties{false, true, platform};
    edit([] {
        auto* canvas = new CanvasProperties;
        canvas->interpolated = true;
        put(Halcyte::canvasPropertiesTag, canvas);
    });
    // Both cases run on the same database, so the second also shows that the first refusal left
    // nothing behind.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        // Messages add up over calls, and the comparison below expects exactly one.
        app->messages.clear();
        NewProjectData settings;
        // A null pointer makes this an opening and settings make it a creation, which is the only
        // difference between the two expected texts.
        EXPECT_FALSE(initialise(c.creating ? &settings : nullptr));
        EXPECT_EQ(app->messages, QStringList{QString::fromLatin1(c.expected)});
        EXPECT_FALSE(stored<GuiState>(Halcyte::guiStateTag));
        // The one object is the canvas this test stored itself; a second would be something the
        // refused initialisation had kept.
        EXPECT_EQ(count(Halcyte::MISC_ARRAY_ID), 1);
        EXPECT_EQ(count(Halcyte::MISC_STATE_ARRAY_ID), 0);
        EXPECT_EQ(count(Halcyte::LAYER_ARRAY_ID), 0);
    }
}

TEST_F(DatabaseInitialisationTest, ADatabaseErrorCommitsNothingAndShowsTheErrorText)
{
    // An object of another class where the project properties belong, as a
    // damaged file holds it: only an untyped tag takes it.
    edit([] { put(Archive::ObjectTag(Halcyte::projectPropertiesTag), new GuiState); });
    // Nothing is set up to be unsupported here, so the refusal has to come from reading the object
    // of the wrong class.
    EXPECT_FALSE(initialise());
    ASSERT_EQ(app->messages.size(), 1);
    EXPECT_TRUE(app->messages[0].startsWith(QStringLiteral("Project cannot be loaded: ")));
    // The rest of the text comes from the database error and is not compared; it must only not be
    // empty.
    EXPECT_GT(app->messages[0].size(), QStringLiteral("Project cannot be loaded: ").size());
    // Just the misplaced object itself. The canvas properties, which a successful run creates,
    // must be missing as well.
    EXPECT_EQ(count(Halcyte::MISC_ARRAY_ID), 1);
    EXPECT_FALSE(stored<CanvasProperties>(Halcyte::canvasPropertiesTag));
}

TEST_F(DatabaseInitialisationTest, WithoutPropertiesNothingIsTouchedAndThePlatformIsNamedUnsupported)
{
    struct Case {
        char const* label;
        std::optional<DatabaseInitProperties> properties;
    };
    // Two ways of having no platform: no properties at all, and properties without a definition.
    // Both must end in the same message, without the null definition being used.
    Case const cases[] = {
        {"absent", std::nullopt},
        {"no definition", DatabaseInitProperties{true, true, nullptr}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        app->messages.clear();
        app->properties = c.properties;
        EXPECT_FALSE(initialise());
        EXPECT_EQ(app->messages,
                  QStringList{QStringLiteral("Project cannot be loaded: The project's processor platform is not supported.")});
        // Unlike the refusals above, nothing was stored beforehand, so the count has to be zero.
        EXPECT_EQ(count(Halcyte::MISC_ARRAY_ID), 0);
    }
}

TEST_F(DatabaseInitialisationTest, OpeningAProjectTwiceChangesNothingStored)
{
    NewProjectData settings;
    settings.platform = 3;
    ASSERT_TRUE(initialise(&settings));
    // A fixture is added after the first initialisation, so that the reopened project also holds
    // an object the initialiser did not make itself.
    edit([] {
        auto* fixture = new Fixture(0xFFFFFFFF);
        add(Halcyte::FIXTURE_ARRAY_ID, fixture);
    });
    reopen();
    ASSERT_TRUE(initialise());
    // The baseline is taken after one complete save, reopen and initialisation, so anything the
    // first opening adds for the fixture is already in it. The second round must then add or
    // change nothing.
    auto const first = storedContent();
    reopen();
    ASSERT_TRUE(initialise());
    // Compares classes and saved bytes of all stored objects, so a value rewritten on opening is
    // noticed as well as a new object.
    EXPECT_EQ(storedContent(), first);
    EXPECT_TRUE(app->messages.isEmpty()) << app->messages.join('\n').toStdString();
}

TEST_F(DatabaseInitialisationTest, AnOpenedProjectKeepsItsStoredValues)
{
    // Stored before the initialisation with values other than the defaults: the port is 2323 where
    // a new profile has 23, and the frame is 4.
    edit([] {
        auto* ip = new IpControlProfile;
        ip->rawTcpPort = 2323;
        put(Halcyte::ipControlProfileTag, ip);
        auto* fallback = new FallbackFrame;
        fallback->enabled = true;
        fallback->frame = 4;
        put(Halcyte::fallbackFrameTag, fallback);
    });
    ASSERT_TRUE(initialise());
    // An initialiser that replaced the profile instead of keeping it would bring back port 23.
    EXPECT_EQ(stored<IpControlProfile>(Halcyte::ipControlProfileTag)->rawTcpPort, 2323);
    // The fallback frame always opens switched off, and keeps its frame.
    EXPECT_FALSE(stored<FallbackFrame>(Halcyte::fallbackFrameTag)->enabled);
    EXPECT_EQ(stored<FallbackFrame>(Halcyte::fallbackFrameTag)->frame, 4u);
    // Objects that were not stored are still added beside those that were kept.
    EXPECT_TRUE(stored<GuiState>(Halcyte::guiStateTag));
}

// Runs on the opened database without initialising the project, so the profile read is the one
// each case has just stored.
TEST_F(DatabaseInitialisationTest, TheProjectsLiveControlTemplateJoinsTheLibraryOnceByName)
{
    QTemporaryDir folders;
    LiveControlLibrary::initialise(folders.path() + QStringLiteral("/builtin"), folders.path() + QStringLiteral("/user"));
    LiveControlLibrary* const library = LiveControlLibrary::get();
    ASSERT_TRUE(library);
    // Rows are counted from here, so whatever the library already lists does not matter.
    int const rows = library->rowCount();
    struct Case {
        char const* name;
        int addedRows;
    };
    // addedRows is the total since the start, not the step of one case. The second "Stage left"
    // finds its name already in the library, so the total stays at 1.
    Case const cases[] = {{"", 0}, {"Stage left", 1}, {"Stage left", 1}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        edit([&] {
            // There is no profile on the first pass, hence the test for null. Later the old one is
            // removed in a commit of its own before the next is put at the same tag.
            if (auto const old = Archive::getFromContext(Halcyte::liveControlProfileTag))
                Archive::removeObject(Halcyte::MISC_ARRAY_ID, old, Archive::CurrentDatabase);
        });
        edit([&] {
            LiveControlProfileTemplate profileTemplate;
            profileTemplate.setName(QString::fromLatin1(c.name));
            profileTemplate.push_back(LiveControlDef());
            auto* profile = new LiveControlProfile(profileTemplate);
            put(Halcyte::liveControlProfileTag, profile);
        });
        // Called after the edit has been committed, since it works from the project's stored
        // profile.
        app->addLiveControlProfileTemplateToLibrary();
        EXPECT_EQ(library->rowCount(), rows + c.addedRows);
    }
    EXPECT_TRUE(library->nameToIndex(QStringLiteral("Stage left")).isValid());
    // The library is reached through a static get() and is not tied to this test's database, so
    // the added template is cleared out at the end.
    library->removeExternalProfileTemplates();
}

} // namespace ProjectDatabaseInitialisationTestCases
