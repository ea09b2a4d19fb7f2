/*
 * Covers live control profiles from a single control definition, through the template that lists
 * controls, to the profile that binds those controls to groups and video inputs. The in-memory
 * tests check footprint, bindings, ranges and assignment from a template. The stream tests build
 * on shared byte constants, nesting the sample control in a template and that template in a
 * profile, and compare them with what is saved and loaded at different format versions. A layout
 * change in the control therefore shows up in the template and profile tests as well.
 */
#include <halcyte_objects/live_control/live_control_def.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_profile_template.h>

#include <halcyte_objects/data_model/archive_version.h>

#include <archive/object_base.h>

#include <gorvik_core/io/owned_object_stream.h>
#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "../data_model/versioned_stream.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Indexes = std::vector<unsigned int>;

// The key of a control that is bound to no video input. Fresh profiles are filled with it, and
// searching for it finds the unbound controls.
VideoInputKey const kNoKey{VideoInputType::Internal, 255};
VideoInputKey const kHdmi0{VideoInputType::Hdmi, 0};
VideoInputKey const kSdi1{VideoInputType::Sdi, 1};

// Fields not set here keep the defaults of LiveControlDef, such as the full 16-bit range. The
// target is 0 unless given, which differs from the default of 255 in the definition itself.
LiveControlDef control(quint8 property, quint8 size = 8, quint8 target = 0)
{
    LiveControlDef def;
    def.property = property;
    def.size = size;
    def.target = target;
    return def;
}

LiveControlProfileTemplate templateOf(std::vector<LiveControlDef> const& controls, char const* name = "T")
{
    LiveControlProfileTemplate t;
    t.setName(QString::fromLatin1(name));
    for (LiveControlDef const& def : controls)
        t.push_back(def);
    return t;
}

TEST(LiveControlProfileTemplate, FootprintCountsSixteenBitControlsTwiceAndFollowsLaterControls)
{
    EXPECT_EQ(LiveControlProfileTemplate().footprint(), 0u);

    // Only a size of 16 counts as two; 12 counts as one like 8 does. The sum is 1 + 2 + 1 + 2 + 1
    // = 7, and the 16-bit control pushed later makes it 9.
    LiveControlProfileTemplate t =
        templateOf({control(0), control(1, 16), control(2), control(3, 16), control(4, 12)});
    EXPECT_EQ(t.count(), 5u);
    EXPECT_EQ(t.footprint(), 7u);
    // A control added after the footprint was asked for counts too.
    t.push_back(control(5, 16));
    EXPECT_EQ(t.count(), 6u);
    EXPECT_EQ(t.footprint(), 9u);
    // A copy, and a profile made from it, take the same value.
    EXPECT_EQ(LiveControlProfile(t).footprint(), 9u);
}

