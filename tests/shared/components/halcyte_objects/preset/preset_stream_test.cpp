/*
 * Checks how Preset and EditPreset are stored: the exact bytes of the current layout, round trips
 * through binary and text streams, loading of layouts from version 502 down to 5, and errors on
 * damaged input. Old input is composed by layout(), which picks the fields by version and lets a
 * callback fill the video slot. loadAs() then feeds those bytes to load() under a chosen object
 * id, which decides whether the conversions for an edit preset apply. PositionPreset's table of
 * group placements is static and outlives a test, so the tests that fill it clear it first and
 * leave it empty.
 */
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/colour_processing/colour_space.h>
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/obsolete_masking_preset.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gorvik_core/io/owned_object_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>
#include <stdexcept>

namespace {

// The index counts from zero, so SDI 2 has index 1 and HDMI 1 has index 0.
VideoInputKey const kSdi2{VideoInputType::Sdi, 1};
VideoInputKey const kHdmi1{VideoInputType::Hdmi, 0};
// While old data loads, id 0 marks the edit preset and switches on its conversions; 5 is just a
// nonzero id for a stored preset. The same version 319 bytes gain a Gravisk part under id 0 and
// none under id 5.
constexpr quint32 kStoredId = 5;
constexpr quint32 kEditId = 0;

// The id the array loader hands every object under the stream's side key 0.
void loadAs(Preset& preset, QByteArray const& bytes, quint16 version, quint32 id)
{
    EXPECT_EQ(readFrom(bytes, version,
                       [&](InStream& in) {
                           // The id must be on the stream before load() runs, because load() bases
                           // its conversions on it.
                           in.setOOBData(0, QVariant(id));
                           preset.load(in);
                           // Old layouts keep the active area inside the video input record,
                           // although it ends up as a part of the preset. Nothing may remain under
                           // this side key once load() is done, or an area could reach an object
                           // it does not belong to.
                           EXPECT_FALSE(in.getOOBData(VideoInputPreset::activeAreaPresetKey).isValid());
                       }),
              0);
}

// The null tag that stands for an absent part.
void writeNone(OutStream& out)
{
    out.writeStartTag(_TAG_NULL, false);
    out.writeEndTag(_TAG_NULL);
}

// A video input preset for SDI 2 in the layout of the stream's version
// (below 250), with an old active area (1, 2)-(3, 4) and, from version 14,
// aspect-ratio lock 1 behind its properties.
void writeOldVideoInput(OutStream& out)
{
    quint16 const version = out.version();
    out.writeStartTag(VideoInputPreset::_getClassTag(), true);
    // The input key moved: up to version 5 it stands before block 107, from version 6 it comes
    // first inside the block. The two conditions exclude each other, so it is written exactly
    // once.
    if (version <= 5)
        out << quint8(kSdi2.type) << kSdi2.index;
    out.writeStartTag(107, true);
    if (version >= 6)
        out << quint8(kSdi2.type) << kSdi2.index;
    out.writeStartTag(ColourSpace::_getClassTag(), true);
    // save() writes the contents alone here, so the tags around them are written by hand.
    Rec709ColourSpace().save(out);
    out.writeEndTag(ColourSpace::_getClassTag());
    // The first number is the brightness. It is 101 while its neighbours are 100 or 0, so a reader
    // that starts one value off cannot pass the brightness check.
    out << qint16(101) << qint16(100) << qint16(0) << qint16(100);
    // Version 17 extended this run: version 249 gets six values, version 14 gets three. A wrong
    // count would shift everything behind it, the active area included.
    for (int n = 0; n < (version >= 17 ? 6 : 3); ++n)
        out << qint16(100);
    out << qint16(0) << qint16(0) << qint16(1920) << qint16(1080) << quint8(5);
    out.writeEndTag(107);
    // The area lies behind block 107 but still inside the outer block. Built from two corner
    // points, a QRect includes both, so this one is 3 wide and 3 high.
    out << QRect(QPoint(1, 2), QPoint(3, 4));
    if (version >= 14)
        out << quint8(1);
    out.writeEndTag(VideoInputPreset::_getClassTag());
}

// A preset in the layout of the given version: name "Old", kinds 0x0b,
// fade 1500, transition 1, enabled false where the layout has the flag, no
// colour part, a position part placing group 9 (or none), and what `video` writes
// where the video parts go.
QByteArray layout(quint16 version, std::function<void(OutStream&)> const& video, bool withPosition = true,
                  bool maskingRecord = false)
{
    // The fields are told apart by position alone, so the order of these writes is the layout
    // itself, and each condition adds bytes only for versions that have the field. Version 282,
    // for example, has block 52 but no enabled flag, no masking slot and no Gravisk slot, while
    // version 400 has all four.
    return bytesWritten(version, [&](OutStream& out) {
        if (version <= 403) {
            out.writeStartTag(52, false);
            out.writeEndTag(52);
        }
        // 0x0b sets the bits 1, 2 and 8. EveryVersionOfTheLadder expects the same number back, so
        // the mask has to come from the stream and not from the parts that were found.
        out << QStringLiteral("Old") << quint8(0x0b) << quint32(1500) << quint8(1);
        if (version >= 283)
            out << false;
        writeNone(out);
        PositionPreset placed;
        placed.addGroup(9, QPointF(1, 2), QPointF(3, 4), 45);
        // A null pointer still fills the slot, as an absent part. Leaving the slot out would make
        // the reader take the video data for the position part.
        writeOwnedObject(out, withPosition ? &placed : nullptr);
        video(out);
        // The slot exists in versions 300 to 500, both included, and is written even when there is
        // no record. From version 320 the Gravisk slot follows, which a reader would otherwise
        // mistake for this one.
        if (version >= 300 && version <= 500) {
            ObsoleteMaskingPreset masking;
            masking.properties.word = 7;
            writeOwnedObject(out, maskingRecord ? &masking : nullptr);
        }
        if (version >= 320)
            writeNone(out);
    });
}

// From version 250: current input SDI 2, an empty map and no active area.
void writeEmptyVideo(OutStream& out)
{
    // The current input has no entry in the map that follows. That is a valid state, and load()
    // must keep the key all the same.
    out << kSdi2;
    out.writeStartTag(_TAG_map, true);
    out << quint32(0);
    out.writeEndTag(_TAG_map);
    writeNone(out);
}

TEST(PresetStream, CurrentLayoutByteForByte)
{
    Preset preset;
    preset.name = QStringLiteral("A");
    // The low bytes 01 and 02 differ, so the expected bytes also pin down the byte order.
    preset.fadeTime = 0x102;
    preset.transition = FadeThroughBlack;
    // Bit 8 belongs to none of the four part kinds. Setting it by hand shows that the mask is
    // saved as it stands, without a part behind it.
    preset.editMask(Preset::Kind(8), true);
    // A string starts with its length in bytes, so "A" becomes 2 and the UTF-16 unit 0041. The
    // untouched input key is Internal with index 255, hence four zero bytes and ff. 0008 with a
    // count of 0 is the empty map, and each 0012 is an absent part. fromHex() skips the blanks
    // between the groups.
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { preset.save(out); }),
              QByteArray::fromHex("00000002 0041"      // name
                                  "08 00000102 01 01"  // kinds, fade, transition, enabled
                                  "0012 0012"          // colour, position
                                  "00000000 ff"        // current input key
                                  "0008 00000000"      // video input presets
                                  "0012 0012"));       // active area, Gravisk

    EditPreset edit;
    edit.activePresetId = 3;
    QByteArray const editBytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { edit.save(out); });
    // The name was never set: a null string is stored as ffffffff, whereas an empty one would have
    // the length 0.
    EXPECT_TRUE(editBytes.startsWith(QByteArray::fromHex("ffffffff 00 00000000 00 01 0012")));
    // An edit preset appends its active preset id to what Preset saves. The two 0012 before it are
    // the absent active area and Gravisk part.
    EXPECT_TRUE(editBytes.endsWith(QByteArray::fromHex("0012 0012 00000003")));
}

