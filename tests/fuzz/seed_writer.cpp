// Writes the seed inputs of the fuzz targets with the program's own writers:
//   fuzz_seed_writer tests/data/fuzz
// fills <folder>/<target>/seed for each target.

#include "crafted_save_journal.h"
#include "crafted_tar.h"
#include "fixed_uptime.h"
#include "processor_packet_samples.h"
#include "reading_answers_steps.h"
#include "scratch_project.h"
#include "shared_list_edit_samples.h"

#include <halcyte_session_data/session_fixture_library_data.h>
#include <halcyte_session_data/session_notification_event_data.h>
#include <halcyte_session_data/session_notifications_settings.h>

#include <fixture_library/fixture_pack_order_streamer.h>
#include <fixture_library/fixture_pack_preference_streamer.h>
#include <fixture_library/models/pack_header_payload.h>

#include <processor_comms/camera/arri_cap_packet_builder.h>
#include <processor_comms/comm_message_conduit.h>
#include <processor_comms/comm_message_packet.h>
#include <processor_comms/processor_comms_packet.h>
#include <processor_comms/slp/slp_messages.h>
#include <processor_comms/slp/slp_service_attributes.h>

#include <comm/comm_synchro.h>
#include <comm/message_conduit.h>
#include <comm/message_out.h>

#include <archive/archive_array.h>
#include <archive/archive_database.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/directory_base.h>
#include <archive/file_object.h>
#include <archive/folder_save.h>
#include <archive/notifier.h>
#include <archive/object_base.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>
#include <archive/pointer_base.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/clipboard/clipboard_fixture.h>
#include <halcyte_objects/clipboard/clipboard_group.h>
#include <halcyte_objects/clipboard/clipboard_link.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/colour_processing/colour_lut_1d_data.h>
#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture/fixture_errors.h>
#include <halcyte_objects/fixture/quib_fixture.h>
#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <processor_comms/direct_connect/direct_connect_files.h>
#include <halcyte_objects/fixture_pack/fixture_pack_streamer.h>
#include <halcyte_objects/fixture_pack/manufacturers_xml_streamer.h>
#include <halcyte_objects/fixture_pack/revision_log_streamer.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/failover/failover_network_state.h>
#include <halcyte_objects/failover/failover_properties.h>
#include <halcyte_objects/failover/fallback_frame.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/spectral_preview/spectral_preview_output.h>
#include <halcyte_objects/spectral_preview/spectral_preview_panel_info_directory.h>
#include <halcyte_objects/spectral_preview/spectral_preview_ui_params.h>
#include <halcyte_objects/video/test_pattern_properties.h>
#include <halcyte_objects/data_model/operating_mode_entry.h>
#include <halcyte_objects/data_model/remote_app_state.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture_template/fixture_template_streamer.h>
#include <halcyte_objects/gravisk/gravisk_state.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/ivra/ivra_mode_data.h>
#include <halcyte_objects/ivra/ivra_mode_state.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_state.h>
#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/panel_protocol/block_transfer_packet.h>
#include <halcyte_objects/panel_protocol/connect_packet.h>
#include <halcyte_objects/panel_protocol/parameter_message_packet.h>
#include <halcyte_objects/solvenor/profile_bundle.h>
#include <halcyte_objects/stacking/stacking_communication_state.h>
#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/project/gui_state.h>
#include <halcyte_objects/project/ip_control_profile.h>
#include <halcyte_objects/project/legacy_project_properties.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/quib/quib_configuration.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/panel/panel_output_state.h>
#include <halcyte_objects/panel/panel_progress.h>
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset_directory.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>
#include <halcyte_objects/video/camera_state.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <halcyte_objects/video/video_snapshot_state.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/video/video_timing_state.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>
#include <halcyte_objects/usage/group_usage_tracker.h>
#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/vocabulary/file_type.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/io/binary_out_stream.h>
#include <gorvik_core/io/extraction_recovery.h>
#include <gorvik_core/io/file_archive.h>
#include <gorvik_core/io/owned_object_stream.h>
#include <gorvik_core/io/text_out_stream.h>
#include <gorvik_core/reading/reading_message.h>
#include <gorvik_core/software_version.h>
#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/bounded_image_reading.h>

#include <QBuffer>
#include <QColor>
#include <QColorSpace>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QMap>
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>
#include <QTime>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <QVector>
#include <QtEndian>

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Set once by main from its argument before the first writer runs. writeSeed puts it in front of
// every path, so no writer may be called earlier.
QString g_root;

// Puts one input at root/target/seed/name and makes missing folders on the way. Opening for
// writing truncates, so a second seed of the same target and name replaces the first: names must
// be unique within a target. A failure is printed and the run goes on with the next seed.
void writeSeed(char const* target, QString const& name, QByteArray const& bytes)
{
    QDir const dir(g_root + QLatin1Char('/') + QLatin1String(target) + QStringLiteral("/seed"));
    dir.mkpath(QStringLiteral("."));
    QFile file(dir.filePath(name));
    // A write that takes fewer bytes than given is reported like a file that does not open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
}