TEST(LiveControlProfileTemplate, ControllablePropertiesStayInsideTheValidSet)
{
    // The indexes in the cases are positions in this list, while the expected bits are property
    // numbers. Index 2 is property 29 and index 5 is property 30. Properties 31 and 200, at
    // positions 3 and 4, lie outside the set and must be skipped, and so must positions past the
    // last control.
    LiveControlProfileTemplate const t = templateOf({control(0), control(0), control(29), control(31),
                                                     control(200), control(30), control(17)});
    struct Case {
        char const* name;
        Indexes indexes;
        std::vector<int> bits;
    };
    Case const cases[] = {
        {"repeated and last", {0, 1, 2}, {0, 29}},
        {"invalid properties set nothing", {3, 4}, {}},
        {"highest valid property", {5, 4}, {30}},
        {"indexes beyond the controls", {6, 7, 1000}, {17}},
        {"none", {}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        LiveControlProfileTemplate::PropertySet expected;
        for (int bit : c.bits)
            expected.set(bit);
        EXPECT_EQ(t.getControllableProperties(c.indexes), expected);
    }
}

TEST(LiveControlProfile, MadeFromATemplateEveryControlIsUnbound)
{
    LiveControlProfileTemplate const t =
        templateOf({control(17, 8, 2), control(0, 16, 1), control(14, 8, 2), control(10)}, "Four");
    LiveControlProfile const profile(t);
    EXPECT_EQ(profile.name(), QStringLiteral("Four"));
    EXPECT_EQ(profile.count(), 4u);
    EXPECT_EQ(profile.controlDef(1), t.controlDef(1));
    // 0xFFFFFFFF marks a control without a group. It works as an ordinary search value, so looking
    // it up lists the unbound controls.
    EXPECT_EQ(profile.groupIds(), std::vector<quint32>(4, 0xFFFFFFFF));
    EXPECT_EQ(profile.sourceKeys(), std::vector<VideoInputKey>(4, kNoKey));
    EXPECT_EQ(profile.controlIndexesForGroup(0xFFFFFFFF), (Indexes{0, 1, 2, 3}));
    EXPECT_EQ(profile.controlIndexesForSourceKey(kNoKey), (Indexes{0, 1, 2, 3}));
    EXPECT_EQ(profile.protocol, 0u);
    EXPECT_EQ(profile.universe, 0u);
    EXPECT_EQ(profile.startAddress, 0u);
    EXPECT_FALSE(profile.enabled);
}

TEST(LiveControlProfile, BindingsAndRanges)
{
    LiveControlProfile profile(templateOf({control(17, 8, 2), control(0, 8, 1), control(14, 8, 2), control(1)}));
    // A control holds one group and one source key, and a later assignment replaces the earlier
    // one: control 2 goes from group 7 to 9, and control 3 from HDMI to SDI. Control 3 has target
    // 0 and still accepts a source key, so binding does not depend on the target.
    profile.assignGroup({0, 2}, 7);
    profile.assignGroup({2}, 9);
    profile.assignSourceKey({1, 3}, kHdmi0);
    profile.assignSourceKey({3}, kSdi1);
    EXPECT_EQ(profile.groupId(0), 7u);
    EXPECT_EQ(profile.groupId(1), 0xFFFFFFFFu);
    EXPECT_EQ(profile.controlIndexesForGroup(9), Indexes{2});
    EXPECT_EQ(profile.controlIndexesForGroup(5), Indexes{});
    EXPECT_EQ(profile.controlIndexesForGroup(0xFFFFFFFF), (Indexes{1, 3}));
    EXPECT_EQ(profile.sourceKey(1), kHdmi0);
    EXPECT_EQ(profile.controlIndexesForSourceKey(kHdmi0), Indexes{1});
    // Type and index must both match.
    EXPECT_EQ(profile.controlIndexesForSourceKey({VideoInputType::Sdi, 0}), Indexes{});
    EXPECT_EQ(profile.controlIndexesForSourceKey(kSdi1), Indexes{3});

    // The range belongs to the single control and is visible through its definition too. Control 0
    // keeps the full signed 16-bit range.
    profile.setMinimum(1, -5);
    profile.setMaximum(1, 500);
    EXPECT_EQ(profile.minimum(1), -5);
    EXPECT_EQ(profile.maximum(1), 500);
    EXPECT_EQ(profile.controlDef(1).minimum, -5);
    EXPECT_EQ(profile.minimum(0), -32768);
    EXPECT_EQ(profile.maximum(0), 32767);

    // The clone is owned by the caller and has to carry the bindings and changed ranges, not just
    // the template part.
    std::unique_ptr<LiveControlProfile> const copy(profile.clone());
    EXPECT_EQ(copy->groupIds(), profile.groupIds());
    EXPECT_EQ(copy->sourceKeys(), profile.sourceKeys());
    EXPECT_EQ(copy->maximum(1), 500);
    EXPECT_EQ(copy->getInstanceTag(), 117u);
}

TEST(LiveControlProfile, AssigningATemplateUnbindsButKeepsTheChannels)
{
    // Both kinds of binding and the channel settings are given non-default values first, so that
    // the assignments below show which of them survive.
    LiveControlProfile profile(templateOf({control(17, 8, 2), control(0, 8, 1)}));
    profile.setProtocol(LiveControlProfile::Sacn);
    profile.startAddress = 20;
    profile.enabled = true;
    profile.assignGroup({0}, 4);
    profile.assignSourceKey({1}, kHdmi0);

    // Its own template part changes nothing.
    profile = static_cast<LiveControlProfileTemplate const&>(profile);
    // The source of the assignment is the profile itself seen as a template. Handled like a
    // foreign template, it would have reset this group and the key below.
    EXPECT_EQ(profile.groupId(0), 4u);
    EXPECT_EQ(profile.sourceKey(1), kHdmi0);

    // The new control count differs from the old one, so the bindings must be resized from two to
    // three as well as reset. The footprint is 1 + 1 + 2 = 4.
    profile = templateOf({control(1), control(2), control(3, 16)}, "Three");
    EXPECT_EQ(profile.name(), QStringLiteral("Three"));
    EXPECT_EQ(profile.count(), 3u);
    EXPECT_EQ(profile.footprint(), 4u);
    EXPECT_EQ(profile.groupIds(), std::vector<quint32>(3, 0xFFFFFFFF));
    EXPECT_EQ(profile.sourceKeys(), std::vector<VideoInputKey>(3, kNoKey));
    EXPECT_EQ(profile.protocol, quint32(LiveControlProfile::Sacn));
    // This 1 was set by setProtocol for sACN before the assignment, and it is kept along with the
    // protocol.
    EXPECT_EQ(profile.universe, 1u);
    EXPECT_EQ(profile.startAddress, 20u);
    EXPECT_TRUE(profile.enabled);
}

TEST(LiveControlProfile, ChoosingAProtocolSetsItsUniverse)
{
    struct Case {
        quint32 protocol;
        quint16 universe;
    };
    // Protocol 3 starts at universe 1 and the others at 0. Number 9 is stored as given, without
    // being rejected.
    Case const cases[] = {{1, 0}, {2, 0}, {3, 1}, {5, 0}, {0, 0}, {9, 0}};
    LiveControlProfile profile;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.protocol);
        // Set again in each round, because a universe left over from the previous case could hide
        // a missing reset.
        profile.universe = 7;
        profile.setProtocol(c.protocol);
        EXPECT_EQ(profile.protocol, c.protocol);
        EXPECT_EQ(profile.universe, c.universe);
    }
}

