/*
 * Checks the tag registry against a separately written table of the project's registrations. The
 * tests walk kRows to look up names and tags both ways, create objects through their factories,
 * probe numbers that aren't listed and try to register each tag a second time. The order of the
 * rows matters, because a name shared by several classes resolves to the one registered first. The
 * last two tests show what this means for streams: a binary stream stores the number and finds the
 * exact class, while a text stream stores the name and can lose the difference.
 */
#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/canvas_background.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/colour_processing/clarivane_parameters.h>
#include <halcyte_objects/colour_processing/colour_correction.h>
#include <halcyte_objects/colour_processing/colour_curves.h>
#include <halcyte_objects/colour_processing/colour_gains.h>
#include <halcyte_objects/colour_processing/colour_lut.h>
#include <halcyte_objects/colour_processing/colour_lut_1d_data.h>
#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>
#include <halcyte_objects/colour_processing/colour_parameters.h>
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/colour_processing/colour_replace.h>
#include <halcyte_objects/colour_processing/colour_space.h>
#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/fan_control_setting_entry.h>
#include <halcyte_objects/data_model/name_set.h>
#include <halcyte_objects/data_model/new_project_data.h>
#include <halcyte_objects/data_model/obsolete_masking_preset.h>
#include <halcyte_objects/data_model/operating_mode_entry.h>
#include <halcyte_objects/data_model/remote_app_state.h>
#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/failover/failover_network_state.h>
#include <halcyte_objects/failover/failover_properties.h>
#include <halcyte_objects/failover/fallback_frame.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/fixture/fixture_errors.h>
#include <halcyte_objects/fixture/quib_fixture.h>
#include <halcyte_objects/fixture_pack/fixture_pack_fixture_entry.h>
#include <halcyte_objects/fixture_pack/fixture_pack_id.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture_template/fixture_template_state.h>
#include <halcyte_objects/gravisk/gravisk_gamut.h>
#include <halcyte_objects/gravisk/gravisk_input_properties.h>
#include <halcyte_objects/gravisk/gravisk_output_properties.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/gravisk/gravisk_state.h>
#include <halcyte_objects/gravisk/gravisk_targets.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/ivra/ivra_mode_data.h>
#include <halcyte_objects/ivra/ivra_mode_state.h>
#include <halcyte_objects/ivra/ivra_module.h>
#include <halcyte_objects/ivra/ivra_seam.h>
#include <halcyte_objects/live_control/live_control_def.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_profile_template.h>
#include <halcyte_objects/live_control/live_control_state.h>
#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/output_colorimetry/output_colorimetry.h>
#include <halcyte_objects/output_colorimetry/output_colorimetry_state.h>
#include <halcyte_objects/solvenor/cached_profile.h>
#include <halcyte_objects/spectral_preview/spectral_preview_output.h>
#include <halcyte_objects/spectral_preview/spectral_preview_panel_info_directory.h>
#include <halcyte_objects/spectral_preview/spectral_preview_ui_params.h>
#include <halcyte_objects/stacking/stacking_communication_state.h>
#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>
#include <halcyte_objects/project/gui_state.h>
#include <halcyte_objects/project/ip_control_profile.h>
#include <halcyte_objects/project/legacy_project_properties.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/quib/quib_configuration.h>
#include <halcyte_objects/quib/quib_properties.h>
#include <halcyte_objects/panel/channel_loop_state.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/panel/panel_interface.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/panel/panel_output_state.h>
#include <halcyte_objects/panel/panel_progress.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/preset/preset_directory.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>
#include <halcyte_objects/usage/group_usage_tracker.h>
#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/blinkward_settings.h>
#include <halcyte_objects/video/camera_state.h>
#include <halcyte_objects/video/frame_remapping_settings.h>
#include <halcyte_objects/video/hidden_marker_parameters.h>
#include <halcyte_objects/video/test_pattern_properties.h>
#include <halcyte_objects/video/video_input_preset.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <halcyte_objects/video/video_pipeline_state.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_snapshot_state.h>
#include <halcyte_objects/video/video_timing_state.h>
#include <halcyte_objects/vocabulary/col_cal_entry.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <gorvik_core/io/owned_object_stream.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// Creates an object through a row's factory, which returns a T*, and gives
// back the object's own tag.
using MadeTag = unsigned int (*)(void* object);