// Reads back what a stream or the archive code wrote to disk. The writer must have finished with
// the file first, which is why the callers end the stream's scope before calling this. A file that
// does not open gives an empty array.
QByteArray fileBytes(QString const& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// One variant that holds variants within variants: the outer list holds a map, the map a list, and
// that list a string list, so a reader has to recurse several levels. It serves as a value in
// writeValues and again in the short variant seed of writeStreamSeeds.
QVariant variantOfEveryKind()
{
    // The inner list mixes a string, a double, a variant without a value and a string list. The
    // two date-times name the same wall-clock time, one in a named zone and one in UTC, so they
    // differ by their zone alone.
    QVariantMap map{{QStringLiteral("int"), 7},
                    {QStringLiteral("list"), QVariantList{QStringLiteral("s"), 2.5, QVariant(), QVariant(QStringList{QStringLiteral("x")})}},
                    {QStringLiteral("bytes"), QVariant::fromValue(QByteArrayList{"a", "b"})},
                    {QStringLiteral("when"), QDateTime(QDate(2021, 6, 1), QTime(12, 30), QTimeZone("Europe/Berlin"))},
                    {QStringLiteral("utc"), QDateTime(QDate(2021, 6, 1), QTime(12, 30), QTimeZone::utc())}};
    // A version 5 id is computed from its namespace and name, so it is the same on every run,
    // where a random id would change the seed. The long, char and float go through QVariant with
    // their exact C++ types, since a plain literal would arrive as an int or a double.
    QVariantHash hash{{QStringLiteral("rect"), QRect(1, 2, 3, 4)}, {QStringLiteral("url"), QUrl(QStringLiteral("http://a/b"))},
                      {QStringLiteral("uuid"), QUuid::createUuidV5(QUuid(), QStringLiteral("x"))},
                      {QStringLiteral("long"), QVariant::fromValue(long(-3))}, {QStringLiteral("char"), QVariant::fromValue(char('c'))},
                      {QStringLiteral("float"), QVariant(1.5f)}};
    return QVariantList{map, hash, QVariant(true), QVariant(qulonglong(9)), QVariant(QChar(u'z'))};
}

// One object of each stored class of the program, with data in it.
std::vector<Archive::ObjectBase const*> storedClassSamples()
{
    // The samples are function-local statics, each filled by a lambda that runs on the first call.
    // Later calls return pointers to the same objects, which live until the program ends, so
    // callers must neither delete nor hand over what they get; writeArchiveFileSeeds clones them
    // for that reason.
    static Fixture fixture = [] {
        Fixture f(7);
        f.setPosition(QPointF(1.5, -2.5));
        f.setRotation(90);
        f.setLayerId(2);
        f.setGroupId(3);
        f.setLocked(true);
        return f;
    }();
    // One error carries text and the other a number, so two kinds of variant are written as the
    // detail.
    static FixtureErrors errors = [] {
        FixtureErrors e;
        e.addError({4, FixtureErrorType::Unknown}, QVariant(QStringLiteral("detail")));
        e.addError({5, FixtureErrorType::Unknown}, QVariant(12));
        return e;
    }();
    static ColourLut1dData lut1d = [] {
        ColourLut1dData lut;
        lut.entries = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.25f, 1.0f}};
        return lut;
    }();
    // This class is sampled as its constructor leaves it, as are the other samples below that are
    // declared without a lambda or arguments. Their records hold default values.
    static ColourLut3dData const lut3d;
    static GraviskState const gravisk;
    // The same FixtureData is filled once and then altered: the root node differs in class and
    // panel id but still has interface (3, 1) and 120 as its frame rate from the first entry.
    static ConfiguredFixtures configured = [] {
        ConfiguredFixtures c;
        ConfiguredFixtures::FixtureData data;
        data.fixtureClass = FixtureClass::Fixture;
        data.panelId = 17;
        data.interface = PanelInterface(3, 1);
        data.maxFrameRate = 120;
        c.addFixture(5, data);
        data.fixtureClass = FixtureClass::RootNode;
        data.panelId = 20;
        c.addOnlineRootNode(12, data);
        // Comes after both additions, so that the rates are gathered from a complete set of
        // entries.
        c.cacheFrameRates();
        return c;
    }();
    static IvraItems const items = [] {
        FixtureTemplate fixtureTemplate;
        fixtureTemplate.setLdmGeometry(2, 1);
        fixtureTemplate.setObjectId(4);
        return IvraItems(7, fixtureTemplate);
    }();
    static IvraModeData const modeData;
    static IvraModeState modeState = [] {
        IvraModeState state;
        state.active = true;
        return state;
    }();
    // The counters differ (4 done against 10) and the id list has a negative number, so neither a
    // swapped pair of fields nor a lost sign would go unseen when the record is compared.
    static IvraAdjacentFixtures adjacent = [] {
        IvraAdjacentFixtures a;
        a.adjacent[3] = {{4, 8, 1}};
        a.idListA = {1, -2};
        a.idListMap[9] = {3};
        a.progressCountA = 10;
        a.progressDone = 4;
        a.requested = true;
        return a;
    }();
    // The node address is a full 64-bit number and needs its ull suffix. The fixture usage sample
    // below hands the same address to swapNodeAddressForFixture.
    static Panel const panel = [] {
        Panel p(0x0011223344550001ull, FixTemplateKey(0x032C, 0x12, 0x34));
        p.setInterface(Panel::Interface(1, 2));
        p.setSegmentIds(3, 4);
        p.setPortStates(0x81, 0x01);
        p.setPendingRawParameterData(PID(2, 0), QByteArray::fromHex("030600000102"));
        p.setError(0, PID(2081, 0), QByteArray("e"));
        return p;
    }();
    static PanelNetworkState const network = [] {
        PanelNetworkState state(2);
        state.setHasLink(PanelInterface(1, 0), true);
        ChannelLoopState loops;
        loops.insert(PanelInterface(0, 0), PanelInterface(1, 0));
        state.setChannelLoopState(loops);
        return state;
    }();
    static PanelProgress const progress = [] {
        PanelProgress p;
        // 0xFFFF, the largest 16-bit value, stands beside two small ones.
        p.setBlockProgress({1, 2, 0xFFFF});
        return p;
    }();
    static PanelOutputState const output;
    static CameraState const camera = [] {
        CameraState c;
        c.state = CameraState::Connected;
        c.shutterAngle = 180.0;
        c.frameRate = 24.0;
        return c;
    }();
    static VideoModeState const videoMode = [] {
        VideoModeState v;
        v.setTestPatternEnabled(true);
        return v;
    }();
    static VideoSnapshotState const snapshot;
    static VideoTimingState const timing;
    // The grid colour has an alpha of 0x44 rather than full opacity, and the background position
    // has a fraction and a negative part. A writer that dropped alpha, sign or fraction would
    // change this record.
    static CanvasProperties const canvas = [] {
        CanvasProperties c;
        c.capacity = CanvasCapacity(QSize(3840, 2160), FrameRate{120.0, true});
        c.capacity.ultraLowLatency = true;
        c.pixelPitch = 2.5;
        c.gridColour = QColor(0x11, 0x22, 0x33, 0x44);
        c.backgroundPosition = QPointF(1.5, -2.0);
        c.groupNamesVisible = true;
        return c;
    }();
    static ArchiveImageData const background = [] {
        ArchiveImageData b;
        b.imageData = QByteArray::fromHex("89504e470d0a1a0a");
        return b;
    }();
    // The two fixture ids lie far apart, 3 and 2199, so a set stored by position has a long gap
    // between its members.
    static Group const group = [] {
        Group g;
        g.setName(QStringLiteral("Wall"));
        g.setColour(QColor(10, 20, 30, 128));
        g.addFixture(3);
        g.addFixture(2199);
        return g;
    }();
    static Layer const layer = [] {
        Layer l;
        l.setName(QStringLiteral("Top"));
        l.setZValue(100);
        l.addFixture(3);
        return l;
    }();
    // The template gets its class, key and object id before it is added. Setting them afterwards
    // would alter the local template rather than what the tracker was given.
    static FixtureUsageTracker const fixtureUsage = [] {
        FixtureUsageTracker t;
        FixtureTemplate rootNode;
        rootNode.setFixtureClass(FixtureClass::RootNode);
        rootNode.setKey(FixTemplateKey(0x032C, 0x12, 0x34));
        rootNode.setObjectId(2);
        t.addFixtureTemplate(rootNode);
        t.swapNodeAddressForFixture(9, 0, 0x0011223344550001ull);
        return t;
    }();
    static GroupUsageTracker const groupUsage = [] {
        GroupUsageTracker t;
        // The inner call runs first: it takes a gravisk group id for group 4, and the result is
        // what gets counted. The position preset below refers to group 4 as well, so one group is
        // used in two ways.
        t.incrementGraviskGroupUsage(t.takeGraviskGroupId(4));
        PositionPreset positions;
        positions.addGroup(4, QPointF(1, 2), QPointF(), 90);
        t.addPositionPreset(3, positions);
        return t;
    }();
    // The input state has its object id and key set before the tracker is told of it, for the same
    // reason as the template in the fixture usage sample.
    static VideoInputUsageTracker const videoInputUsage = [] {
        VideoInputUsageTracker t;
        VideoInputState state;
        state.setObjectId(1);
        state.key = VideoInputKey{VideoInputType::Hdmi, 0};
        t.addVideoInput(state);
        return t;
    }();
    static StackingProperties const stacking = [] {
        StackingProperties p;
        p.stackingMode = StackingMode::Member;
        p.stackId = 4;
        p.stackingName = QStringLiteral("stack");
        p.setStackingEnabled(StackGroup::Freeze, true);
        p.setStackingEnabled(StackGroup::Camera, true);
        return p;
    }();
    static StackingMemberState const stackMember = [] {
        StackingMemberState m;
        m.leaderPresent = true;
        m.leaderName = QStringLiteral("leader");
        m.leaderIdentifier = QStringLiteral("id");
        m.setStackingActive(StackGroup::Curves, true);
        return m;
    }();
    static StackingCommunicationState const stackCommunication = [] {
        StackingCommunicationState c;
        // Two flags combined, so the stored number matches no single error.
        c.errors = StackingError::ProtocolMismatch | StackingError::MultipleLeaders;
        c.members[QStringLiteral("m1")] = QStringLiteral("member");
        return c;
    }();
    static RemoteAppState const remote = [] {
        RemoteAppState r;
        r.pipelinePageShown = true;
        r.setHistogramVisible({VideoInputType::Hdmi, 1}, true);
        r.applicationActive = true;
        return r;
    }();
    // A preset with a part of each of the five kinds swapContents takes. The video, area and
    // position parts hold data, while the colour and gravisk parts are as constructed. It must
    // stay above editPreset, which is made from it.
    static Preset const preset = [] {
        Preset p;
        p.name = QStringLiteral("Preset");
        p.fadeTime = 1500;
        p.transition = FadeThroughBlack;
        Preset::Kinds kinds;
        smart_ptr<VideoInputPreset> video(new VideoInputPreset);
        video->properties = VideoInputProperties(VideoInputKey{VideoInputType::Hdmi, 0});
        smart_ptr<ActiveAreaPreset> area(new ActiveAreaPreset);
        area->activeArea = QRect(0, 0, 1920, 1080);
        smart_ptr<ColourPreset> colour(new ColourPreset);
        smart_ptr<PositionPreset> position(new PositionPreset);
        position->addGroup(3, QPointF(1, 2), QPointF(3, 4), 90);
        smart_ptr<GraviskPreset> graviskPart(new GraviskPreset);
        // swapContents takes the parts as named variables, so they are built first and handed over
        // together. After this call the preset is to be read through itself and no longer through
        // these locals.
        p.swapContents(kinds, video, area, colour, position, graviskPart);
        // Names the same input, Hdmi 0, as the video part above; change the two together.
        p.setCurrentInputKey(VideoInputKey{VideoInputType::Hdmi, 0});
        return p;
    }();
    static EditPreset const editPreset = [] {
        EditPreset e(preset);
        e.activePresetId = 4;
        return e;
    }();
    // Filled through its maps: numbering through insert() needs a database.
    struct FilledPresetDirectory : PresetDirectory {
        // The two maps are inverses of each other: number 1.0 leads to id 3 and id 3 back to 1.0,
        // and likewise 2.5 and 4. Nothing here derives one from the other, so an entry added to
        // one has to be added to the other by hand.
        FilledPresetDirectory()
        {
            m_numberToId = {{1.0, 3}, {2.5, 4}};
            m_idToNumber = {{3, 1.0}, {4, 2.5}};
        }
    };
    static FilledPresetDirectory const presetDirectory;
    // The definitions go into a template first, and the profile is made from the finished
    // template. The protocol, address and assignments belong to the profile and can be set only
    // once it exists.
    static LiveControlProfile const liveControlProfile = [] {
        LiveControlProfileTemplate t;
        t.setName(QStringLiteral("profile"));
        LiveControlDef gain;
        gain.property = 17;
        gain.size = 16;
        gain.target = 2;
        gain.instance = 0;
        t.push_back(gain);
        // The size is left at its default here, where the first definition sets 16. The instances
        // 0 and 1 of the two definitions are the same numbers that assignGroup and assignSourceKey
        // are given below.
        LiveControlDef contrast;
        contrast.property = 1;
        contrast.target = 1;
        contrast.instance = 1;
        t.push_back(contrast);
        LiveControlProfile p(t);
        p.setProtocol(LiveControlProfile::Sacn);
        p.startAddress = 10;
        p.enabled = true;
        p.assignGroup({0}, 3);
        p.assignSourceKey({1}, VideoInputKey{VideoInputType::Hdmi, 0});
        return p;
    }();
    static LiveControlValue const liveControlValue = [] {
        LiveControlValue v;
        // Reads the profile sample above, so that static has to be initialised first. The value is
        // set afterwards, because an initialisation that follows could replace it.
        v.initFromProfile(liveControlProfile, 0);
        v.value = 0.5;
        return v;
    }();
    static LiveControlState const liveControlState = [] {
        LiveControlState s;
        s.inputIndicator = true;
        return s;
    }();
    static FailoverProperties failover = [] {
        FailoverProperties f;
        f.enabled = true;
        f.role = FailoverRole::Backup;
        f.setMode(FailoverMode::PreferPrimary, true);
        f.partnerFailTimeout = 10;
        return f;
    }();
    // The other side of the failover sample: that one is the backup, so its partner here is the
    // primary.
    static FailoverNetworkState failoverState = [] {
        FailoverNetworkState f;
        f.localActive = true;
        f.setPartnerRole(FailoverRole::Primary);
        f.setPartnerSerial(QStringLiteral("SN1"));
        f.setPartnerName(QStringLiteral("partner"));
        f.setPartnerLostFor(std::chrono::seconds(3));
        return f;
    }();
    static FallbackFrame fallback = [] {
        FallbackFrame f;
        f.enabled = true;
        f.frame = 2;
        return f;
    }();
    // One unit with a name and one with default properties, so both a filled and a plain entry are
    // stored.
    static QuibConfiguration quibs = [] {
        QuibConfiguration q;
        QuibProperties p;
        p.name = QStringLiteral("unit");
        q.setQuibProperties({1, 2}, p);
        q.setQuibProperties({0, 0}, QuibProperties());
        return q;
    }();
    static QuibFixture const quibFixture(3);
    static ProjectProperties projectProperties = [] {
        ProjectProperties p;
        p.platform = 1;
        p.freezeButtonFrame = 4;
        p.setRedundantNetworkLoopEnabled(2, true);
        return p;
    }();
    static GuiState guiState = [] {
        GuiState g;
        g.zoomLevel = 150;
        g.viewCentre = QPointF(10.5, -3.0);
        return g;
    }();
    static IpControlProfile const ipControl;
    static LegacyProjectProperties const legacyProperties;
    static FrameImageMetadata frameMetadata = [] {
        FrameImageMetadata f;
        f.origin = 3u;
        f.format = "png";
        f.size = QSize(4, 2);
        f.hdrFormat = HdrFormat::Pq;
        return f;
    }();
    static FrameImageData frameData = [] {
        FrameImageData f;
        // The length of the uncompressed text "image", five characters. It is entered by hand, so
        // a different text on the next line needs a new number here.
        f.uncompressedSize = 5;
        f.compressedData = FrameImageData::compressImageData("image");
        return f;
    }();
    static FrameStoreDirectory const frameStoreDirectory;
    static TestPatternProperties testPatterns = [] {
        TestPatternProperties t;
        t.customColour = ColourData(1, 2, 3);
        t.gradientOrientation = Qt::Vertical;
        return t;
    }();
    static SpectralPreviewPanelInfo const panelInfo = SpectralPreviewPanelInfo::simulated();
    static SpectralPreviewPanelInfoDirectory const panelInfoDirectory;
    static SpectralPreviewUiParams const previewParams;
    static SpectralPreviewOutput previewOutput = [] {
        SpectralPreviewOutput o;
        o.output[LedEmitterColour::Red] = 0.5;
        o.groupOutputs[4][LedEmitterColour::F] = 1.0;
        return o;
    }();
    // A static above is written to the seeds only if its address is listed here. The fixture has
    // to stay first: writeArchiveFileSeeds takes front() for its single-object file. The other
    // positions set just the order of the records in the stream and array files.
    return {&fixture, &errors, &lut1d, &lut3d, &gravisk, &camera, &videoMode, &snapshot, &timing,
            &preset, &editPreset, &presetDirectory,
            &configured, &items, &modeData, &modeState, &adjacent, &panel, &network, &progress, &output,
            &canvas, &background, &stacking, &stackMember, &stackCommunication, &remote,
            &group, &layer, &fixtureUsage, &groupUsage, &videoInputUsage,
            &failover, &failoverState, &fallback, &quibs, &quibFixture,
            &projectProperties, &guiState, &ipControl, &legacyProperties,
            &liveControlProfile, &liveControlValue, &liveControlState,
            &frameMetadata, &frameData, &frameStoreDirectory, &testPatterns, &panelInfo, &panelInfoDirectory,
            &previewParams, &previewOutput};
}