// Property 17, 16 bits, little-endian, range -100..1000, instance 2, target 2;
// framed by its tag.
QByteArray const kDefBody = hexBytes("11" "10" "01" "ff9c" "03e8" "02" "02");
// The two bytes in front are the tag that a control carries inside a template. This constant must
// stay below kDefBody, since namespace-scope objects in one source file are initialised in order
// of definition.
QByteArray const kDef = hexBytes("0079") + kDefBody;

// Each field differs from its default, so a field dropped in saving or loading is noticed. The
// values must stay in step with kDefBody.
LiveControlDef sampleDef()
{
    LiveControlDef def = control(17, 16, 2);
    def.byteOrder = LiveControlDef::LittleEndian;
    def.minimum = -100;
    def.maximum = 1000;
    def.instance = 2;
    return def;
}

TEST(LiveControlDef, StreamFormAndOlderLayouts)
{
    EXPECT_EQ(bytesWritten(502, [](OutStream& out) { sampleDef().save(out); }), kDefBody);

    struct Case {
        quint16 version;
        QByteArray bytes;
        quint8 byteOrder;
        quint8 target;
    };
    // Byte order is stored from version 40; older controls load as little-endian (1). The target
    // is stored from version 34, and version 33 yields 255. The rows for 40 and 39 differ in just
    // the third byte, which is the byte order.
    Case const cases[] = {
        {502, kDefBody, 1, 2},
        {40, hexBytes("11" "10" "00" "ff9c" "03e8" "02" "02"), 0, 2},
        {39, hexBytes("11" "10" "ff9c" "03e8" "02" "02"), 1, 2},
        {34, hexBytes("11" "10" "ff9c" "03e8" "02" "01"), 1, 1},
        {33, hexBytes("11" "10" "ff9c" "03e8" "02"), 1, 255},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        LiveControlDef def;
        // Set to the opposite of what the old versions must supply, so that a load that leaves the
        // field alone fails.
        def.byteOrder = 0;
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { def.load(in); }), 0);
        EXPECT_EQ(def.property, 17);
        EXPECT_EQ(def.size, 16);
        EXPECT_EQ(def.byteOrder, c.byteOrder);
        EXPECT_EQ(def.minimum, -100);
        EXPECT_EQ(def.maximum, 1000);
        EXPECT_EQ(def.instance, 2);
        EXPECT_EQ(def.target, c.target);
    }
}