// For classes whose factory hands out a pointer to the class itself. A void pointer has to be cast
// back to the type it came from, so the factory decides whether a row uses this helper or
// madeStoredTag; the wrong one could give undefined behaviour. The object is owned at once and
// freed when the helper returns.
template <typename T>
unsigned int madeTag(void* object)
{
    std::unique_ptr<T> const owned(static_cast<T*>(object));
    EXPECT_EQ(owned->getInstanceTag(), T::_getClassTag());
    return owned->getInstanceTag();
}

// Stored classes are made as the object base, so that array files and
// messages create them.
template <typename T>
unsigned int madeStoredTag(void* object)
{
    // The cast goes to ObjectBase first, as that is the type the factory converted from. Only then
    // can dynamic_cast check the real class; it gives null when the row's tag creates something
    // else.
    std::unique_ptr<Archive::ObjectBase> const owned(static_cast<Archive::ObjectBase*>(object));
    EXPECT_NE(dynamic_cast<T*>(owned.get()), nullptr);
    return owned->getInstanceTag();
}

// Rows that are never made from their tag.
constexpr MadeTag abstract = nullptr;

// One expected registration. made is null for a class that can't be created from its tag;
// otherwise it takes ownership of the new object and returns the tag that the object reports. Rows
// may share a name: 112 and 173 are both Panel.
struct Row {
    unsigned int tag;
    char const* name;
    MadeTag made;
};