TEST(PresetStream, EveryPartRoundTrips)
{
    Preset preset;
    preset.name = QStringLiteral("Full");
    preset.fadeTime = 300000;
    preset.enabled = false;
    // Each part sits in a named pointer because swapContents() takes its arguments by reference
    // and puts the replaced part back into them.
    smart_ptr<VideoInputPreset> sdi(new VideoInputPreset);
    sdi->properties = VideoInputProperties(kSdi2);
    smart_ptr<VideoInputPreset> hdmi(new VideoInputPreset);
    hdmi->properties = VideoInputProperties(kHdmi1);
    hdmi->properties.hue = -4;
    smart_ptr<ActiveAreaPreset> area(new ActiveAreaPreset);
    area->activeArea = QRect(1, 2, 300, 400);
    smart_ptr<ColourPreset> colour(new ColourPreset);
    colour->globalColourGains.blue = 9;
    smart_ptr<PositionPreset> position(new PositionPreset);
    position->addGroup(3, QPointF(1.5, 2.5), QPointF(3, 4), 90);
    smart_ptr<GraviskPreset> gravisk(new GraviskPreset);
    gravisk->setInputProperties(kHdmi1, Gravisk::InputProperties());
    Preset::Kinds kinds = Preset::Kinds(Preset::Kind(8));
    preset.swapContents(kinds, sdi, area, colour, position, gravisk);
    // The long form of swapContents() takes a single video input, so the second one goes in by
    // itself. Both are in the map before HDMI 1 becomes the current input.
    preset.swapContents(hdmi);
    preset.setCurrentInputKey(kHdmi1);

    EditPreset edit(preset);
    edit.activePresetId = 12;
    for (Preset* const original : {&preset, static_cast<Preset*>(&edit)}) {
        SCOPED_TRACE(original->getInstanceTag());
        QByteArray const bytes =
            bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { original->save(out); });
        // save() writes no class tag in front of the contents, so the reader must already be an
        // object of the right class; 221 is the instance tag of EditPreset.
        std::unique_ptr<Preset> const read(original->getInstanceTag() == 221 ? new EditPreset : new Preset);
        loadAs(*read, bytes, Halcyte::archiveVersion, kStoredId);
        // Comparing a second save covers the saved fields at once, but a field that both save()
        // and load() forget would go unnoticed. The checks of single values below close that gap
        // for the hue and the blue gain.
        EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { read->save(out); }), bytes);
        EXPECT_EQ(read->kinds(), original->kinds());
        EXPECT_EQ(read->videoInputPreset(kHdmi1)->properties.hue, -4);
        EXPECT_EQ(read->colourPreset()->globalColourGains.blue, 9);
    }
    // Bit 8 comes from the kinds argument, the colour, position and Gravisk bits from the parts
    // handed over, and the video bit from the entry of the current input.
    EXPECT_EQ(preset.kinds(), Preset::Kinds(Preset::Kind(8)) | Preset::ColourKind | Preset::PositionKind
                                  | Preset::VideoKind | Preset::GraviskKind);
}