TEST(LiveControlDef, Defaults)
{
    LiveControlDef const def;
    // 31 lies outside the valid properties, so a control that was never filled in adds nothing to
    // a property set.
    EXPECT_EQ(def.property, 31);
    EXPECT_EQ(def.size, 8);
    EXPECT_EQ(def.byteOrder, 0);
    EXPECT_EQ(def.minimum, -32768);
    EXPECT_EQ(def.maximum, 32767);
    EXPECT_EQ(def.instance, 255);
    EXPECT_EQ(def.target, 255);
}

// Name "ab", then a vector of the one sample control.
QByteArray const kTemplate = hexBytes("00000004" "0061" "0062" "0006" "00000001") + kDef;

TEST(LiveControlProfileTemplate, StreamFormOmitsTheFootprintAndOldOnesAreDropped)
{
    LiveControlProfileTemplate t = templateOf({sampleDef()}, "ab");
    // Asked for before saving, to show that a computed footprint still does not reach the stream.
    EXPECT_EQ(t.footprint(), 2u);
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { t.save(out); }), kTemplate);

    // Loading replaces the controls, so the footprint is computed afresh.
    LiveControlProfileTemplate loaded = templateOf({control(1), control(2), control(3)});
    // Computes the value 3 before loading. If loading kept it, the later check for 2 would fail.
    EXPECT_EQ(loaded.footprint(), 3u);
    EXPECT_EQ(readFrom(kTemplate, 502, [&](InStream& in) { loaded.load(in); }), 0);
    EXPECT_EQ(loaded.name(), QStringLiteral("ab"));
    ASSERT_EQ(loaded.count(), 1u);
    EXPECT_EQ(loaded.controlDef(0), sampleDef());
    EXPECT_EQ(loaded.footprint(), 2u);

    // Up to version 33 the stream is read and its template dropped.
    QByteArray const old = hexBytes("00000004" "0061" "0062" "0006" "00000001" "0079" "11" "10" "ff9c" "03e8" "02");
    EXPECT_EQ(readFrom(old, 33, [&](InStream& in) { loaded.load(in); }), 0);
    // The old name "ab" is dropped together with the controls, and the name becomes null, not
    // merely empty.
    EXPECT_TRUE(loaded.name().isNull());
    EXPECT_EQ(loaded.count(), 0u);
    EXPECT_EQ(loaded.footprint(), 0u);
}

// The profile of the sample control, enabled, sACN on universe 1 from channel
// 10, bound to group 3 and to HDMI input 0.
QByteArray profileTail(char const* protocol)
{
    // After the enabled byte and the protocol come the universe, the start address (000a is 10),
    // the group ids and the source keys. Each list has its own 0006 and a count, and a source key
    // is a 32-bit type followed by a one-byte index.
    return hexBytes("01") + hexBytes(protocol)
        + hexBytes("0001" "000a" "0006" "00000001" "00000003" "0006" "00000001" "00000006" "00");
}

LiveControlProfile sampleProfile()
{
    LiveControlProfile profile(templateOf({sampleDef()}, "ab"));
    // Sets the universe to 1 as a side effect, which is the 0001 in the expected bytes.
    profile.setProtocol(LiveControlProfile::Sacn);
    profile.startAddress = 10;
    profile.enabled = true;
    profile.assignGroup({0}, 3);
    profile.assignSourceKey({0}, kHdmi0);
    return profile;
}

TEST(LiveControlProfile, StreamFormAndItsVersionLadder)
{
    LiveControlProfile const saved = sampleProfile();
    QByteArray const current = kTemplate + profileTail("00000003");
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { saved.save(out); }), current);

    // Template wrapped in its tag after the old base block up to 403.
    QByteArray const wrapped = hexBytes("0034" "0078") + kTemplate + profileTail("00000003");
    // Up to version 252 protocols are counted from 0, so the stored 2 must load as 3.
    QByteArray const zeroBased = hexBytes("0034" "0078") + kTemplate + profileTail("00000002");
    struct Case {
        quint16 version;
        QByteArray bytes;
    };
    // The pairs 404/403 and 253/252 stand on either side of the two changes: the end of the
    // wrapping and the renumbering of the protocols.
    Case const cases[] = {{502, current}, {404, current}, {403, wrapped}, {253, wrapped}, {252, zeroBased}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        LiveControlProfile loaded;
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { loaded.load(in); }), 0);
        EXPECT_EQ(loaded.name(), QStringLiteral("ab"));
        ASSERT_EQ(loaded.count(), 1u);
        EXPECT_EQ(loaded.controlDef(0), sampleDef());
        EXPECT_TRUE(loaded.enabled);
        EXPECT_EQ(loaded.protocol, 3u);
        EXPECT_EQ(loaded.universe, 1u);
        EXPECT_EQ(loaded.startAddress, 10u);
        EXPECT_EQ(loaded.groupIds(), std::vector<quint32>{3});
        EXPECT_EQ(loaded.sourceKeys(), std::vector<VideoInputKey>{kHdmi0});
    }
}