// One object of each session class, with data in it. Kept apart from the
// stored-class samples: the event record is never cloned.
std::vector<Archive::ObjectBase const*> sessionClassSamples()
{
    // One pack id runs through the whole record: it is in the order, it is the preferred pack of a
    // template key, it names the pack entry and it owns the fixture entry. The references inside
    // the record therefore lead to something.
    static SessionFixtureLibraryData const library = [] {
        SessionFixtureLibraryData l;
        FixturePack::Id const pack(QUuid::createUuidV5(QUuid(), QStringLiteral("pack")), 0x03030000, 1);
        l.packOrder = {pack};
        // The key is the one the panel sample writes in hexadecimal, as 18 is 0x12 and 52 is 0x34.
        // The pack's own key list repeats it, so the preference points at a pack that has the
        // fixture.
        l.preferredPacks[FixTemplateKey(0x032C, 18, 52)] = pack;
        l.packs[pack].name = QStringLiteral("Pack");
        l.packs[pack].fixtureKeys = {FixTemplateKey(0x032C, 18, 52)};
        // Adds a default entry and then sets its pack id in place, leaving the other fields as
        // constructed.
        l.fixtureEntries.emplace_back();
        l.fixtureEntries.back().packId = pack;
        l.manufacturers.insert(0x032C, QStringLiteral("Maker"));
        return l;
    }();
    // Six events, each with a different payload type and all with the same time. A payload type
    // added to the program needs an event here to be present in the seeds.
    static SessionNotificationEventData const events = [] {
        SessionNotificationEventData e;
        QDateTime const when(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        ProcessorBootEventPayload boot;
        boot.processorName = QStringLiteral("Stage");
        boot.managementIpAddress = 0xC0A80102;
        e.events.push_back({when, boot});
        DeviceErrorEventPayload error;
        error.panel.primaryText = QStringLiteral("Out 1");
        error.pid = PID(401, 3);
        e.events.push_back({when, error});
        OvertempStateIncreasedEventPayload hot;
        hot.readings = {{QStringLiteral("CPU"), 71.5f}};
        e.events.push_back({when, hot});
        ProcessorFanFailureEventPayload fans;
        fans.fans = {{true, false}};
        e.events.push_back({when, fans});
        RedundantPartnerLossEventPayload partner;
        partner.partnerRole = FailoverRole::Backup;
        e.events.push_back({when, partner});
        e.events.push_back({when, TestNotificationEventPayload()});
        return e;
    }();
    // One recipient with one condition enabled, and a 90 second setting for another condition, so
    // that both containers of the record have an entry.
    static SessionNotificationsSettings const settings = [] {
        SessionNotificationsSettings s;
        EmailSettings recipient;
        recipient.smtpServer = QStringLiteral("smtp");
        recipient.emailAddress = QStringLiteral("a@b.c");
        recipient.setEnabledForCondition(Condition::DeviceError, true);
        s.data.emailSettings = {recipient};
        s.data.notificationSettings[Condition::PanelConnectivity] = {std::chrono::seconds(90), true};
        return s;
    }();
    // The order is fixed: writeReplicationSeeds casts index 0 to the library, 1 to the events and
    // 2 to the settings without checking the type. Reordering this list compiles and makes those
    // casts wrong.
    return {&library, &events, &settings};
}

// The value of each read operation in turn, each after its selector byte,
// then the stored objects.
void writeValues(OutStream& out)
{
    // Selectors count up from 0 with the calls of next(), so a value's place in this function is
    // its selector: the qint64 gets 0, the first QString 11 and the variant 23. A line inserted in
    // the middle shifts the selector of every later value, away from the read operation that it is
    // meant for.
    quint8 choice = 0;
    // Writes the selector and returns the stream, so the value can be chained behind it. The
    // counter goes up after its old value is taken.
    auto next = [&]() -> OutStream& { return out << choice++; };
    // The casts choose the stream operator and with it the width of the value in the file. A bare
    // -1 would be written as an int.
    next() << qint64(-1);
    next() << qint32(-2);
    next() << qint16(-3);
    next() << qint8(-4);
    next() << quint64(5);
    next() << quint32(6);
    next() << quint16(7);
    next() << quint8(8);
    next() << 1.5f;
    next() << 2.25;
    next() << true;
    next() << QStringLiteral("text");
    next() << QPoint(1, 2);
    next() << QPointF(1.5, 2.5);
    next() << QByteArray("bytes");
    next() << QUuid::createUuidV5(QUuid(), QStringLiteral("seed"));
    // Selector 16, which writeStreamSeeds repeats as a literal. The time is a leap day with an
    // explicit offset of 3600 seconds, one hour ahead of UTC, so the offset has to be stored with
    // it.
    next() << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58), Qt::OffsetFromUTC, 3600);
    next() << QDate(2000, 1, 1);
    next() << QTime(12, 0);
    next() << QRect(1, 2, 3, 4);
    next() << QRectF(0.5, 1.5, 2.5, 3.5);
    next() << QSize(3, 4);
    next() << QSizeF(3.5, 4.5);
    // Selector 23, also used as a literal in writeStreamSeeds.
    next() << variantOfEveryKind();
    next() << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // Twelve bits do not fill whole bytes, so the last byte is partly used; bit 3 alone is set.
    bitvector bits(12);
    bits.set(3);
    next() << bits;
    DateTime date;
    date.fields = {1, 2, 3, 4, 5, 6, 7};
    next() << date;
    next() << std::chrono::seconds(5);
    next() << std::chrono::milliseconds(6);
    next() << std::chrono::duration<double, std::micro>(7.5);
    Archive::ObjectBase const object;
    // Writes the selector alone, since writeOwnedObject takes the stream itself instead of being
    // chained. This is selector 30, the number the two loops below write in front of each stored
    // object.
    next();
    writeOwnedObject(out, &object);
    DirectoryBase const directory;
    next();
    writeOwnedObject(out, &directory);
    Archive::ObjectTag const tag(1, 2, 3);
    next();
    writeOwnedObject(out, &tag);
    // The program's own stored classes, read as stored objects.
    for (Archive::ObjectBase const* stored : storedClassSamples()) {
        // The selector given to the plain object above. It has to follow if a value is inserted
        // before that one, because it does not come from the counter.
        out << quint8(30);
        writeOwnedObject(out, stored);
    }
    for (Archive::ObjectBase const* stored : sessionClassSamples()) {
        out << quint8(30);
        writeOwnedObject(out, stored);
    }
}

// Sends the same values through the binary and the text writer, so that both readers start from
// equal content. Each stream has a scope of its own, which destroys it before fileBytes reads its
// file.
void writeStreamSeeds(QTemporaryDir const& temp)
{
    QString const binary = temp.filePath(QStringLiteral("values.hfb"));
    QString const text = temp.filePath(QStringLiteral("values.hft"));
    QByteArray const header("seed");
    {
        BinaryOutStream out(502);
        out.open(binary, &header);
        writeValues(out);
    }
    {
        TextOutStream out(502);
        out.open(text, &header);
        writeValues(out);
    }
    writeSeed("object_stream", QStringLiteral("values.hfb"), fileBytes(binary));
    writeSeed("object_stream", QStringLiteral("values.hft"), fileBytes(text));
    // A variant and a date-time alone, the forms damaged files most often reach.
    {
        // Writes over the first binary file. That is possible because its bytes were already read
        // and saved as a seed above.
        BinaryOutStream out(502);
        // No header here, whereas the two streams above are given one, so the seeds cover a file
        // with a header and one without.
        out.open(binary, nullptr);
        // 23 and 16 are the selectors of the variant and the date-time in writeValues, written by
        // hand because its counter is not used here.
        out << quint8(23) << variantOfEveryKind() << quint8(16)
            << QDateTime(QDate(2021, 6, 1), QTime(12, 30), QTimeZone("Europe/Berlin"));
    }
    writeSeed("object_stream", QStringLiteral("variant.hfb"), fileBytes(binary));
}

// The settings shared by the databases of the archive file and replication seeds. The two suffixes
// reappear in the file names that writeArchiveFileSeeds reads back (misc.hfb and misc.hft), so
// they have to be changed together with those.
Archive::DatabaseInitialiser description()
{
    Archive::DatabaseInitialiser description;
    description.name = QStringLiteral("seed");
    description.binarySuffix = QStringLiteral("hfb");
    description.textSuffix = QStringLiteral("hft");
    description.markerFileName = QStringLiteral(".marker");
    description.version = 1;
    return description;
}

// Makes two seeds in each form, binary and text: an array file saved from a database, behind a
// byte 0, and a file of one object, behind a byte 1. The database has to be filled, committed and
// saved before its file is read, and it is cleaned up before the next round sets up another from
// the same description.
void writeArchiveFileSeeds(QTemporaryDir const& temp)
{
    for (bool binary : {true, false}) {
        // The table is passed without a count, and its last entry, with an id of all ones and an
        // empty name, closes it. New arrays go before that entry. The flag in the second field
        // changes with the form of the file.
        Archive::ArrayInitialiser const arrays[] = {
            {0, binary ? 0x80000000u : 0x40000000u, QStringLiteral("misc"), 1000},
            {0xFFFFFFFFu, 0, QString(), 0},
        };
        Archive::DatabaseId const id = Archive::initialiseDatabase(description(), arrays, Archive::NoId);
        Archive::Database* db = Archive::getDb(id);
        db->createContext();
        // Ids 1 and 2 are left out, so the array file has a gap between its first objects.
        for (unsigned int objId : {0u, 3u, 4u}) {
            // A copy, because addObject takes the slot as a variable it may write to and the loop
            // variable is const.
            unsigned int slot = objId;
            db->addObject(0, slot, Archive::ObjectPtr<Archive::ObjectBase>(new Archive::ObjectBase));
        }
        for (Archive::ObjectBase const* stored : storedClassSamples()) {
            // NoId leaves the choice of slot to the database, which puts these objects in places
            // of its own choosing beside the three fixed ones above.
            unsigned int slot = Archive::NoId;
            // The pointer takes over the object it is given. The samples are statics, so the
            // database gets a clone that may be freed with it.
            db->addObject(0, slot, Archive::ObjectPtr<Archive::ObjectBase>(stored->clone()));
        }
        // Ends the context opened above, so that the objects are in the database proper before the
        // array is saved.
        db->commitContext();
        QDir const folder(temp.filePath(binary ? QStringLiteral("binary") : QStringLiteral("text")));
        folder.mkpath(QStringLiteral("."));
        db->findArray(0)->saveToDirectory(1, folder, true, Archive::Notifier(), true);
        QString const name = binary ? QStringLiteral("misc.hfb") : QStringLiteral("misc.hft");
        writeSeed("archive_file", QStringLiteral("array-") + name, QByteArray(1, '\0') + fileBytes(folder.filePath(name)));
        // Comes after the file has been read and before the next round. The single-object file
        // below does not need the database.
        Archive::cleanupDatabase(id);

        // Wraps a clone of the first stored sample, the fixture, together with the numbers 4 and
        // 5, and saves it without a database around it.
        Archive::PointerBase const object(storedClassSamples().front()->clone(), 4, 5);
        QString const path = temp.filePath(binary ? QStringLiteral("object.hfb") : QStringLiteral("object.hft"));
        Archive::saveFileObject(&object, path, binary, 1);
        writeSeed("archive_file", QStringLiteral("object-") + name, QByteArray(1, '\1') + fileBytes(path));
    }
}