TEST(PresetStream, TextStreamRoundTrip)
{
    EditPreset edit;
    edit.name = QStringLiteral("Text");
    edit.activePresetId = 9;
    smart_ptr<VideoInputPreset> hdmi(new VideoInputPreset);
    hdmi->properties = VideoInputProperties(kHdmi1);
    smart_ptr<PositionPreset> position(new PositionPreset);
    position->addGroup(2, QPointF(0.5, 1), QPointF(2, 3), 45);
    smart_ptr<ColourPreset> colour(new ColourPreset);
    Preset::Kinds kinds;
    smart_ptr<ActiveAreaPreset> noArea;
    smart_ptr<GraviskPreset> gravisk(new GraviskPreset);
    edit.swapContents(kinds, hdmi, noArea, colour, position, gravisk);
    edit.setCurrentInputKey(kHdmi1);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("preset.hft"));
    {
        // The inner block ends the writer's life before the same path is opened for reading.
        TextOutStream out(Halcyte::archiveVersion);
        out.open(path, nullptr);
        // Unlike a plain save(), this records the class as well, so the reader can create the
        // object from the file alone. Reading through the base type then has to yield an
        // EditPreset.
        writeOwnedObject<Archive::ObjectBase>(out, &edit);
        out.close();
    }
    TextInStream in(0);
    in.open(path, Halcyte::archiveVersion, nullptr);
    std::unique_ptr<Archive::ObjectBase> const read = readOwnedObject<Archive::ObjectBase>(in);
    // The unique_ptr stays the owner; the cast only looks at the object and gives null for any
    // other class.
    auto const* const preset = dynamic_cast<EditPreset const*>(read.get());
    ASSERT_NE(preset, nullptr);
    auto saved = [](Preset const& p) {
        return bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { p.save(out); });
    };
    // The binary form serves as the comparison, and it includes the active preset id 9 as its last
    // four bytes.
    EXPECT_EQ(saved(*preset), saved(edit));
}