// The project's registrations, in registration order.
constexpr Row kRows[] = {
    {100, "Fixture", &madeStoredTag<Fixture>},
    {101, "FixtureTemplate", &madeStoredTag<FixtureTemplate>},
    {102, "Group", &madeStoredTag<Group>},
    {103, "Preset", &madeStoredTag<Preset>},
    {221, "EditPreset", &madeStoredTag<EditPreset>},
    {104, "ColourPreset", &madeTag<ColourPreset>},
    {105, "PositionPreset", &madeTag<PositionPreset>},
    {106, "VideoInputPreset", &madeTag<VideoInputPreset>},
    {107, "VideoInputProperties", abstract},
    {108, "CanvasProperties", &madeStoredTag<CanvasProperties>},
    {109, "VideoProperties", &madeStoredTag<VideoProperties>},
    {110, "ArchiveDirectoryPresetPRESET_ARRAY_ID", &madeStoredTag<PresetDirectory>},
    {111, "LiveControlValue", &madeStoredTag<LiveControlValue>},
    {112, "Panel", &madeStoredTag<Panel>},
    {173, "Panel", &madeTag<PanelInterface>},
    {114, "VideoInputState", &madeStoredTag<VideoInputState>},
    {115, "VideoModeState", &madeStoredTag<VideoModeState>},
    {116, "CanvasBackground", &madeStoredTag<CanvasBackground>},
    {117, "LiveControlProfile", &madeStoredTag<LiveControlProfile>},
    {118, "PositionPreset", &madeTag<PositionPreset::Transformation>},
    {119, "Parameter", &madeTag<Parameter>},
    {120, "LiveControlProfileTemplate", &madeTag<LiveControlProfileTemplate>},
    {121, "LiveControlDef", &madeTag<LiveControlDef>},
    {122, "ConfiguredFixtures", &madeStoredTag<ConfiguredFixtures>},
    {123, "ColourSpace", &madeTag<ColourSpace>},
    {124, "ColourParameters", &madeTag<ColourParameters>},
    {125, "PanelProgress", &madeStoredTag<PanelProgress>},
    {126, "PanelNetworkState", &madeStoredTag<PanelNetworkState>},
    {341, "PanelNetworkState", &madeTag<PanelNetworkState::TrunkDetails>},
    {127, "ColourGains", &madeTag<ColourGains>},
    {129, "VideoTimingState", &madeStoredTag<VideoTimingState>},
    {132, "PID", &madeTag<PID>},
    {133, "LiveControlState", &madeStoredTag<LiveControlState>},
    {300, "StackingProperties", &madeStoredTag<StackingProperties>},
    {134, "GuiState", &madeStoredTag<GuiState>},
    {135, "Layer", &madeStoredTag<Layer>},
    {136, "IvraModeData", &madeStoredTag<IvraModeData>},
    {137, "LegacyProjectProperties", &madeStoredTag<LegacyProjectProperties>},
    {138, "ArchiveImageData", &madeStoredTag<ArchiveImageData>},
    {139, "IvraModeState", &madeStoredTag<IvraModeState>},
    {140, "ColourReplace", &madeTag<ColourReplace>},
    {141, "ColourCorrection", &madeTag<ColourCorrection>},
    {142, "FixtureUsageTracker", &madeStoredTag<FixtureUsageTracker>},
    {143, "GroupUsageTracker", &madeStoredTag<GroupUsageTracker>},
    {144, "IvraItems", &madeStoredTag<IvraItems>},
    {145, "IvraAdjacentFixtures", &madeStoredTag<IvraAdjacentFixtures>},
    {146, "IvraSeam", &madeTag<IvraSeam>},
    {147, "IvraModule", &madeTag<IvraModule>},
    {148, "ColCalEntry", &madeTag<ColCalEntry>},
    {149, "FixTemplateKey", &madeTag<FixTemplateKey>},
    {151, "FixturePack", &madeTag<FixturePackId>},
    {170, "ActiveAreaPreset", &madeTag<ActiveAreaPreset>},
    {171, "FixtureUsageTracker", &madeTag<FixtureUsageTracker::FixtureTemplateData>},
    {172, "NewProjectData", &madeTag<NewProjectData>},
    {174, "QuibProperties", &madeTag<QuibProperties>},
    {175, "QuibConfiguration", &madeStoredTag<QuibConfiguration>},
    {176, "VideoSnapshotState", &madeStoredTag<VideoSnapshotState>},
    {177, "RemoteAppState", &madeStoredTag<RemoteAppState>},
    {178, "BaseFixture", &madeStoredTag<BaseFixture>},
    {179, "ConfiguredFixtures", &madeTag<ConfiguredFixtures::FixtureData>},
    {180, "QuibFixture", &madeStoredTag<QuibFixture>},
    {181, "VideoPipelineState", &madeStoredTag<VideoPipelineState>},
    {182, "ChannelLoopState", &madeTag<ChannelLoopState>},
    {183, "FailoverProperties", &madeStoredTag<FailoverProperties>},
    {184, "FailoverNetworkState", &madeStoredTag<FailoverNetworkState>},
    {200, "ObsoleteMaskingPreset", &madeTag<ObsoleteMaskingPreset>},
    {201, "ObsoleteMaskProperties", abstract},
    {204, "ColourCurves", &madeTag<ColourCurves>},
    {205, "CanvasCapacity", &madeTag<CanvasCapacity>},
    {216, "Gravisk", &madeTag<Gravisk::Targets>},
    {217, "Gravisk", &madeTag<Gravisk::InputProperties>},
    {210, "Gravisk", &madeTag<Gravisk::OutputProperties>},
    {211, "GraviskPreset", &madeTag<GraviskPreset>},
    {212, "GraviskState", &madeStoredTag<GraviskState>},
    {213, "GraviskGamut", &madeTag<GraviskGamut>},
    {214, "FixtureTemplateState", &madeStoredTag<FixtureTemplateState>},
    {215, "GroupUsageTracker", &madeTag<GroupUsageTracker::GraviskGroupDatum>},
    {218, "VideoInputUsageTracker", &madeStoredTag<VideoInputUsageTracker>},
    {219, "OutputColorimetry", &madeStoredTag<OutputColorimetry>},
    {220, "OutputColorimetryState", &madeStoredTag<OutputColorimetryState>},
    {222, "PanelOutputState", &madeStoredTag<PanelOutputState>},
    {240, "FrameRemappingSettings", &madeTag<FrameRemappingSettings>},
    {241, "IpControlProfile", &madeStoredTag<IpControlProfile>},
    {260, "BlinkwardSettings", &madeTag<BlinkwardSettings>},
    {261, "ColourLut", &madeTag<ColourLut>},
    {262, "ColourLutData", &madeStoredTag<ColourLutData>},
    {263, "ColourLut1dData", &madeStoredTag<ColourLut1dData>},
    {264, "ColourLut3dData", &madeStoredTag<ColourLut3dData>},
    {265, "CameraState", &madeStoredTag<CameraState>},
    {266, "NameSet", &madeTag<NameSet>},
    {267, "OperatingModeEntry", &madeTag<OperatingModeEntry>},
    {268, "Solvenor", &madeStoredTag<Solvenor::CachedProfile>},
    {280, "HiddenMarkerParameters", &madeTag<HiddenMarkerParameters>},
    {281, "HiddenMarkerParameters", &madeTag<HiddenMarkerParameters::CommonControls>},
    {320, "HiddenMarkerParameters", &madeTag<HiddenMarkerParameters::CustomColourControls>},
    {283, "FanControlSettingEntry", &madeTag<FanControlSettingEntry>},
    {301, "StackingMemberState", &madeStoredTag<StackingMemberState>},
    {302, "StackingCommunicationState", &madeStoredTag<StackingCommunicationState>},
    {303, "FixtureErrors", &madeStoredTag<FixtureErrors>},
    {321, "ProjectProperties", &madeStoredTag<ProjectProperties>},
    {322, "TestPatternProperties", &madeStoredTag<TestPatternProperties>},
    {323, "FrameImageMetadata", &madeStoredTag<FrameImageMetadata>},
    {324, "FallbackFrame", &madeStoredTag<FallbackFrame>},
    {326, "FrameImageData", &madeStoredTag<FrameImageData>},
    {327, "ArchiveDirectoryFrameImageMetadataFRAME_STORE_METADATA_ARRAY_ID", &madeStoredTag<FrameStoreDirectory>},
    {340, "ClarivaneParameters", &madeTag<ClarivaneParameters>},
    {344, "SpectralPreviewPanelInfo", &madeStoredTag<SpectralPreviewPanelInfo>},
    {342, "SpectralPreviewUiParams", &madeStoredTag<SpectralPreviewUiParams>},
    {343, "SpectralPreviewOutput", &madeStoredTag<SpectralPreviewOutput>},
    {345, "ArchiveDirectorySpectralPreviewPanelInfoSPECTRAL_PREVIEW_PARAMS_ARRAY_ID",
     &madeStoredTag<SpectralPreviewPanelInfoDirectory>},
    {2000, "FixturePack", &madeTag<FixturePackFixtureEntry>},
};