// Keeps every message the module sends.
class CapturingConduit : public Comm::MessageConduit
{
public:
    // Copies the bytes and reports success, so the module carries on as if the message had gone
    // out though nothing leaves the program. The first parameter is ignored. The copy is needed
    // because the message is the caller's.
    bool sendMessage(QVariant const&, Comm::MessageOut const& message) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sent.push_back(message.bytes());
        return true;
    }
    // Returns a copy taken under the lock. The caller can walk through it without holding the
    // lock, and a message sent later does not disturb it.
    std::vector<QByteArray> sent()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sent;
    }

private:
    // Guards m_sent, so that messages may arrive from a thread other than the one reading them.
    std::mutex m_mutex;
    std::vector<QByteArray> m_sent;
};

// Runs a real replication module against a conduit that records its messages. Objects are added
// and one is removed, then a synchronisation is asked for, and what the module sent becomes the
// seeds. How many there are depends on what the module sends, so the files are numbered instead of
// named.
void writeReplicationSeeds()
{
    Archive::ArrayInitialiser const arrays[] = {
        {3, 0x80000000u, QStringLiteral("items"), 1000},
        {1, 0x80000000u, QStringLiteral("other"), 100},
        {0xFFFFFFFFu, 0, QString(), 0},
    };
    Archive::DatabaseId const id = Archive::initialiseDatabase(description(), arrays, Archive::NoId);
    Archive::Database* db = Archive::getDb(id);
    // Declared outside the block that holds the module, so that it outlives the module, which
    // keeps sending to it until stopped. Its messages are read after the block.
    CapturingConduit conduit;
    {
        Comm::CommSynchro module;
        // The database is added, opened to remote edits and connected before the module starts, so
        // the changes below are made with everything in place. The callback is empty because
        // nothing here reacts to changes from the other side.
        module.addDatabase(id);
        module.enableDatabaseRemoteEdits(id, true);
        module.connectDatabase(id, QVariant(), [](unsigned int, Comm::ChangedIds const&, Comm::RemoteEvent, QVariant) {});
        module.start(&conduit);

        db->createContext();
        // Asks for slot 2 by number. The variable is used again as the object id in the difference
        // report further down.
        unsigned int first = 2;
        db->addObject(3, first, Archive::ObjectPtr<Archive::ObjectBase>(new Archive::ObjectBase));
        // NoId lets the database choose. The slot chosen comes back in the variable, which the
        // removal below passes to get().
        unsigned int second = Archive::NoId;
        db->addObject(1, second, Archive::ObjectPtr<Archive::ObjectBase>(new Archive::ObjectBase));
        // The session records travel the same way.
        unsigned int sessionSlot = 10;
        // Copied with the class's own copy constructor instead of clone(), because the event
        // record cannot be cloned. The cast relies on the order of the list that
        // sessionClassSamples returns.
        db->addObject(3, sessionSlot, Archive::ObjectPtr<Archive::ObjectBase>(new SessionFixtureLibraryData(
            static_cast<SessionFixtureLibraryData const&>(*sessionClassSamples()[0]))));
        sessionSlot = 11;
        db->addObject(3, sessionSlot, Archive::ObjectPtr<Archive::ObjectBase>(new SessionNotificationEventData(
            static_cast<SessionNotificationEventData const&>(*sessionClassSamples()[1]))));
        sessionSlot = 12;
        db->addObject(3, sessionSlot, Archive::ObjectPtr<Archive::ObjectBase>(new SessionNotificationsSettings(
            static_cast<SessionNotificationsSettings const&>(*sessionClassSamples()[2]))));
        db->commitContext();
        // The removal has a context of its own. The object must already be committed to be found
        // and removed, and two commits give the module two separate changes to pass on.
        db->createContext();
        db->removeObject(1, db->get(1, second));
        db->commitContext();

        Comm::DiffReports reports;
        // Asked with reports still empty; the entry is added after this call and handed to the
        // synchronisation that follows.
        module.getRemoteDatabaseSyncStatus(QVariant(), id, reports);
        // Describes the object added to array 3 as present, with a sequence of 2. The report is
        // made up by hand, as no second program takes part in the exchange.
        Comm::ObjectDiffReport report;
        report.objectId = first;
        report.localIsNull = false;
        report.localSequence = 2;
        reports[3].push_back(report);
        module.doRemoteDatabaseSync(std::chrono::milliseconds(10), QVariant(), id, reports);
        module.fetchChangesSinceSync(QVariant(), id);
        module.stop();
    }
    int n = 0;
    for (QByteArray const& message : conduit.sent()) {
        // Byte 19 is read below, so a message needs at least 20 bytes. One of exactly 20 gives a
        // seed of a single byte, and shorter ones are passed over without using up a number.
        if (message.size() < 20)
            continue;
        // The feeder takes the command's low byte, then what follows the header.
        writeSeed("replication_message", QStringLiteral("message-%1").arg(n++),
                  QByteArray(1, message.at(19)) + message.mid(20));
    }
    Archive::cleanupDatabase(id);
}

// Packs one small tree in the four archive formats, each behind a byte that holds its format, and
// adds two tars built by hand. The tree lies in the shared temporary folder.
void writeFolderArchiveSeeds(QTemporaryDir const& temp)
{
    QDir const tree(temp.filePath(QStringLiteral("tree")));
    // Creates the folders in between as well, so the files below can be opened without further
    // calls.
    tree.mkpath(QStringLiteral("sub/deeper"));
    for (QString const& name : {QStringLiteral("a.txt"), QStringLiteral("sub/b.bin"), QStringLiteral("sub/deeper/c")}) {
        QFile file(tree.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("content of " + name.toUtf8());
    }
    // The position in this list is the format: it is cast to FileArchive::Format and also written
    // as the first byte. The names must therefore stay in the order of that enumeration, or a seed
    // would be labelled with another format than it has.
    char const* const names[] = {"tree.tar.gz", "tree.tar", "tree.zip", "tree.7z"};
    for (int format = 0; format < 4; ++format) {
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            FileArchive archive;
            archive.open(FileArchive::Write, buffer, FileArchive::Format(format), FileArchive::DefaultCompression);
            // The archive takes its entries from three sources: a folder on disk, bytes in memory
            // and an entry that is merely touched.
            archive.addEntry(tree.path());
            archive.addEntry(QByteArray("in memory"), QStringLiteral("memory.txt"));
            archive.touchEntry(QStringLiteral("empty"));
            // Closed by hand while the buffer still exists. The bytes are used after this block,
            // when the archive is complete.
            archive.close();
        }
        writeSeed("folder_archive", QString::fromLatin1(names[format]), QByteArray(1, char(format)) + bytes);
    }
    // Tars that no writer of ours makes: entries behind runs of the headers
    // that the tar reader takes whole, pax headers and GNU long names.
    writeSeed("folder_archive", QStringLiteral("pax_headers.tar.gz"),
              QByteArray(1, char(FileArchive::TarGz)) + craftedSpecialHeadersTar('x', 2, 3, 2048));
    // The plain tar passes false as a last argument, where the gzip one above leaves that argument
    // at its default. The byte in front has to agree with that choice.
    writeSeed("folder_archive", QStringLiteral("long_name_headers.tar"),
              QByteArray(1, char(FileArchive::Tar)) + craftedSpecialHeadersTar('L', 2, 3, 2048, false));
}

// Files that no save of this software writes: a save journal inside the
// file, a path longer than a project holds, more entries than its arrays
// can fill.
void writeHostileProjectFileSeeds(QString const& parent, QUuid const& uuid)
{
    // A case is a name for the seed and a list of files: the path within the working folder, then
    // the content.
    struct Hostile {
        char const* name;
        std::vector<std::pair<QString, QByteArray>> files;
    };
    // 7000 empty files in one folder. With the marker that the loop below adds to every case, the
    // packed project has 7001.
    std::vector<std::pair<QString, QByteArray>> many;
    for (int i = 0; i < 7000; ++i)
        many.emplace_back(QStringLiteral("archive.hfb/%1").arg(i), QByteArray());
    // Eleven components of 100 characters, each after a slash, follow the nine of "resources": 9 +
    // 11 * 101 is 1120, and "/x" makes it 1122. Each component by itself is an ordinary file name,
    // so the tree can be created on disk before it is packed.
    QString deep = QStringLiteral("resources");
    for (int i = 0; i < 11; ++i)
        deep += QLatin1Char('/') + QString(100, QLatin1Char('n'));
    // The journal case names two files, layer.hfb and preset.hfb, but supplies only the first
    // beside the journal.
    Hostile const hostile[] = {
        {"journal", {{QStringLiteral("archive.hfb/layer.hfb"), "layer"},
                     {QStringLiteral("archive.hfb/") + QLatin1String(Archive::FolderSave::journalName),
                      craftedSaveJournal({}, {QStringLiteral("layer.hfb"), QStringLiteral("preset.hfb")})}}},
        {"long-name", {{deep + QStringLiteral("/x"), "x"}}},
        {"many-entries", many},
    };
    for (Hostile const& h : hostile) {
        // A new project object each round, with the same parent and id. It goes out of scope after
        // its seed is written, before the next case starts.
        ScratchProject project(parent, uuid);
        project.createWorkingFolder(uuid, QString(), nullptr);
        QDir const folder(project.workingFolder());
        folder.mkpath(QStringLiteral("archive.hfb"));
        std::vector<std::pair<QString, QByteArray>> files = h.files;
        // Added to a copy of the list, so every case has the marker file without naming it itself.
        files.emplace_back(QStringLiteral("archive.hfb/.quorvel_project"), "marker");
        for (auto const& file : files) {
            // A path may lie several folders down, and opening a file does not create its folders,
            // so they are made first for each file.
            folder.mkpath(QFileInfo(folder.filePath(file.first)).path());
            // Goes out of scope at the end of the round, which closes the file. The content is
            // thus on disk before the folder is packed below.
            QFile out(folder.filePath(file.first));
            out.open(QIODevice::WriteOnly);
            out.write(file.second);
        }
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            project.compressWorkingFolder(buffer, nullptr);
        }
        // These cases are written with first byte 0 alone, unlike the ordinary projects, which get
        // one seed for each choice.
        writeSeed("project_file", QString::fromLatin1(h.name) + QStringLiteral("-0"), QByteArray(1, '\0') + bytes);
    }
}

// A packed project (with and without resources) under each choice of the
// first byte, and the same file with the version raised; and the hostile
// files above.
void writeProjectFileSeeds(QTemporaryDir const& temp)
{
    // Also handed to the function for the special cases at the end, which creates its projects
    // under the same parent after the ones here are gone.
    QString const parent = temp.filePath(QStringLiteral("project_working_folders"));
    // A fixed id, so that a project's id is not a reason for its seed to change between runs.
    QUuid const uuid(QStringLiteral("{6f1c2a3e-0b4d-4e5f-8a9b-0c1d2e3f4a5b}"));
    for (bool const withResources : {false, true}) {
        ScratchProject project(parent, uuid);
        project.createWorkingFolder(uuid, QString(), nullptr);
        QDir const folder(project.workingFolder());
        folder.mkpath(QStringLiteral("archive.hfb"));
        if (withResources)
            folder.mkpath(QStringLiteral("resources/images"));
        // The resource file is added only when its folder was made above, as opening it would fail
        // otherwise.
        QStringList files{QStringLiteral("archive.hfb/.quorvel_project"), QStringLiteral("archive.hfb/Panels.hfb")};
        if (withResources)
            files << QStringLiteral("resources/images/logo.png");
        for (QString const& name : files) {
            QFile file(folder.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write("content of " + name.toUtf8());
        }
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            project.compressWorkingFolder(buffer, nullptr);
        }
        QString const name = withResources ? QStringLiteral("resources") : QStringLiteral("database");
        // Four choices for each of the two projects give eight seeds, database-0 to database-3 and
        // resources-0 to resources-3. The packed bytes are the same within a project and just the
        // first byte differs.
        for (char choice = 0; choice < 4; ++choice)
            writeSeed("project_file", name + QStringLiteral("-%1").arg(int(choice)), QByteArray(1, choice) + bytes);
        if (!withResources) {
            // Changes a copy, in the file's own byte 5. The selector is put in front afterwards,
            // so the altered byte is at offset 6 in the finished seed.
            QByteArray newer = bytes;
            newer[5] = 1;
            writeSeed("project_file", QStringLiteral("version-1"), QByteArray(1, '\3') + newer);
        }
    }
    writeHostileProjectFileSeeds(parent, uuid);
}