TEST(LiveControlProfile, TextFormRecreatesTheProfileThroughItsTag)
{
    LiveControlProfile const saved = sampleProfile();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("profile.hft"));
    {
        // The inner scope closes the output before the same path is opened for reading.
        TextOutStream out(Halcyte::archiveVersion);
        out.open(path, nullptr);
        // Written through the base type, so the stream has to carry the tag from which the reader
        // picks the class to create.
        writeOwnedObject<Archive::ObjectBase>(out, &saved);
        out.close();
    }
    TextInStream in(0);
    in.open(path, Halcyte::archiveVersion, nullptr);
    std::unique_ptr<Archive::ObjectBase> const read = readOwnedObject<Archive::ObjectBase>(in);
    // The reader returns just the base type; the cast proves that a profile was created.
    auto const* const profile = dynamic_cast<LiveControlProfile const*>(read.get());
    ASSERT_NE(profile, nullptr);
    // Comparing the binary form of both profiles covers each stored field without naming it. It
    // cannot show differences in anything that is not saved.
    auto bytes = [](LiveControlProfile const& p) {
        return bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { p.save(out); });
    };
    EXPECT_EQ(bytes(*profile), bytes(saved));
}

TEST(LiveControlProfile, OldestLayoutsLackProtocolAndBindings)
{
    // Control of version 34: no byte order. The 16-bit leading word of the
    // source key goes with versions up to 49.
    QByteArray const def34 = hexBytes("0079" "11" "10" "ff9c" "03e8" "02" "02");
    QByteArray const template34 = hexBytes("00000004" "0061" "0062" "0006" "00000001") + def34;
    // One group id and one source key, here with the extra 0000 word in front of the key's type.
    QByteArray const bindings = hexBytes("0006" "00000001" "00000003" "0006" "00000001" "0000" "00000006" "00");
    // Lacks the target as well as the byte order, as controls up to version 33 do.
    QByteArray const def31 = hexBytes("0079" "11" "10" "ff9c" "03e8" "02");
    QByteArray const template31 = hexBytes("00000004" "0061" "0062" "0006" "00000001") + def31;

    struct Case {
        quint16 version;
        QByteArray bytes;
        quint32 protocol;
        quint16 universe;
        unsigned int controls;
    };
    // Version 34 is the first that keeps its template. Below it the template is dropped, which
    // leaves no controls. Version 32 has no source keys, and version 31 has neither protocol nor
    // universe, so the initial protocol 0 becomes 1.
    Case const cases[] = {
        // Protocols counted from 0 are moved up by one.
        {34, hexBytes("0034" "0078") + template34 + hexBytes("01" "00000002" "0001" "000a") + bindings, 3, 1, 1},
        {33, hexBytes("0034" "0078") + template31 + hexBytes("01" "00000002" "0001" "000a" "0006" "00000001"
                                                               "00000003" "0006" "00000001" "0000" "00000006" "00"),
         3, 1, 0},
        {32, hexBytes("0034" "0078") + template31 + hexBytes("01" "00000002" "0001" "000a" "0006" "00000001"
                                                               "00000003"),
         3, 1, 0},
        // Neither protocol nor universe: the kept protocol moves up too.
        {31, hexBytes("0034" "0078") + template31 + hexBytes("01" "000a" "0006" "00000001" "00000003"), 1, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        LiveControlProfile loaded;
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { loaded.load(in); }), 0);
        EXPECT_TRUE(loaded.enabled);
        EXPECT_EQ(loaded.protocol, c.protocol);
        EXPECT_EQ(loaded.universe, c.universe);
        EXPECT_EQ(loaded.startAddress, 10u);
        EXPECT_EQ(loaded.count(), c.controls);
        // With no controls the expected list is empty, although the older streams do contain a
        // group id: bindings without a control are discarded.
        EXPECT_EQ(loaded.groupIds(), std::vector<quint32>(c.controls, 3));
        EXPECT_EQ(loaded.sourceKeys(), std::vector<VideoInputKey>(c.controls, kHdmi0));
    }
}