// Goes from tag to name, from name to tag and from tag to object, and ends with the tag that the
// object itself reports. The last step finds a class whose own tag differs from the one it is
// registered under.
TEST(ProjectTypeRegistry, EveryRowResolvesAsRegistered)
{
    // Fixes the number of rows, so that one dropped from kRows is noticed.
    EXPECT_EQ(std::size(kRows), 111u);
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        Row const& row = kRows[i];
        SCOPED_TRACE(row.tag);
        QString const name = QString::fromLatin1(row.name);
        EXPECT_EQ(TagRegistry::getString(row.tag), name);

        // A name resolves to the first row registered under it.
        unsigned int firstTag = row.tag;
        // Looks only at earlier rows; when none has the name, the row's own tag stands. For 217,
        // Gravisk, the search stops at 216, so getNum must give 216. For 210 the answer is 216
        // too, although 210 is the lower number: order decides, not size.
        for (std::size_t j = 0; j < i; ++j) {
            if (name == QLatin1String(kRows[j].name)) {
                firstTag = kRows[j].tag;
                break;
            }
        }
        EXPECT_EQ(TagRegistry::getNum(name), firstTag);

        // made receives the raw pointer from makeObject and frees it. Rows without a factory have
        // to throw a message that ends in their tag, such as id 107. The braces can be left out
        // because the gtest macros are written to work inside if and else.
        if (row.made)
            EXPECT_EQ(row.made(TagRegistry::makeObject(row.tag)), row.tag);
        else
            EXPECT_EQ(errorOf([&] { TagRegistry::makeObject(row.tag); }),
                      "Trying to make an abstract object, id " + std::to_string(row.tag));
    }
}

// The expected tags are written out and not worked out from kRows. If registrations and rows were
// reordered together, the row test would still pass, but a name read from a text stream would then
// mean another class; this list would fail.
TEST(ProjectTypeRegistry, SharedNamesResolveToTheFirstRow)
{
    struct Case {
        char const* name;
        unsigned int tag;
    };
    // These are the names that kRows holds more than once: Gravisk and HiddenMarkerParameters
    // three times each, the others twice.
    Case const cases[] = {
        {"Panel", 112},
        {"PositionPreset", 105},
        {"PanelNetworkState", 126},
        {"FixtureUsageTracker", 142},
        {"GroupUsageTracker", 143},
        {"ConfiguredFixtures", 122},
        {"Gravisk", 216},
        {"HiddenMarkerParameters", 280},
        {"FixturePack", 151},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TagRegistry::getNum(QLatin1String(c.name)), c.tag);
    }
}