// feedVersionText reads a seed as a version and also passes the same text to toString, so the list
// has printed versions as well as texts with pattern characters. The first two are printed from
// the running software's version and change whenever that does.
void writeVersionSeeds()
{
    QStringList const texts{SoftwareVersion::currentVersion.toString(true),
                            SoftwareVersion::currentVersion.toString(false),
                            SoftwareVersion(1, 2, 3, SoftwareVersion::RC | 4).toString(true),
                            SoftwareVersion(10, 0, 0, SoftwareVersion::Debug | 63).toString(false),
                            QStringLiteral("1.2"),
                            QStringLiteral("M.m<.p>< B>"),
                            QStringLiteral("%M-T-t-b-n")};
    int n = 0;
    for (QString const& text : texts)
        writeSeed("version_text", QStringLiteral("version-%1").arg(n++), text.toUtf8());
}

// The selector byte of feedFixturePackDocument, then the document.
void writeFixturePackSeed(char selector, QString const& name, QByteArray const& document)
{
    writeSeed("fixture_pack_documents", name, QByteArray(1, selector) + document);
}

// Writes one value with a streamer of type S and returns the bytes. S must have a nested type, a
// constructor that takes the number 60 and a save to a device. The target that reads these
// documents constructs its streamers with 60 too, so the two numbers belong together.
template <typename S>
QByteArray savedDocument(typename S::type const& value)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    S(60).save(&buffer, value);
    return bytes;
}

void writeFixturePackSeeds()
{
    // One pack is filled with two files, a fixture and two manufacturers, and then serves three
    // seeds: the manifest, the manufacturer list and, through its id, the bundle header.
    FixturePack pack;
    pack.formatVersion = FixturePack::Header::currentFormatVersion;
    pack.id = FixturePack::Id(QUuid(QStringLiteral("{0a1b2c3d-0000-4000-8000-00000000abcd}")), 0x03050144, 2);
    // The ampersand here, and the angle brackets in a manufacturer and a log note below, have to
    // be escaped in XML, so the documents contain escapes to be read back.
    pack.name = QStringLiteral("Sample & Pack");
    pack.type = FixturePack::Testing;
    pack.author = QStringLiteral("Author");
    pack.creationDate = QDateTime(QDate(2019, 3, 5), QTime(10, 20, 30), Qt::UTC);
    pack.organisation = QStringLiteral("Org");
    pack.machine = QStringLiteral("build-01");
    pack.creationNote = QStringLiteral("Note");
    FixturePack::FileEntry definition;
    definition.type = FileType::FixtureDefinition;
    definition.name = QStringLiteral("00a31234.qfd");
    definition.tilesmithVersion = SoftwareVersion(2, 1, 0, SoftwareVersion::Beta | 3);
    definition.revision = 12;
    FixturePack::FileEntry fpga;
    fpga.type = FileType::FpgaImage;
    fpga.name = QStringLiteral("panel.rbf");
    fpga.version = SoftwareVersion(4, 2, 1, SoftwareVersion::RC | 2);
    pack.files = {definition, fpga};
    FixturePack::FixtureEntry panel;
    panel.key = FixTemplateKey(0x00A3, 0x12, 0x34);
    panel.fixtureClass = FixtureClass::Fixture;
    panel.name = QStringLiteral("Panel");
    FixturePack::FirmwarePart image;
    image.type = Firmware::SectionHeader::FpgaImage;
    image.files = {{-1, QStringLiteral("any.rbf")}, {3, QStringLiteral("z7.rbf")}};
    panel.firmwareParts = {image};
    panel.tilesmithVersion = SoftwareVersion(2, 1, 4, 0);
    panel.revision = 5;
    panel.releaseNote = QStringLiteral("First");
    // The entry is filed under its own key. Map key and entry key are set separately in principle,
    // and using panel.key for both keeps them equal.
    pack.fixtures[panel.key] = panel;
    pack.manufacturers.insert(ManufacturerMap::value_type(0x00A3, QStringLiteral("Maker")));
    pack.manufacturers.insert(ManufacturerMap::value_type(7, QStringLiteral("Other <maker>")));
    writeFixturePackSeed(0, QStringLiteral("manifest.xml"), savedDocument<FixturePackStreamer>(pack));
    // The manufacturer list is the pack's own map, saved a second time as a document by itself.
    writeFixturePackSeed(1, QStringLiteral("manufacturers.xml"),
                         savedDocument<ManufacturersXmlStreamer>(pack.manufacturers));

    RevisionLog log;
    log.name = pack.name;
    RevisionLog::Entry entry;
    entry.firmwareVersion = QStringLiteral("3.5");
    entry.issue = QStringLiteral("A");
    entry.author = QStringLiteral("first");
    entry.creationDate = QStringLiteral("2019-03-05T10:20:30");
    entry.organisation = QStringLiteral("Org");
    entry.machine = QStringLiteral("build-01");
    entry.creationNote = QStringLiteral("Note <1>");
    // The same entry twice; the copy at the back then gets issue B, so the two differ in that one
    // field.
    log.entries = {entry, entry};
    log.entries.back().issue = QStringLiteral("B");
    writeFixturePackSeed(2, QStringLiteral("revision_log.xml"), savedDocument<RevisionLogStreamer>(log));
    // The header takes the pack's id and the current format version, and six further bytes follow
    // it, so the header is not the end of the input. The length is given explicitly.
    writeFixturePackSeed(3, QStringLiteral("header"),
                         FixturePack::Header(pack.id, FixturePack::Header::currentFormatVersion).toBytes()
                             + QByteArray("7z\xBC\xAF\x27\x1C", 6));

    // Does not go through savedDocument, because this streamer needs three constructor arguments
    // and that helper passes one.
    QByteArray templateDocument;
    QBuffer templateBuffer(&templateDocument);
    templateBuffer.open(QIODevice::WriteOnly);
    FixtureTemplate fixture;
    fixture.setMetaData({"Ann", SoftwareVersion::fromString("2.1.0"), 7, "abc", "2026-01-02", "n"});
    fixture.setKey(FixTemplateKey(0x032C, 18, 52));
    fixture.setName(QStringLiteral("Panel"));
    fixture.setShortName(QStringLiteral("P"));
    fixture.setMaxFrameRate(59.94);
    fixture.setOperatingModes({OperatingModeEntry::normalMode});
    fixture.setDimensions(64, 32, 250.5, 125.25);
    fixture.setLdmGeometry(2, 1);
    fixture.setLuminance(1200);
    fixture.setLoadPenalty(1.25);
    FixtureTemplateStreamer(60, QXmlStreamReader::SkipChildElements, ScopeType::All)
        .save(&templateBuffer, fixture);
    writeFixturePackSeed(4, QStringLiteral("fixture_template.xml"), templateDocument);
}

// The selector byte of feedPanelPacket, then the packet.
void writePanelPacketSeeds()
{
    quint8 const data[] = {0xAB, 0xCD};
    // The same parameter and error are sent in both versions, so the two seeds differ just by what
    // the version changes in the packet.
    for (quint8 version : {quint8(1), quint8(2)}) {
        ToskelProtocol::ParameterMessagePacket message(version, 1);
        message.addParam(700, 1, 2, data);
        message.addError(5, 0, 0x21);
        writeSeed("panel_packet", QStringLiteral("parameters-v%1").arg(version), QByteArray(1, '\0') + message.bytes());
    }
    // This packet is put together by hand. From byte 4 on, each byte holds its own index, which
    // makes a misplaced field easy to recognise.
    for (quint8 version : {quint8(1), quint8(4)}) {
        QByteArray status(40, '\0');
        for (int k = 4; k < status.size(); ++k)
            status[k] = char(k);
        // The version sits in the upper four bits of byte 1: version 1 gives 0x10 and version 4
        // gives 0x40. Byte 3 depends on the version too, 29 for the first and 37 for the other,
        // while bytes 0 and 2 stay zero.
        status[1] = char(version << 4);
        status[3] = char(version == 1 ? 29 : 37);
        writeSeed("panel_packet", QStringLiteral("status-v%1").arg(version), QByteArray(1, '\1') + status);
    }
    writeSeed("panel_packet", QStringLiteral("connect"), QByteArray(1, '\2') + ToskelProtocol::ConnectPacket(4).bytes());
    ToskelProtocol::BlockTransferPacket block;
    block.setData(data, 2);
    writeSeed("panel_packet", QStringLiteral("block"), QByteArray(1, '\3') + block.bytes());
}

// The selector byte of feedSolvenorProfile: 0 the metadata document, 1 the
// whole bundle.
void writeSolvenorSeeds()
{
    // One bundle is saved twice, first as its metadata document and then whole, so both seeds
    // describe the same profile. feedSolvenorProfile looks at the lowest bit of the first byte to
    // tell them apart.
    Solvenor::ProfileBundle bundle;
    // The ampersand has to be escaped in the metadata document.
    bundle.metadata.name = QStringLiteral("Wall & profile");
    bundle.metadata.id = QUuid(QStringLiteral("{0a1b2c3d-0000-4000-8000-00000000abcd}"));
    bundle.metadata.fixtureType = FixTemplateKey(0x032C, 18, 52);
    bundle.metadata.firmware = {SoftwareVersion(2, 1, 0, 0), SoftwareVersion(3, 4, 5, 0), 17};
    bundle.metadata.note = QStringLiteral("Note");
    bundle.metadata.operatingModes = {{0, QStringLiteral("Normal Mode")}, {3, QStringLiteral("Bright")}};
    bundle.metadata.timestamp = QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26), Qt::UTC);
    bundle.curveData = QByteArray("\x00\x01\x02curves", 9);

    QByteArray document;
    QBuffer documentBuffer(&document);
    // The metadata writer is given an open buffer, whereas the bundle writer below gets one that
    // is not open. The feeder's two helpers treat them in the same way.
    documentBuffer.open(QIODevice::WriteOnly);
    bundle.saveMetadata(documentBuffer);
    writeSeed("solvenor_profile", QStringLiteral("metadata.xml"), QByteArray(1, '\0') + document);

    QByteArray file;
    QBuffer fileBuffer(&file);
    bundle.save(fileBuffer);
    writeSeed("solvenor_profile", QStringLiteral("bundle.svp"), QByteArray(1, '\1') + file);
}