TEST(PresetStream, EveryVersionOfTheLadder)
{
    struct Case {
        char const* name;
        quint16 version;
        quint32 id;
        quint8 transition;
        bool enabled;
        bool gainsGravisk;
    };
    // The rows stand on both sides of the layout changes. Version 320 has a Gravisk slot, so an
    // empty one is taken at its word even for the edit preset. Version 319 has no such slot, and
    // there only the edit preset gets a new part.
    Case const cases[] = {
        {"current", 502, kStoredId, 1, false, false},
        {"501: no masking part", 501, kStoredId, 1, false, false},
        {"500: masking part", 500, kStoredId, 1, false, false},
        {"400: a masking record, read and dropped", 400, kStoredId, 1, false, false},
        {"404: no base block", 404, kStoredId, 1, false, false},
        {"403: base block", 403, kStoredId, 1, false, false},
        {"320: Gravisk part", 320, kEditId, 1, false, false},
        {"319 stored preset", 319, kStoredId, 1, false, false},
        {"319 edit preset gains Gravisk", 319, kEditId, 1, false, true},
        {"300: masking part", 300, kStoredId, 1, false, false},
        {"299: none", 299, kStoredId, 1, false, false},
        {"283: enabled flag", 283, kStoredId, 1, false, false},
        {"282: enabled by default", 282, kStoredId, 1, true, false},
        {"250: key, map and area", 250, kStoredId, 1, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Preset read;
        // Only version 400 carries a real masking record; the other versions from 300 to 500 get
        // an empty slot. The record must be consumed in full, or the slot behind it would be read
        // from the wrong place.
        loadAs(read, layout(c.version, writeEmptyVideo, true, c.version == 400), c.version, c.id);
        EXPECT_EQ(read.name, QStringLiteral("Old"));
        EXPECT_EQ(read.fadeTime, 1500u);
        EXPECT_EQ(read.transition, Transition(c.transition));
        // layout() writes false from version 283 on. Versions 282 and 250 have no flag, so true
        // can only be the default.
        EXPECT_EQ(read.enabled, c.enabled);
        EXPECT_EQ(read.colourPreset(), nullptr);
        ASSERT_NE(read.positionPreset(), nullptr);
        EXPECT_EQ(read.positionPreset()->transformation(9).rotation, 45.0);
        EXPECT_EQ(read.currentInputKey(), kSdi2);
        EXPECT_TRUE(read.videoInputPresets().empty());
        EXPECT_EQ(read.activeAreaPreset(), nullptr);
        EXPECT_EQ(read.graviskPreset() != nullptr, c.gainsGravisk);
        // A part gained while loading must also set its kind: 0x0b with 0x10 added gives 0x1b.
        quint8 const kinds = 0x0b | (c.gainsGravisk ? 0x10 : 0);
        EXPECT_EQ(int(read.kinds()), kinds);
    }
}

TEST(PresetStream, OldLayoutsWithASingleVideoInput)
{
    struct Case {
        char const* name;
        quint16 version;
        bool withInput;
        quint8 transition;
        quint8 lock;
    };
    // All rows store the transition 1, but below version 100 it has to come back as 0. The lock of
    // the row without an input is never compared, since that row leaves the loop early.
    Case const cases[] = {
        {"249 with an input", 249, true, 1, 1},
        {"249 without", 249, false, 1, 0},
        {"100: transition kept", 100, true, 1, 1},
        {"99: transition dropped", 99, true, 0, 1},
        {"14: area with its lock", 14, true, 0, 1},
        {"13: area without a lock", 13, true, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Preset read;
        // Before version 250 the video slot holds one record or nothing. Loading splits that
        // record into a map entry, the current input key and the active area.
        loadAs(read, layout(c.version, c.withInput ? writeOldVideoInput : writeNone), c.version, kStoredId);
        EXPECT_EQ(read.transition, Transition(c.transition));
        EXPECT_TRUE(read.enabled);
        EXPECT_EQ(read.graviskPreset(), nullptr);
        if (!c.withInput) {
            // Without a record the key keeps its default. The extra parentheses stop the macro
            // from splitting its arguments at the comma inside the braces.
            EXPECT_EQ(read.currentInputKey(), (VideoInputKey{VideoInputType::Internal, 255}));
            EXPECT_TRUE(read.videoInputPresets().empty());
            EXPECT_EQ(read.activeAreaPreset(), nullptr);
            continue;
        }
        EXPECT_EQ(read.currentInputKey(), kSdi2);
        ASSERT_EQ(read.videoInputPresets().size(), 1u);
        EXPECT_EQ(read.videoInputPreset(kSdi2)->properties.brightness, 101);
        ASSERT_NE(read.activeAreaPreset(), nullptr);
        EXPECT_EQ(read.activeAreaPreset()->activeArea, QRect(QPoint(1, 2), QPoint(3, 4)));
        EXPECT_EQ(read.activeAreaPreset()->aspectRatioLock, c.lock);
    }
}

TEST(PresetStream, OldEditPresetsTakeOverAndEmptyTheGroupPlacements)
{
    struct Case {
        char const* name;
        quint16 version;
        quint32 id;
        bool withPosition;
        std::set<quint32> groups;
        bool tableEmptied;
    };
    // In version 6 the edit preset adds the waiting groups 1 and 2 to group 9 from the stream. In
    // version 5 the stream has no position part, so one is created for groups 1 and 2 alone.
    // Version 7, or a nonzero id, leaves both the table and the loaded part as they were.
    Case const cases[] = {
        {"6 edit preset", 6, kEditId, true, {1, 2, 9}, true},
        {"5 edit preset without a position part", 5, kEditId, false, {1, 2}, true},
        {"7 edit preset", 7, kEditId, true, {9}, false},
        {"6 stored preset", 6, kStoredId, true, {9}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is static, and the rows that do not take it over leave their entries behind,
        // so each row starts by clearing it.
        PositionPreset::clearGroupLoadTransformations();
        PositionPreset::storeGroupLoadTransformation(1, QPointF(10, 11), QPointF(12, 13), 14);
        PositionPreset::storeGroupLoadTransformation(2, QPointF(20, 21), QPointF(22, 23), 24);
        Preset read;
        loadAs(read, layout(c.version, writeNone, c.withPosition), c.version, c.id);
        ASSERT_NE(read.positionPreset(), nullptr);
        EXPECT_EQ(read.positionPreset()->groupMask(), c.groups);
        if (c.groups.count(2)) {
            // Of the two stored points the second is the anchor, which for group 2 is (22, 23).
            EXPECT_EQ(read.positionPreset()->transformation(2).anchor, QPointF(22, 23));
        }
        EXPECT_EQ(PositionPreset::groupLoadTransformations().empty(), c.tableEmptied);
    }
    // The last row leaves groups 1 and 2 in the table, where the next edit preset of an old
    // version would pick them up.
    PositionPreset::clearGroupLoadTransformations();

}

// An old project as the array loader reads it: its groups, then its edit
// preset, each with its object id under side key 0.
std::set<quint32> loadOldProject(std::vector<quint32> const& groupIds)
{
    for (quint32 const id : groupIds) {
        QByteArray const group = bytesWritten(6, [&](OutStream& out) {
            out.writeStartTag(52, false);
            out.writeEndTag(52);
            // In version 6 a group carries its own placement: two points and a rotation. Loading
            // the group puts that placement into the static table under the id from side key 0.
            out << QStringLiteral("Group") << quint32(0xff0000ff) << QPointF(id, id) << QPointF(1, 1) << 0.0;
            out.writeStartTag(_TAG_set, true);
            out << quint32(0);
            out.writeEndTag(_TAG_set);
        });
        // The group itself is gone at the end of each pass; only its table entry lasts until the
        // preset is loaded.
        Group read;
        EXPECT_EQ(readFrom(group, 6,
                           [&](InStream& in) {
                               in.setOOBData(0, QVariant(id));
                               read.load(in);
                           }),
                  0);
    }
    Preset edit;
    // The stream has no position part, so the resulting group mask shows exactly what the table
    // held.
    loadAs(edit, layout(6, writeNone, false), 6, kEditId);
    return edit.positionPreset()->groupMask();
}

TEST(PresetStream, TwoOldProjectsOneAfterTheOther)
{
    PositionPreset::clearGroupLoadTransformations();
    EXPECT_EQ(loadOldProject({1, 2}), (std::set<quint32>{1, 2}));
    // A result of 1, 2 and 3 would mean that placements of the first project had leaked into the
    // second. Loading an edit preset must therefore empty the table.
    EXPECT_EQ(loadOldProject({3}), (std::set<quint32>{3}));
    EXPECT_TRUE(PositionPreset::groupLoadTransformations().empty());
}

TEST(PresetStream, EditPresetLayouts)
{
    struct Case {
        char const* name;
        quint16 version;
        bool wrapped;
    };
    Case const cases[] = {
        {"current", 502, false},
        {"404: unwrapped", 404, false},
        {"403: wrapped with its base block inside", 403, true},
        {"320", 320, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = layout(c.version, writeEmptyVideo);
        // 0x0067 is 103, the instance tag of Preset. Up to version 403 the tag precedes the base
        // part of an edit preset, and block 52 follows it.
        if (c.wrapped)
            bytes = QByteArray::fromHex("0067") + bytes;
        bytes += QByteArray::fromHex("00000007");
        EditPreset read;
        loadAs(read, bytes, c.version, kEditId);
        EXPECT_EQ(read.activePresetId, 7u);
        EXPECT_EQ(read.name, QStringLiteral("Old"));
        EXPECT_EQ(read.currentInputKey(), kSdi2);
        ASSERT_NE(read.positionPreset(), nullptr);
        // An unwrapped 403 stream, or a wrapped current one, is damaged.
        QByteArray const other = c.wrapped ? bytes.mid(2) : QByteArray::fromHex("0067") + bytes;
        EditPreset damaged;
        // Without its tag, the old stream offers block 52 where 103 is expected. With a tag too
        // many, the name length of the newer stream reads as 0x00670000, a string of 6,750,208
        // bytes that the data cannot supply.
        EXPECT_THROW(readFrom(other, c.version, [&](InStream& in) { damaged.load(in); }), std::runtime_error);
    }
}

TEST(PresetStream, DamagedStreamsFailCleanly)
{
    Preset full;
    full.name = QStringLiteral("X");
    smart_ptr<VideoInputPreset> sdi(new VideoInputPreset);
    sdi->properties = VideoInputProperties(kSdi2);
    smart_ptr<ColourPreset> colour(new ColourPreset);
    smart_ptr<GraviskPreset> gravisk(new GraviskPreset);
    smart_ptr<ActiveAreaPreset> area(new ActiveAreaPreset);
    smart_ptr<PositionPreset> position(new PositionPreset);
    position->addGroup(4, QPointF(1, 1), QPointF(2, 2), 3);
    Preset::Kinds kinds;
    full.swapContents(kinds, sdi, area, colour, position, gravisk);
    // The preset holds one part of every type, so the cuts below also fall inside the data of each
    // of them. The longest cut lacks just the last byte.
    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { full.save(out); });

    // Every cut loses data the layout needs.
    for (int size = 0; size < bytes.size(); ++size) {
        // Each cut gets a new object, because a load that failed may already have filled some
        // fields.
        Preset read;
        EXPECT_THROW(readFrom(bytes.left(size), Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }),
                     std::runtime_error)
            << "cut at " << size;
    }

    auto current = [](std::function<void(OutStream&)> const& parts) {
        return bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) {
            // This valid head ends right before the colour slot, so whatever a case writes first
            // is read as the colour part.
            out << QString() << quint8(0) << quint32(0) << quint8(0) << true;
            parts(out);
        });
    };
    // The lambdas below refer to these parts, which works because current() runs them at once and
    // the table keeps only the finished bytes.
    PositionPreset const placed;
    ColourPreset const colourPart;
    GraviskPreset const graviskPart;
    struct Case {
        char const* name;
        QByteArray bytes;
    };
    Case const cases[] = {
        {"a position part where the colour part goes", current([&](OutStream& out) {
             writeOwnedObject(out, &placed);
         })},
        {"a colour part where the position part goes", current([&](OutStream& out) {
             writeNone(out);
             writeOwnedObject(out, &colourPart);
         })},
        {"a Gravisk part in the video input map", current([&](OutStream& out) {
             writeNone(out);
             writeNone(out);
             out << kSdi2;
             out.writeStartTag(_TAG_map, true);
             out << quint32(1) << kSdi2;
             // The map announces one entry for SDI 2, and the part behind the key is a known
             // class, only the wrong one.
             writeOwnedObject(out, &graviskPart);
         })},
        {"a tag nobody registered", current([&](OutStream& out) { out.writeStartTag(9999, false); })},
        {"a map without its tag", current([&](OutStream& out) {
             writeNone(out);
             writeNone(out);
             // The count stands where the map's tag is expected.
             out << kSdi2 << quint32(0);
         })},
        {"a map count far beyond the data", current([&](OutStream& out) {
             writeNone(out);
             writeNone(out);
             out << kSdi2;
             out.writeStartTag(_TAG_map, true);
             // The error must be a runtime_error. Reserving room for 0x7fffffff entries up front
             // could end in bad_alloc or length_error instead, and neither derives from it.
             out << quint32(0x7fffffff);
         })},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Preset read;
        EXPECT_THROW(readFrom(c.bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }),
                     std::runtime_error);
    }
}

} // namespace