// Finds registrations that kRows doesn't list. Each number from 100 to 345, both ends included,
// must be known to the registry exactly when a row has it. A new class with a tag in this range
// therefore needs a row, placed to match its registration order.
TEST(ProjectTypeRegistry, NumbersOutsideTheTableStayUnregistered)
{
    std::set<unsigned int> listed;
    for (Row const& row : kRows)
        listed.insert(row.tag);
    for (unsigned int tag = 100; tag <= 345; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(TagRegistry::isRegistered(tag), listed.count(tag) == 1);
    }
    // This row lies above the loop's range, so it gets its own check.
    EXPECT_TRUE(TagRegistry::isRegistered(2000));
    // Both numbers are gaps between listed tags. An unknown tag gives a different message from an
    // abstract class, whose tag is registered but can't be made, so the two kinds of failure can
    // be told apart from the text.
    EXPECT_EQ(errorOf([] { TagRegistry::makeObject(113u); }), "Bad registry lookup, id 113");
    EXPECT_EQ(errorOf([] { TagRegistry::makeObject(282u); }), "Bad registry lookup, id 282");
}

// Tries to take over each tag in turn. The registry must refuse with a logic_error and keep the
// first entry. It is reached through static calls and shared by the tests in this program, so an
// overwritten row would also upset the others.
TEST(ProjectTypeRegistry, SecondRegistrationOfAnyRowIsRefused)
{
    for (Row const& row : kRows) {
        SCOPED_TRACE(row.tag);
        RegData again;
        // Only the tag repeats an existing entry. Intruder is a new name, so the refusal has to
        // come from the number; for 112 the text ends in code 112.
        again.tag = row.tag;
        again.name = QStringLiteral("Intruder");
        try {
            TagRegistry::registerClass(again);
            // Reached only when registerClass returns; without this line a missing exception would
            // go unnoticed. An exception of another type isn't caught here and fails the test as
            // well.
            ADD_FAILURE() << "no exception";
        } catch (std::logic_error const& e) {
            EXPECT_EQ(std::string(e.what()), "Duplicate registration for code " + std::to_string(row.tag));
        }
        // Needed besides the message, since a registry that stored the row first and then threw
        // would still give the right text.
        EXPECT_EQ(TagRegistry::getString(row.tag), QLatin1String(row.name));
    }
    // The lookup by name must be untouched too. One check after the loop serves all rows, as it
    // would find the name whichever attempt had left it behind.
    EXPECT_EQ(errorOf([] { TagRegistry::getNum(QStringLiteral("Intruder")); }), "Bad registry lookup, string Intruder");
}

// A reader that meets a class tag creates the object through the registry.
TEST(ProjectTypeRegistry, BinaryStreamRecreatesAClassFromItsTag)
{
    // The arguments aren't in stream order: 032c comes first here, but between 12 and 34 in the
    // bytes. Three different values make each place visible.
    FixTemplateKey const key(0x032C, 0x12, 0x34);
    QByteArray const bytes = bytesWritten(502, [&](OutStream& out) { writeOwnedObject(out, &key); });
    // 0095 is 149, the tag of FixTemplateKey, put in front by writeOwnedObject; the other four
    // bytes are the key itself.
    EXPECT_EQ(bytes, QByteArray::fromHex("0095 12 032c 34"));
    std::unique_ptr<FixTemplateKey> read;
    // The reader starts without an object: the tag leads to the class, and the new object takes
    // the four bytes after it. The result 0 means that no bytes are left over.
    EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { read = readOwnedObject<FixTemplateKey>(in); }), 0);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, key);
}

// A text stream names elements by registered name: a nested class is written
// under its outer class's name and read back by its own tag, while a look-up
// of that name gives the outer class.
TEST(ProjectTypeRegistry, TextStreamWritesNestedClassUnderItsOuterName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("interface.hft"));
    {
        // The writer lives in its own block and is closed there, so the text is complete on disk
        // before it is opened below.
        TextOutStream out(1);
        out.open(path, nullptr);
        // 173 is PanelInterface, registered as Panel, and the element takes its name from the
        // registry.
        out.writeStartTag(173, false);
        out << quint32(7);
        out.writeEndTag(173);
        out.close();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw text is looked at before parsing, so that the names in the file are checked apart
    // from how the reader understands them.
    QByteArray const text = file.readAll();
    EXPECT_TRUE(text.contains("<Panel>") && text.contains("</Panel>")) << text.constData();

    TextInStream in(0);
    in.open(path, 1, nullptr);
    // Going back from name to tag, Panel gives 112, as getNum does. Code that chose a class by
    // peekTag would take this for the outer one, so the caller has to know from the place in the
    // stream that 173 belongs here.
    EXPECT_EQ(in.peekTag(), 112u);
    // Accepted although peekTag gave 112, because 173 goes by the name Panel too.
    in.readStartTag(173);
    quint32 value = 0;
    in >> value;
    in.readEndTag(173);
    EXPECT_EQ(value, 7u);
}

} // namespace