// Each sample packet alone, read at once and one byte per read, and all of
// them in one stream.
void writeProcessorPacketSeeds()
{
    // Never used by name: it works by being alive. It has to stay above the loop, so that its
    // lifetime covers the making and serialising of every packet.
    FixedUptime const clock;
    // Starts with selector 0, and the packets are appended in the loop, so it is a finished seed
    // once the loop ends.
    QByteArray all(1, '\0');
    for (ProcessorPacketSample const& sample : processorPacketSamples()) {
        // make() returns a packet that the caller owns; it is freed at the end of each round.
        std::unique_ptr<ProcessorCommsPacket> const packet(sample.make());
        QByteArray const bytes = packet->serialise();
        // A name may hold a "/", which a file name cannot.
        QString const name = QString::fromLatin1(sample.name)
                                 .toLower()
                                 .replace(QLatin1Char(' '), QLatin1Char('-'))
                                 .replace(QLatin1Char('/'), QLatin1Char('-'));
        // The name is in lower case with dashes for spaces and slashes, so "A/B c" becomes a-b-c.
        // Two samples whose names differ just in those respects would get the same file, and the
        // later would replace the earlier.
        writeSeed("processor_packet", name, QByteArray(1, '\0') + bytes);
        all += bytes;
    }
    // mid(1) removes the selector 0 that the collected stream starts with, and 1 takes its place.
    // The packets themselves are the same as in the next seed.
    writeSeed("processor_packet", QStringLiteral("all-one-byte-per-read"), QByteArray(1, '\1') + all.mid(1));
    writeSeed("processor_packet", QStringLiteral("all"), all);
    writeSeed("processor_packet", QStringLiteral("shared-list-edits"), QByteArray(1, '\0') + sharedListEditStream());
}

// Replication messages cut into fragments by the conduit itself: one
// message, two interleaved on the wire, and one whose fragments disagree on
// its length. The selector byte 0x07 allows messages of 32 KiB, read at once;
// 0x27 reads one byte at a time.
void writeCommMessageSeeds()
{
    // Builds a message with a body of the given size and lets a conduit cut it up. The conduit's
    // callback stands in for the connection: it keeps each fragment in serialised form and returns
    // true, so the conduit goes on to the next.
    auto const cut = [](int size, char fill) {
        std::vector<QByteArray> fragments;
        CommMessageConduit conduit([&](CommMessagePacket& packet, unsigned int) {
            fragments.push_back(packet.serialise());
            return true;
        });
        Comm::MessageOut message;
        message.start(QUuid(0x01020304, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14));
        QByteArray const body(size, fill);
        // The body goes in as raw bytes, with no length in front. The cast is there because the
        // stream takes unsigned characters.
        message.stream().writeRawData(reinterpret_cast<unsigned char const*>(body.constData()), unsigned(body.size()));
        conduit.sendMessage(QVariant(), message);
        return fragments;
    };
    // The lengths differ so that the second message runs out of fragments first. The fill letters
    // tell the two bodies apart in a dump.
    std::vector<QByteArray> const first = cut(2500, 'a');
    std::vector<QByteArray> const second = cut(1500, 'b');
    QByteArray one(1, '\x07');
    for (QByteArray const& fragment : first)
        one += fragment;
    writeSeed("comm_message_reassembly", QStringLiteral("one-message"), one);
    // 0x27 is 0x07 with the bit 0x20 added, so the allowed size stays the same and just the way of
    // reading changes. mid(1) drops the old selector.
    writeSeed("comm_message_reassembly", QStringLiteral("one-message-one-byte-per-read"), '\x27' + one.mid(1));
    QByteArray both(1, '\x07');
    // Takes a fragment from each message in turn until the second has none left. The loop counts
    // by the first message, so that one must have at least as many fragments, otherwise the rest
    // of the second would be missing from the seed.
    for (std::size_t i = 0; i < first.size(); ++i) {
        both += first[i];
        if (i < second.size())
            both += second[i];
    }
    writeSeed("comm_message_reassembly", QStringLiteral("interleaved"), both);

    // One packet object is used twice, so both fragments carry the same message id. The first
    // claims a total of 20 and brings 8 bytes; the second claims 40 and brings 12. Together that
    // is 20 bytes: enough for the first claim and half of the second.
    CommMessagePacket changed;
    changed.messageId = QUuid(0x0A0B0C0D, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    changed.messageSize = 20;
    changed.data = QByteArray(8, 'c');
    QByteArray lengths = QByteArray(1, '\x07') + changed.serialise();
    changed.messageSize = 40;
    changed.data = QByteArray(12, 'd');
    lengths += changed.serialise();
    writeSeed("comm_message_reassembly", QStringLiteral("changed-total"), lengths);
}

// One datagram of each SLP function, and the attribute list a processor
// announces, in text.
void writeSlpSeeds()
{
    using namespace SLP;
    QByteArray const url("service:processor.quorvel://127.0.0.1:37564");
    // Pairs a seed name with a message body. The body is a variant, so one list can hold a
    // different message type in each entry.
    struct Sample
    {
        char const* name;
        Body body;
    } const samples[] = {
        {"srvrqst", SrvRqst{"127.0.0.2", "service:processor.quorvel", "DEFAULT", "", ""}},
        {"srvrply", SrvRply{0, {{65535, url}, {300, "service:processor.quorvel://127.0.0.3"}}}},
        {"srvreg", SrvReg{{300, url}, "service:processor.quorvel", "DEFAULT", "(serial=7),(tcpport=37564)"}},
        {"srvdereg", SrvDeReg{"DEFAULT", {0, url}, ""}},
        {"srvack", SrvAck{InvalidRegistration}},
        {"attrrqst", AttrRqst{"", url, "DEFAULT", "", ""}},
        {"attrrply", AttrRply{0, "(serial=7),(subnet=4294967040),(version=3.4.1)"}},
    };
    // Counts through the seven samples as 1 to 7 and goes on to 8 for the requests below.
    // feedSlpMessage compares the number in the peeked header with the decoded one, and differing
    // values keep that comparison from passing by chance.
    std::uint16_t xid = 1;
    for (Sample const& sample : samples) {
        Message m;
        m.xid = xid++;
        // The flag is set just for a body of the variant's first alternative; other messages are
        // sent with no flags.
        m.flags = sample.body.index() == 0 ? FlagRequestMulticast : 0;
        m.body = sample.body;
        writeSeed("slp_message", QString::fromLatin1(sample.name), encode(m));
    }
    SLPServiceAttributes attributes;
    // Strings, numbers and a boolean are set through the same call, so toString has a value of
    // each sort to print.
    attributes.setAttribute(QStringLiteral("version"), QStringLiteral("3.4.1"));
    attributes.setAttribute(QStringLiteral("serial"), QStringLiteral("A17"));
    attributes.setAttribute(QStringLiteral("platform"), 2);
    // In 32 bits, -256 is the same pattern as 4294967040, the subnet in the attrrply sample above.
    // One seed has the signed form and the other the unsigned.
    attributes.setAttribute(QStringLiteral("subnet"), -256);
    attributes.setAttribute(QStringLiteral("dhcp"), true);
    // Parentheses and the equals sign belong to the syntax of the list, so toString has to escape
    // them for the value to be read back whole.
    attributes.setAttribute(QStringLiteral("username"), QStringLiteral("Stage (left)=main"));
    writeSeed("slp_attribute_text", QStringLiteral("processor"), attributes.toString().toUtf8());
    // Text outside parentheses, two equals signs in one item, an empty item, a number too large
    // for 32 bits, and a last item that is never closed.
    writeSeed("slp_attribute_text", QStringLiteral("noise"), QByteArray("xx(a=1)yy,(a=b=c),(),(n=99999999999),(n=007"));
    // Lists as other agents write them: empty values, keywords, several
    // values, escapes, UTF-8 and insignificant spaces.
    writeSeed("slp_attribute_text", QStringLiteral("empty-values"),
              QByteArray("(empty=),(esc=a\\2cb\\29c),(project=),(serial=S1)"));
    // Has bare keywords beside lists of values, one of them mixing text with a boolean and another
    // a small number with one beyond 32 bits.
    writeSeed("slp_attribute_text", QStringLiteral("keywords-multi"),
              QByteArray("kw,(multi=1,2,3),(mixed= x , y,true), other ,(n=1,99999999999)"));
    // The city is written twice, once with the two UTF-8 bytes as they are and once with the same
    // bytes as escapes, so both should read as one name. In C++ source a doubled backslash is a
    // single one in the text. The \zz item is no valid escape, as z is not a hexadecimal digit.
    writeSeed("slp_attribute_text", QStringLiteral("escapes-utf8"),
              QByteArray("(city=Z\xc3\xbcrich),(city2=Z\\C3\\BCrich),(a\\3db=c\\5c),(pad=\\20x\\20),"
                         "(op=\\FF\\00\\01),(bad=\\zz),(digits=\\30\\37)"));
    // Spaces appear around names, within them and around values, and two pairs of neighbouring
    // items have no comma between them. The last item's name consists of an escaped space.
    writeSeed("slp_attribute_text", QStringLiteral("spaces"),
              QByteArray("( spaced name = two  words ),(name =value),(a=1)(b=2),(a=1)kw,(\\20=2)"));

    // Used for two seeds. Its body is replaced in between, but the number is not counted up, so
    // both requests carry 8.
    Message typeRequest;
    typeRequest.xid = xid++;
    // The predicate nests an and, a not and an or, with a wildcard, a presence test, a comparison
    // and an approximate match in it. feedSlpMessage parses it and then matches it against a small
    // attribute list.
    typeRequest.body = SrvRqst{"", "service:processor.quorvel", "DEFAULT",
                               "(&(serial=S*)(!(kw=*))(|(platform>=2)(username~=left  wall)))", ""};
    writeSeed("slp_message", QStringLiteral("srvrqst-predicate"), encode(typeRequest));
    // Tags with the wildcard at the end and at the start beside a plain name; feedSlpMessage
    // passes the list to tagListNames.
    typeRequest.body = AttrRqst{"", "service:processor.quorvel", "DEFAULT", "serial,user*,*port", ""};
    writeSeed("slp_message", QStringLiteral("attrrqst-tags"), encode(typeRequest));
}

// What a camera says to the camera-control client, each reply with the type
// patched in: the whole log-in and an event, at once and one byte per read,
// and each message alone. The selector 0x07 allows payloads of 2 KiB.
void writeCameraMessageSeeds()
{
    using namespace ArriCap;
    // Builds a packet with the given command, lets the caller add its variables and then
    // overwrites byte 4 with the message type. The patch has to come last, on the finished bytes,
    // because the builder is told the command but not the type.
    auto const message = [](MessageType type, CommandCode code, auto&& variables) {
        PacketBuilder builder(0, code);
        variables(builder);
        QByteArray bytes = builder.getPacket().bytes();
        bytes[4] = char(type);
        return bytes;
    };
    // The order matters for the joined seeds, where these messages follow one another just as
    // listed here.
    std::vector<std::pair<QString, QByteArray>> const messages{
        {QStringLiteral("welcome"), message(MessageType::Reply, CommandCode::Welcome, [](PacketBuilder& b) {
             b.addVariable(quint16(0));
             b.addVariable(quint16(0x0102));
         })},
        {QStringLiteral("challenge"), message(MessageType::Reply, CommandCode::RequestPasswordChallenge, [](PacketBuilder& b) {
             b.addVariable(quint16(0));
             b.addBlobVariable(QByteArray::fromHex("00112233445566778899aabbccddeeff"));
         })},
        {QStringLiteral("password"), message(MessageType::Reply, CommandCode::Password, [](PacketBuilder& b) {
             b.addVariable(quint16(0));
         })},
        {QStringLiteral("camera-type"), message(MessageType::Reply, CommandCode::GetVariable, [](PacketBuilder& b) {
             b.addVariable(quint16(0));
             b.addVariable(quint16(1));
             // The explicit length of 8 keeps the zero after the seven characters of the name as
             // part of the string. Without it the array would end before that zero.
             b.addStringVariable(QByteArray("Model Q\0", 8));
         })},
        {QStringLiteral("subscription"), message(MessageType::Reply, CommandCode::RequestVariables, [](PacketBuilder& b) {
             b.addVariable(quint16(0));
         })},
        {QStringLiteral("event"), message(MessageType::Event, CommandCode::None, [](PacketBuilder& b) {
             // Numbers and floats alternate, 97 with 25.0 and then 99 with 180.0.
             b.addVariable(quint16(97));
             b.addVariable(25.0f);
             b.addVariable(quint16(99));
             b.addVariable(180.0f);
         })},
        {QStringLiteral("every-type"), message(MessageType::Reply, CommandCode::GetVariable, [](PacketBuilder& b) {
             // The builder chooses the stored type from the C++ type of the argument, so each cast
             // and suffix here stands for a different type. Dropping one would store an int or a
             // double instead.
             b.addVariable(static_cast<signed char>(-1));
             b.addVariable(static_cast<unsigned char>(1));
             b.addVariable(short(-2));
             b.addVariable(static_cast<unsigned short>(2));
             b.addVariable(-3);
             b.addVariable(3u);
             b.addVariable(4.5f);
             b.addVariable(5.25);
             // A variable header with no value behind it; the string's own header follows at once.
             b.addVariableHeader(ValueType(11));
             b.addStringVariable("text");
             b.addBlobVariable(QByteArray(3, '\xff'));
         })},
    };
    // Starts with the selector. Every message of the list is then appended, including the one of
    // many types at the end.
    QByteArray all(1, '\x07');
    for (auto const& [name, bytes] : messages) {
        writeSeed("camera_message", name, QByteArray(1, '\x07') + bytes);
        all += bytes;
    }
    writeSeed("camera_message", QStringLiteral("log-in"), all);
    // 0x0f is 0x07 with the bit 0x08 added: the payload limit stays as it was and the reading
    // changes to single bytes.
    writeSeed("camera_message", QStringLiteral("log-in-one-byte-per-read"), '\x0f' + all.mid(1));
}

} // namespace