TEST(LiveControlProfile, BindingsAreSizedToTheControlsAfterLoading)
{
    LiveControlProfileTemplate const two = templateOf({sampleDef(), control(1)}, "ab");
    QByteArray const templateBytes = bytesWritten(502, [&](OutStream& out) { two.save(out); });
    // The middle part shared by the cases: disabled, protocol 1, universe 0, start address 1. The
    // two binding lists follow it.
    QByteArray const head = templateBytes + hexBytes("00" "00000001" "0000" "0001");
    struct Case {
        char const* name;
        QByteArray bindings;
        std::vector<quint32> groups;
        std::vector<VideoInputKey> keys;
    };
    // Missing entries are filled with the unbound values and surplus ones are cut from the end. In
    // "too many", the ids 3, 4, 5 shrink to 3, 4, and the third key is dropped.
    Case const cases[] = {
        {"too few", hexBytes("0006" "00000001" "00000003" "0006" "00000000"), {3, 0xFFFFFFFF}, {kNoKey, kNoKey}},
        {"too many",
         hexBytes("0006" "00000003" "00000003" "00000004" "00000005"
                  "0006" "00000003" "00000006" "00" "00000002" "01" "00000001" "00"),
         {3, 4}, {kHdmi0, kSdi1}},
        {"none", hexBytes("0006" "00000000" "0006" "00000000"), {0xFFFFFFFF, 0xFFFFFFFF}, {kNoKey, kNoKey}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        LiveControlProfile loaded;
        EXPECT_EQ(readFrom(head + c.bindings, 502, [&](InStream& in) { loaded.load(in); }), 0);
        ASSERT_EQ(loaded.count(), 2u);
        EXPECT_EQ(loaded.groupIds(), c.groups);
        EXPECT_EQ(loaded.sourceKeys(), c.keys);
        // Every control index answers.
        EXPECT_EQ(loaded.groupId(1), c.groups[1]);
        EXPECT_EQ(loaded.sourceKey(1), c.keys[1]);
        // Each control must be found under exactly one group. For "too few" the sum is 1 + 1 + 0,
        // for "too many" 0 + 1 + 1, and for "none" 2 + 0 + 0.
        EXPECT_EQ(loaded.controlIndexesForGroup(0xFFFFFFFF).size() + loaded.controlIndexesForGroup(3).size()
                      + loaded.controlIndexesForGroup(4).size(),
                  2u);
    }
}

TEST(LiveControlProfile, DamagedStreamsThrow)
{
    QByteArray const whole = kTemplate + profileTail("00000003");
    struct Case {
        char const* name;
        QByteArray bytes;
        quint16 version;
    };
    // The cuts fall inside a field: left(5) keeps one of the four name bytes, and removing three
    // bytes splits the maximum. A name length of ffffffff carries no characters, so the control
    // list follows at once. In the last row, version 502 takes 0034 0078 as a name length of
    // 3407992 bytes, far beyond the data.
    Case const cases[] = {
        {"empty", QByteArray(), 502},
        {"cut in the name", whole.left(5), 502},
        {"cut in a control", whole.left(kTemplate.size() - 3), 502},
        {"cut in the source keys", whole.left(whole.size() - 1), 502},
        {"control count beyond the controls", hexBytes("ffffffff" "0006" "7fffffff") + kDef, 502},
        {"group count beyond the ids", kTemplate + hexBytes("01" "00000003" "0001" "000a" "0006" "ffffffff" "00000003"),
         502},
        {"control without its tag", hexBytes("ffffffff" "0006" "00000001") + kDefBody, 502},
        {"control under another tag", hexBytes("ffffffff" "0006" "00000001" "0078") + kDefBody, 502},
        {"old stream without its wrapping", whole, 403},
        {"wrapping where none belongs", hexBytes("0034" "0078") + whole, 502},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        LiveControlProfile profile;
        // The exception type matters for the huge counts. An attempt to reserve memory for them up
        // front could end in std::bad_alloc or std::length_error, and neither is a runtime_error.
        EXPECT_THROW(readFrom(c.bytes, c.version, [&](InStream& in) { profile.load(in); }), std::runtime_error);
    }
}

} // namespace