// The selector byte of feedFixtureLibraryInput, then a drag payload or a
// pack order or preferences document.
void writeFixtureLibrarySeeds()
{
    // The numbers are not in ascending order, so a reader that sorted them would give a different
    // list.
    writeSeed("fixture_library", QStringLiteral("payload"),
              QByteArray(1, '\0') + PackHeaderPayload::encode({3, 1, 6}));
    // Three pack ids that differ in the first field of their uuid and in their last number. The
    // order document lists all three, and the preferences below point to the second and third.
    std::vector<FixturePackId> order;
    for (uint i = 0; i < 3; ++i)
        order.push_back(FixturePackId(QUuid(0x11110000 + i, 0x2222, 0x3333, 4, 5, 6, 7, 8, 9, 10, 11), 0x03050000, quint8(i)));
    QByteArray document;
    {
        // The scope ends the buffer's hold on the array before the document is copied into the
        // seed.
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        FixturePackOrderStreamer().save(&buffer, order);
    }
    writeSeed("fixture_library", QStringLiteral("pack_order.xml"), QByteArray(1, '\1') + document);
    // Both preferred packs come from the order above, so the two documents fit together. The map
    // sorts its entries by key, whatever order they have here.
    std::map<FixTemplateKey, FixturePackId> prefs{{FixTemplateKey(812, 3, 7), order[1]}, {FixTemplateKey(5, 1, 2), order[2]}};
    // A buffer opened for writing starts at the front but does not shorten the array. Without
    // this, the end of a longer order document would remain behind a shorter preferences document.
    document.clear();
    {
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        FixturePackPreferenceStreamer(FixturePackPreferenceStreamer::currentStreamVersion).save(&buffer, prefs);
    }
    writeSeed("fixture_library", QStringLiteral("pack_preferences.xml"), QByteArray(1, '\2') + document);
}

// The selector byte of feedClipboardRecords, then records as the clipboard
// writes them.
void writeClipboardRecordSeeds()
{
    // Gives write() a stream that continues after the selector. Append is needed for that: with
    // WriteOnly alone the stream would start at position 0 and write over the selector byte.
    auto const records = [](char selector, auto const& write) {
        QByteArray bytes(1, selector);
        QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        write(out);
        return bytes;
    };
    ClipboardFixture fixture;
    fixture.fixtureId = 12;
    fixture.templateKey = FixTemplateKey(812, 3, 7);
    fixture.position = QPointF(-40.5, 120.25);
    fixture.rotation = 90;
    fixture.layerId = 2;
    // A copy with a different id and with the largest 32-bit number in place of a layer id.
    // Position, rotation and template stay the same.
    ClipboardFixture unlayered = fixture;
    unlayered.fixtureId = 13;
    unlayered.layerId = 0xFFFFFFFF;
    writeSeed("clipboard_records", QStringLiteral("fixtures"),
              records('\0', [&](QDataStream& out) { out << fixture << unlayered; }));
    writeSeed("clipboard_records", QStringLiteral("links"), records('\1', [](QDataStream& out) {
                  // Two links between the same pair of fixtures, one in each direction. Their
                  // middle values are 255, the largest that fits in a byte, and 0.
                  out << ClipboardLink{12, 255, 13} << ClipboardLink{13, 0, 12};
              }));
    ClipboardGroup group;
    group.name = QStringLiteral("Upstage");
    group.colour = QColor(200, 40, 10);
    group.transformation.offset = QPointF(10, 20);
    group.transformation.anchor = QPointF(5, 5);
    group.transformation.rotation = 45;
    // 12 and 13 are the fixtures of the first seed. 2199 is far above them, as in the stored group
    // sample, so the set is long and mostly empty.
    group.fixtureIds.set(12);
    group.fixtureIds.set(13);
    group.fixtureIds.set(2199);
    // Keeps its default name, transformation and empty set of fixtures. Its colour is given as
    // hue, saturation and value; QColor remembers that form and streams it differently from the
    // RGB colour of the other group.
    ClipboardGroup unnamed;
    unnamed.colour = QColor::fromHsv(120, 255, 255);
    writeSeed("clipboard_records", QStringLiteral("groups"),
              records('\2', [&](QDataStream& out) { out << group << unnamed; }));
}

// Exchange files as the direct-connect page exports them.
void writeDirectConnectSeeds()
{
    using DirectConnect::Entry;
    // No port is given, so the entry is exported without one. The second file has entries both
    // with and without a port.
    DirectConnect::Entries const single{Entry{QStringLiteral("Stage"), 0xC0A80032, std::nullopt}};
    // The ports are absent, 40000, 80 and 1024, the last being the first number above the range
    // from 0 to 1023. The fourth entry has no name.
    DirectConnect::Entries const several{Entry{QStringLiteral("Front of house"), 0x0A000001, std::nullopt},
                                         Entry{QStringLiteral("Balcony"), 0x0A000002, quint16(40000)},
                                         Entry{QStringLiteral("Low port"), 0x0A000003, quint16(80)},
                                         Entry{QString(), 0xC0A80101, quint16(1024)}};
    writeSeed("direct_connect_import", QStringLiteral("single.json"),
              QJsonDocument(DirectConnect::entriesToJson(single)).toJson(QJsonDocument::Indented));
    writeSeed("direct_connect_import", QStringLiteral("several.json"),
              QJsonDocument(DirectConnect::entriesToJson(several)).toJson(QJsonDocument::Indented));
}

// An image of each format the bounded image reader reads, small, written by
// Qt's own writers where it has one, each behind the byte that asks for no
// format hint.
void writeBoundedImageSeeds()
{
    // The source picture for nearly every seed below. Its size keeps the colours within a byte:
    // red reaches 15 * 16 = 240 and green 11 * 20 = 220. The left half is opaque and the right
    // half has an alpha of 96, so formats with and without transparency come out differently.
    QImage image(16, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 16, y * 20, 128, x < 8 ? 255 : 96));
    }
    auto const seed = [](QString const& name, QByteArray const& bytes) {
        writeSeed("bounded_image", name, QByteArray(1, '\0') + bytes);
    };
    // Saves a picture in memory in the named format. If Qt has no writer for it the array stays
    // empty, which the loop below uses as its test.
    auto const encoded = [](QImage const& picture, char const* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, format);
        return bytes;
    };
    // Which of these yield a seed depends on the image plugins installed where the program runs. A
    // missing writer drops its format without a message, so another machine may produce fewer
    // files.
    for (char const* format : {"png", "jpg", "bmp", "ico", "cur", "icns", "ppm", "pgm", "pbm", "xbm", "xpm", "tif",
                               "webp", "wbmp"}) {
        QByteArray const bytes = encoded(image, format);
        if (!bytes.isEmpty())
            seed(QString::fromLatin1(format), bytes);
    }
    // This and the next seed convert the picture to 16 bits per channel first, one in colour and
    // one in grey, since the source has 8.
    seed(QStringLiteral("png16"), encoded(image.convertToFormat(QImage::Format_RGBA64), "png"));
    seed(QStringLiteral("grey16.png"), encoded(image.convertToFormat(QImage::Format_Grayscale16), "png"));
    // Colour profiles the PNG writer writes: one of named primaries and
    // curve, and one of primaries of its own, which the reading process
    // converts to sRGB.
    QImage profiled = image;
    // Sets the description of the colours and leaves the pixel values alone, so this seed and the
    // next differ from the plain PNG in their profile.
    profiled.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    seed(QStringLiteral("display_p3.png"), encoded(profiled, "png"));
    // The points are the white point, then red, green and blue, followed by a gamma of 2.4. As
    // they are given by value, the profile has no named set of primaries to refer to.
    profiled.setColorSpace(QColorSpace(QPointF(0.3127, 0.3290), QPointF(0.68, 0.31), QPointF(0.2, 0.7),
                                       QPointF(0.14, 0.06), QColorSpace::TransferFunction::Gamma, 2.4f));
    seed(QStringLiteral("own_primaries.png"), encoded(profiled, "png"));
    // Converted to a format without alpha before it is saved. The array is not const, because its
    // header is changed on the next line.
    QByteArray topDown = encoded(image.convertToFormat(QImage::Format_RGB32), "bmp");
    // The height is at offset 22 of a BMP file: 14 bytes of file header, then 4 for the size of
    // the info header and 4 for the width. A negative height, here -12, says that rows run from
    // top to bottom. The rows are not reordered, so the picture comes out upside down.
    qToLittleEndian<qint32>(-image.height(), topDown.data() + 22);
    seed(QStringLiteral("top_down.bmp"), topDown);
    // GIF, which Qt does not write: one pixel, one frame.
    seed(QStringLiteral("gif"), QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000"
                                                    "010001000002024401003b"));
    // An icon family of raw pixels with their mask, 32 x 32 at one bit.
    QByteArray family = QByteArray("icns") + QByteArray(4, '\0') + "ICN#" + QByteArray(4, '\0')
                        + QByteArray(256, '\x5a');
    // The whole family is 4 + 4 + 4 + 4 + 256 = 272 bytes, and its length goes to offset 4.
    // Lengths in this format count their own header and are big-endian.
    qToBigEndian<quint32>(quint32(family.size()), family.data() + 4);
    // The block's length is 8 for its name and length field plus 256 for the data. At one bit per
    // pixel, 32 x 32 takes 128 bytes, so the data is the picture and its mask.
    qToBigEndian<quint32>(8 + 256, family.data() + 12);
    seed(QStringLiteral("raw.icns"), family);
    // Embedded in the SVG below as base64, at the 4 by 3 size that its image element declares.
    QByteArray const png = encoded(image.scaled(4, 3), "png");
    seed(QStringLiteral("svg"),
         "<?xml version=\"1.0\"?><!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
         "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\"><svg xmlns=\"http://www.w3.org/2000/svg\" "
         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"16\" height=\"12\"><defs><linearGradient "
         "id=\"g\"><stop offset=\"0\" stop-color=\"red\"/></linearGradient></defs><a "
         "xlink:href=\"https://example.org/\"><rect width=\"8\" height=\"6\" fill=\"url(#g)\"/></a><text "
         "x=\"1\" y=\"10\">A</text><image width=\"4\" height=\"3\" xlink:href=\"data:image/png;base64,"
             + png.toBase64() + "\"/></svg>");
}

// One message of a reading process in feedReadingAnswers' input: a frame
// of its type with the payload, and with pixels a sealed memory file of
// their length.
QByteArray readingAnswerFrame(quint32 type, QByteArray const& payload, qint64 memoryFileLength = -1)
{
    // The record starts with four bytes: flags, the message type, and the payload's length in two
    // bytes with the high one first. The payload follows, and after it the length of the memory
    // file if there is one.
    QByteArray record(4, '\0');
    // A negative length, the default, means no memory file. Zero counts as a file with nothing in
    // it and sets the flags as well.
    record[0] = char(memoryFileLength >= 0 ? 0x08 | 0x40 : 0);
    record[1] = char(type);
    // The length has 16 bits, so a payload may have at most 65535 bytes; a longer one would be
    // recorded with a length that is too small.
    qToBigEndian<quint16>(quint16(payload.size()), record.data() + 2);
    record += payload;
    if (memoryFileLength >= 0) {
        // Five bytes, of which the length fills the first four; the fifth stays zero.
        QByteArray length(5, '\0');
        qToBigEndian<quint32>(quint32(memoryFileLength), length.data());
        record += length;
    }
    return record;
}

// Streams the arguments in the order given and returns the bytes. Their types decide the layout,
// so callers write quint64(1) where eight bytes are wanted.
template <typename... Values>
QByteArray readingAnswerPayload(Values const&... values)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    (void)std::initializer_list<int>{((void)(stream << values), 0)...};
    // The braced list above guarantees evaluation from left to right, which a plain function call
    // would not, so the fields are already in order here.
    return payload;
}

// The answers of reads served whole and refused, as the reading process
// writes them (serveBoundedImageRead, serveArchiveRead).
void writeReadingAnswersSeeds()
{
    // Puts the choice byte in front of the frames. The other helpers here produce frames or
    // payloads without it.
    auto const seed = [](QString const& name, char choice, QByteArray const& frames) {
        writeSeed("reading_answers", name, QByteArray(1, choice) + frames);
    };
    // An image result's fields as the reading process writes them.
    auto const imageResult = [](Gorvik::BoundedImage const& read) {
        QByteArray payload;
        QDataStream stream(&payload, QIODevice::WriteOnly);
        Gorvik::writeBoundedImageResult(stream, read);
        return payload;
    };
    // An image with everything beside its pixels filled in: resolution, a text and a named colour
    // space. 2835 dots per metre is about 72 per inch.
    Gorvik::BoundedImage argb32;
    argb32.image = QImage(4, 3, QImage::Format_ARGB32);
    argb32.image.fill(Qt::transparent);
    argb32.image.setDotsPerMeterX(2835);
    argb32.image.setDotsPerMeterY(2835);
    argb32.image.setText(QStringLiteral("Title"), QStringLiteral("a"));
    argb32.image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    argb32.decodedFormat = QImage::Format_ARGB32;
    argb32.fileFormat = "png";
    // The memory file has exactly the length of the pixels. Four pixels of four bytes make a row
    // of 16, and three rows make 48.
    seed(QStringLiteral("image_argb32"), 0,
         readingAnswerFrame(ReadingMessage::Result, imageResult(argb32),
                            qint64(argb32.image.bytesPerLine()) * argb32.image.height()));
    Gorvik::BoundedImage indexed;
    // Five one-byte pixels do not fill a row, as QImage pads rows to a multiple of four bytes. A
    // row has 8 bytes and the two rows 16, which is why the length below is taken from
    // bytesPerLine() and not from the width.
    indexed.image = QImage(5, 2, QImage::Format_Indexed8);
    // The table is set before the fill, so that index 0 has a colour. The fill also gives the
    // otherwise uninitialised pixels a fixed content.
    indexed.image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    indexed.image.fill(0);
    indexed.image.setColorSpace(
        QColorSpace(QColorSpace::Primaries::SRgb, QColorSpace::TransferFunction::Gamma, 2.2f));
    indexed.decodedFormat = QImage::Format_Indexed8;
    indexed.fileFormat = "gif";
    seed(QStringLiteral("image_indexed"), 2,
         readingAnswerFrame(ReadingMessage::Result, imageResult(indexed),
                            qint64(indexed.image.bytesPerLine()) * indexed.image.height()));
    // A refusal has no image, so the frame is made without a memory file length and carries just
    // the fields of the result.
    Gorvik::BoundedImage refused;
    refused.refusal = QStringLiteral("The image is damaged.");
    refused.notAnImage = true;
    seed(QStringLiteral("image_refused"), 0, readingAnswerFrame(ReadingMessage::Result, imageResult(refused)));
    // One journal entry as a frame. Its payload comes from ExtractionRecovery, so it follows the
    // layout the program itself uses.
    auto const journal = [](ExtractionJournalEntry::Kind kind, QString const& path, QString const& name) {
        return readingAnswerFrame(ReadingMessage::Journal, ExtractionRecovery::payloadOf({kind, path, name}));
    };
    // One progress frame, used in the middle of the extraction and again in the listing.
    QByteArray const progress = readingAnswerFrame(ReadingMessage::Progress, readingAnswerPayload(quint64(1)));
    // The folder d is announced before the file inside it. Each file entry names a temporary path
    // and the name it is to have, and the progress frame lies between the two files.
    QByteArray const extraction = journal(ExtractionJournalEntry::Folder, QStringLiteral("d"), QString())
                                  + journal(ExtractionJournalEntry::File, QStringLiteral("d/.extracting-7-0"),
                                            QStringLiteral("a.txt"))
                                  + progress
                                  + journal(ExtractionJournalEntry::File, QStringLiteral(".extracting-7-1"),
                                            QStringLiteral("b.txt"));
    // A commit has neither path nor name. It is kept apart from the extraction so that the seeds
    // below can stop before it or after it.
    QByteArray const commit = journal(ExtractionJournalEntry::Commit, QString(), QString());
    QByteArray const result
        = readingAnswerFrame(ReadingMessage::Result, readingAnswerPayload(true, QString(), false));
    // The full sequence: entries, commit, result. The next two seeds cut it short, the first after
    // the commit and the second before it, and each adds a bit to the choice byte.
    seed(QStringLiteral("contents_whole"), char(1 | 2), extraction + commit + result);
    seed(QStringLiteral("contents_ended_in_commit"), char(1 | 2 | 0x10), extraction + commit);
    seed(QStringLiteral("contents_ended_before_commit"), char(1 | 2 | 8), extraction);
    seed(QStringLiteral("journal_through_a_link"), char(1 | 2),
         journal(ExtractionJournalEntry::File, QStringLiteral("lnk/.extracting-sentinel"), QStringLiteral("victim"))
             + journal(ExtractionJournalEntry::Folder, QStringLiteral("lnk/emptydir"), QString()));
    // The names come as a string list in one message, the folder with a slash at its end. Progress
    // and the result follow.
    seed(QStringLiteral("listing"), char(1),
         readingAnswerFrame(ReadingMessage::Name,
                            readingAnswerPayload(QStringList{QStringLiteral("d/"), QStringLiteral("d/a.txt")}))
             + progress + result);
    // The request for input has an empty payload and precedes the first name.
    seed(QStringLiteral("listing_input_asked"), char(1 | 8),
         readingAnswerFrame(ReadingMessage::NeedInput, QByteArray())
             + readingAnswerFrame(ReadingMessage::Name, readingAnswerPayload(QStringList{QStringLiteral("a")}))
             + result);
    // The waits: the scripted reading program plays the rest of the input
    // (ReadingAnswersSteps), after the tens of milliseconds a cancel comes
    // at (none for 0).
    using namespace ReadingAnswersSteps;
    // Sets the top bit of the choice, which marks an input as a script, and puts the cancel time
    // behind it. The time is in tens of milliseconds, so the 20 below means 200 and the 10 means
    // 100.
    auto const waits = [&seed](QString const& name, char choice, char cancelAt, QByteArray const& steps) {
        seed(name, char(0x80 | choice), QByteArray(1, cancelAt) + steps);
    };
    // Turns a list of numbers into bytes. It takes ints so that step names and their arguments can
    // be mixed freely, but each is cut to a single byte, so an argument must lie between 0 and
    // 255.
    auto const steps = [](std::initializer_list<int> bytes) {
        QByteArray script;
        for (int byte : bytes)
            script += char(byte);
        return script;
    };
    waits(QStringLiteral("waits_image_stalled"), 0, 0, steps({Take, Stall, 63, Stall, 63}));
    // The order is the point here: the answer comes before the read has been taken.
    waits(QStringLiteral("waits_image_answered_before_taken"), 0, 0, steps({Answer, Take}));
    waits(QStringLiteral("waits_image_dribbled"), 0, 0, steps({Take, Dribble, 31}));
    // Take is written once, and the pair of steps behind it repeats twelve times. Were it inside
    // the repeated part, the script would take the read again in every round.
    waits(QStringLiteral("waits_image_spinning"), 0, 0,
          steps({Take}) + steps({Spin, 31, Stall, 5}).repeated(12));
    // Forty rounds of progress and a short stall, with no answer at the end.
    waits(QStringLiteral("waits_listing_progress_going_on"), 1, 0,
          steps({Take}) + steps({Progress, Stall, 3}).repeated(40));
    waits(QStringLiteral("waits_listing_answered_twice"), 1, 0, steps({Take, Answer, Answer}));
    waits(QStringLiteral("waits_contents_oversized_frame"), char(1 | 2), 0, steps({Take, Oversized, 0, Progress}));
    waits(QStringLiteral("waits_listing_descriptors"), 1, 0, steps({Take, Descriptors, 249}));
    // Here and in the next script the cancel time is not zero, so the read is to be ended by a
    // cancel instead of by its own time limit.
    waits(QStringLiteral("waits_listing_flood_cancelled"), 1, 20, steps({Take}) + steps({Flood, 15}).repeated(20));
    waits(QStringLiteral("waits_contents_holder_cancelled"), char(1 | 2), 10,
          steps({Take, LeaveAHolder, Stall, 63, Stall, 63}));
}

int main(int argc, char** argv)
{
    // Has to exist before Qt looks for its image plugins, whose search paths include the
    // application's folder. writeBoundedImageSeeds depends on them.
    QCoreApplication app(argc, argv);
    // Exactly one argument is accepted. Anything else prints the usage and returns 2 before a file
    // is touched.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    // Scratch space shared by the writers that go through real files, and removed when main
    // returns. Each writer uses file and folder names of its own in it, so a new one must not
    // reuse values, binary, text, object, tree or project_working_folders.
    QTemporaryDir const temp;
    // The writers do not read each other's seeds, so their order is free. They share just the root
    // folder, the temporary folder and the static samples.
    writeStreamSeeds(temp);
    writeArchiveFileSeeds(temp);
    writeReplicationSeeds();
    writeFolderArchiveSeeds(temp);
    writeVersionSeeds();
    writeFixturePackSeeds();
    writePanelPacketSeeds();
    writeSolvenorSeeds();
    writeProcessorPacketSeeds();
    writeCommMessageSeeds();
    writeFixtureLibrarySeeds();
    writeSlpSeeds();
    writeCameraMessageSeeds();
    writeClipboardRecordSeeds();
    writeProjectFileSeeds(temp);
    writeDirectConnectSeeds();
    writeBoundedImageSeeds();
    writeReadingAnswersSeeds();
    return 0;
}
