/*
 * Pins the stream form of FixtureTemplate for the current version and for a range of older ones.
 * Current records are built by sampleTemplate(), saved with savedBytes() and compared byte for
 * byte, reloaded, or damaged. Older layouts cannot be produced by save() here, so LegacyRecord and
 * legacyBytes() write them field by field, with hooks for the parts that changed form, and
 * loadedAt() reads them at the matching version. The version passed when writing and when reading
 * has to be the same, since it decides which fields the reader expects.
 */
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture_template/legacy_sub_device_forms.h>

#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "../data_model/versioned_stream.h"

#include <QSizeF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

// Used for both writing and reading current records. The expected bytes below belong to this
// version, while the tests of older layouts pass their own numbers.
constexpr quint16 currentVersion = 502;

// The strings are one character long and most numbers differ from each other, so a field that is
// swapped or missing shows up in the expected bytes.
FixtureTemplate sampleTemplate()
{
    FixtureTemplate t;
    t.setKey(FixTemplateKey(0x032C, 0x12, 0x34));
    t.setName(QStringLiteral("P"));
    t.setShortName(QStringLiteral("S"));
    t.setMaxFrameRate(60.0);
    t.setFixtureClass(FixtureClass::RootNode);
    t.setAutoDetect(true);
    t.setPortCount(4);
    t.setMaximumDevicesPerPort(16);
    t.setMaximumPixelsPerPort(0x10000);
    t.addSupportedSubDevice(FixTemplateKey(0x0002, 0x01, 0x03), 5);
    t.setDimensions(128, 64, 500.0, 250.0);
    t.setLdmGeometry(2, 1);
    t.setShape(ShapeType::RoundedRectangleConvex);
    t.setShapeOrientation(OrientationType::BottomLeft);
    t.setShapeRadius(2.5);
    t.setLuminance(1000);
    t.setFrameDelay(1);
    t.setLoadPenalty(1.5);
    t.setRotationPenalty(false);
    t.setTopologyLinks({LinkPoint::Left, LinkPoint::Right});
    t.setCapabilities(FixtureTemplate::capColourCorrection | FixtureTemplate::capSubDisplaySupport);
    t.addTestPattern(2, QStringLiteral("W"));
    ColCalEntry bank;
    bank.id = 1;
    bank.name = QStringLiteral("B");
    bank.format = CalibrationType::QuorvelCalibration;
    t.addColourCalibration(bank);
    t.setOperatingModes({OperatingModeEntry::normalMode});
    t.setFanControlSettings({FanControlSettingEntry::onFanSetting});
    t.setCobAssembly(true);
    t.setLedType(LedType::Rgbf);
    return t;
}

// Gives the bare record without a class tag around it; the text test writes that tag itself.
QByteArray savedBytes(FixtureTemplate const& t)
{
    return bytesWritten(currentVersion, [&](OutStream& out) { t.save(out); });
}

// The check is non-fatal, so a template is returned even when it fails and the caller's
// comparisons still run. In a loop over versions, SCOPED_TRACE tells which one it was.
FixtureTemplate loadedAt(quint16 version, QByteArray const& bytes)
{
    FixtureTemplate t;
    EXPECT_EQ(readFrom(bytes, version, [&](InStream& in) { t.load(in); }), 0);
    return t;
}

TEST(FixtureTemplateStream, WritesTheCurrentRecordByteForByte)
{
    // The mode's own bytes are taken from its save(), so this test pins where the mode stands and
    // its tag 010b, but not its inner layout.
    QByteArray const normalMode =
        bytesWritten(currentVersion, [](OutStream& out) { OperatingModeEntry::normalMode.save(out); });
    // Numbers are big-endian and a string is its length in bytes followed by UTF-16, so "P"
    // becomes 00000002 0050. The template's own key is written bare as 032c 12 34, but the
    // sub-device key (0x0002, 0x01, 0x03) gets the tag 0095 and another order: 01 0002 03.
    // Containers start with a tag and a 32-bit count: 0006 for a vector, 0007 for a list, 0008 for
    // a map. The two capability flags add up to 28 hex.
    QByteArray const expected = hexBytes("032c" "12" "34"
                                         "000000020050" "000000020053"
                                         "404e000000000000"
                                         "01" "01" "0004" "0010" "00010000"
                                         "0008" "00000001" "0095" "01" "0002" "03" "00000005"
                                         "00000080" "00000040"
                                         "407f400000000000" "406f400000000000"
                                         "0002" "0001"
                                         "02" "03" "4004000000000000"
                                         "000003e8" "01" "3ff8000000000000" "00"
                                         "03" "04"
                                         "00000028"
                                         "0007" "00000000"
                                         "0008" "00000001" "02" "000000020057"
                                         "0006" "00000001" "0094" "00000001" "000000020042" "00000000"
                                         "00000001" "00"
                                         "0006" "00000001" "010b")
                                + normalMode
                                + hexBytes("0006" "00000001" "011b" "02" "00000004004f006e"
                                           "01" "01");
    EXPECT_EQ(savedBytes(sampleTemplate()), expected);
}

TEST(FixtureTemplateStream, CurrentRecordRoundTripsEveryStreamField)
{
    FixtureTemplate original = sampleTemplate();
    original.addParameter(Parameter(PID(400), 1, Parameter::ReadWrite, Parameter::UnsignedInt,
                                    Parameter::Degrees, Parameter::Cacheable | Parameter::Visible, ScopeType::All),
                          false);
    original.addParameter(Parameter(PID(7, 2), 2, Parameter::ReadOnly, Parameter::SignedInt,
                                    Parameter::Dimensionless, Parameter::Custom, ScopeType::Processor),
                          false);
    FixtureTemplate::MetaData meta;
    meta.author = QStringLiteral("Maker");
    meta.revision = 3;
    original.setMetaData(meta);
    original.setReleaseStatus(ReleaseStatus::Public);
    original.setPlatformKey({FpgaType::Pwm, CardType::Z7, PhysicalLayerType::Lvcmos});
    original.setExternalEeprom(true);
    original.addGainSetting(1, QStringLiteral("Low"));
    original.setGainControl(FixtureTemplate::GainControl::Single);

    // Saving the loaded template again catches a stream field that load() drops or misplaces. It
    // cannot show fields that save() leaves out, so those are checked one by one further down.
    QByteArray const bytes = savedBytes(original);
    FixtureTemplate loaded = loadedAt(currentVersion, bytes);
    EXPECT_EQ(savedBytes(loaded), bytes);
    EXPECT_EQ(loaded.key(), original.key());
    EXPECT_EQ(loaded.supportedSubDevices(), original.supportedSubDevices());
    EXPECT_EQ(loaded.originOffset(), original.originOffset());
    EXPECT_EQ(loaded.operatingModes(), original.operatingModes());
    EXPECT_EQ(loaded.fanControlSettings(), original.fanControlSettings());
    EXPECT_EQ(loaded.ledType(), LedType::Rgbf);
    // Stops the test before the pointer is used, since parameter() gives null for a PID it does
    // not find.
    ASSERT_NE(loaded.parameter(PID(7, 2)), nullptr);
    EXPECT_EQ(loaded.parameter(PID(7, 2))->scope(), ScopeType::Processor);
    EXPECT_TRUE(loaded.parameter(PID(400))->testProperty(Parameter::Visible));

    // What only the fixture pack documents carry comes back as defaults.
    FixtureTemplate const defaults;
    EXPECT_EQ(loaded.metaData().author, QString());
    EXPECT_EQ(loaded.metaData().revision, 0xFFFF);
    EXPECT_EQ(loaded.releaseStatus(), defaults.releaseStatus());
    EXPECT_EQ(loaded.platformKey(), defaults.platformKey());
    EXPECT_FALSE(loaded.externalEeprom());
    EXPECT_TRUE(loaded.gainSettings().empty());
    EXPECT_EQ(loaded.gainControl(), FixtureTemplate::GainControl::None);
}

TEST(FixtureTemplateStream, TextFormRoundTrips)
{
    FixtureTemplate original = sampleTemplate();
    original.addParameter(Parameter(PID(7, 1), 1, Parameter::ReadWrite, Parameter::UnsignedInt,
                                    Parameter::Dimensionless, Parameter::Visible, ScopeType::All),
                          false);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("template.txt"));
    {
        TextOutStream out(currentVersion);
        out.open(path, nullptr);
        // save() and load() handle only the contents, so the class tag around them is written and
        // read here by hand, and both sides must use the same one.
        out.writeStartTag(FixtureTemplate::_getClassTag(), true);
        original.save(out);
        out.writeEndTag(FixtureTemplate::_getClassTag());
        out.close();
    }
    TextInStream in(0);
    in.open(path, currentVersion, nullptr);
    FixtureTemplate loaded;
    in.readStartTag(FixtureTemplate::_getClassTag());
    loaded.load(in);
    in.readEndTag(FixtureTemplate::_getClassTag());
    // Comparing the binary form of both templates checks the fields without depending on how the
    // text looks.
    EXPECT_EQ(savedBytes(loaded), savedBytes(original));
}

TEST(FixtureTemplateStream, LoadingReplacesWhateverTheTemplateHeld)
{
    FixtureTemplate const plain;
    QByteArray const bytes = savedBytes(plain);
    // Starts from a filled template, so a container that load() only adds to, or a field it skips,
    // leaves something behind.
    FixtureTemplate reused = sampleTemplate();
    reused.addParameter(Parameter(), true);
    reused.addGainSetting(1, QStringLiteral("Low"));
    EXPECT_EQ(readFrom(bytes, currentVersion, [&](InStream& in) { reused.load(in); }), 0);
    EXPECT_EQ(savedBytes(reused), bytes);
    // Neither gain settings nor the origin offset have bytes in the record, so the comparison
    // above would miss stale values and both are checked directly.
    EXPECT_TRUE(reused.gainSettings().empty());
    EXPECT_EQ(reused.originOffset(), QPointF(-0.5, -0.5));
}

// The fields of a record in the layout of an older format version, written
// in the order of that layout. Each hook writes one of the parts whose form
// changed over the versions.
struct LegacyRecord {
    // Has to stay the first member: the size and colourCalibrations defaults copy it while the
    // record is being initialised, and members are initialised in order of declaration. Changing
    // it later does not change those copies, so each test makes a new record per version.
    quint16 version;
    quint8 fixtureClass = 2;
    // An empty map with groups. The tests for versions 30 and 31 replace it, because those
    // versions hold a set of bare keys.
    std::function<void(OutStream&)> subDevices = [](OutStream& out) {
        out.writeStartTag(_TAG_map, true);
        out << quint32(0);
        out.writeEndTag(_TAG_map);
    };
    quint32 columns = 128;
    quint32 rows = 64;
    // 500 x 250 mm; versions 36 to 119 put a double before it that is dropped.
    std::function<void(OutStream&)> size = [v = version](OutStream& out) {
        if (v >= 36 && v <= 119)
            out << 99.0;
        // Below version 36 the reader takes these two doubles as pitches. The stream stays in
        // step, so tests of such versions that do not look at the size can keep this default.
        out << QSizeF(500, 250);
    };
    std::function<void(OutStream&)> parameters = [](OutStream& out) {
        out.writeStartTag(_TAG_list, true);
        out << quint32(0);
        out.writeEndTag(_TAG_list);
    };
    // No calibrations, in the form of the version.
    std::function<void(OutStream&)> colourCalibrations = [v = version](OutStream& out) {
        if (v >= 201) {
            out.writeStartTag(_TAG_vector, true);
            out << quint32(0);
            out.writeEndTag(_TAG_vector);
            return;
        }
        if (v >= 22)
            out << std::map<quint8, QString>();
        if (v >= 52)
            out << std::map<quint8, quint8>();
    };
    // Whatever follows the calibrations. Writing nothing suits the older versions;
    // TrailingFieldsByVersion fills it in.
    std::function<void(OutStream&)> tail = [](OutStream&) {};
};

// Each condition names the versions that hold the fields below it, and the order is that of the
// record. The fields carry no names, so one wrong bound shifts everything after it. Version 30,
// for example, has the empty element 52, the key and both names, then the class and the
// sub-devices, with no frame rate, detection flag or port limits in between.
QByteArray legacyBytes(LegacyRecord const& r)
{
    quint16 const v = r.version;
    return bytesWritten(v, [&](OutStream& out) {
        // Up to version 403 the record opens with an element that has no contents; the reader must
        // consume both of its tags before the key.
        if (v <= 403) {
            out.writeStartTag(52, true);
            out.writeEndTag(52);
        }
        out << quint16(0x032C) << quint8(0x12) << quint8(0x34) << QStringLiteral("Old") << QStringLiteral("O");
        if (v >= 303)
            out << 50.0;
        if (v >= 30) {
            out << r.fixtureClass;
            if (v >= 31)
                out << true << quint16(2);
            if (v >= 37)
                out << quint16(8) << quint32(4096);
            r.subDevices(out);
        }
        out << r.columns << r.rows;
        r.size(out);
        if (v >= 53)
            out << quint16(4) << quint16(2);
        if (v >= 200)
            out << quint8(1) << quint8(2) << 3.0;
        out << quint32(800);
        if (v >= 19)
            out << quint8(2);
        if (v >= 62)
            out << 2.0 << false;
        if (v >= 160)
            out << quint8(1) << quint8(2);
        if (v >= 2)
            out << quint32(8);
        r.parameters(out);
        if (v >= 20) {
            out.writeStartTag(_TAG_map, true);
            out << quint32(1) << quint8(3) << QStringLiteral("Red");
            out.writeEndTag(_TAG_map);
        }
        r.colourCalibrations(out);
        r.tail(out);
    });
}

// Writes the keys without a tag of their own, as 16 bits and two bytes. Key 0x0002 comes before
// 0x0001 on purpose, so a reader that relies on sorted input would be noticed. With groups, 0x0002
// gets 6 and 0x0001 gets 7.
void writeBareKeyMap(OutStream& out, bool withGroups)
{
    out.writeStartTag(withGroups ? _TAG_map : _TAG_set, true);
    out << quint32(2);
    out << quint16(0x0002) << quint8(1) << quint8(3);
    if (withGroups)
        out << quint32(6);
    out << quint16(0x0001) << quint8(9) << quint8(9);
    if (withGroups)
        out << quint32(7);
    out.writeEndTag(withGroups ? _TAG_map : _TAG_set);
}

// With 128 columns and 64 rows these give 499 by 160: 3.9 * 128 is 499.2 and loses its fraction,
// and 2.5 * 64 is exactly 160. Making the pitch whole first would give 384 instead of 499.
void writeTwoPitches(OutStream& out)
{
    out << 3.9 << 2.5;
}

TEST(FixtureTemplateStream, Version30HasAutoDetectedSubDevicesWithoutGroups)
{
    LegacyRecord record{30};
    record.subDevices = [](OutStream& out) { writeBareKeyMap(out, false); };
    record.size = &writeTwoPitches;
    FixtureTemplate const t = loadedAt(30, legacyBytes(record));
    EXPECT_EQ(t.key(), FixTemplateKey(0x032C, 0x12, 0x34));
    EXPECT_EQ(t.name(), QStringLiteral("Old"));
    // The frame rate is not in the record before version 303, so it stays at zero.
    EXPECT_EQ(t.maxFrameRate(), 0.0);
    EXPECT_EQ(t.fixtureClass(), FixtureClass::Subdevice);
    // Neither this flag nor the limits below are in a version 30 record. Detection is expected to
    // be on, no ports are set, and the two limits are the largest values of their types.
    EXPECT_TRUE(t.autoDetect());
    EXPECT_EQ(t.portCount(), 0);
    EXPECT_EQ(t.maximumDevicesPerPort(), 0xFFFF);
    EXPECT_EQ(t.maximumPixelsPerPort(), 0xFFFFFFFFu);
    // A set of bare keys carries no groups, so each sub-device gets group 0.
    EXPECT_EQ(t.supportedSubDevices(),
              (FixtureTemplate::SubDeviceMap{{FixTemplateKey(0x0001, 9, 9), 0}, {FixTemplateKey(0x0002, 1, 3), 0}}));
    EXPECT_EQ(t.width(), 499.0);
    EXPECT_EQ(t.height(), 160.0);
    EXPECT_EQ(t.horizontalLdms(), 1);
    EXPECT_EQ(t.frameDelay(), 2);
    EXPECT_EQ(t.loadPenalty(), 1.0);
    EXPECT_EQ(t.capabilities(), 8u);
    EXPECT_EQ(t.testPatterns(), (FixtureTemplate::TestPatternMap{{3, QStringLiteral("Red")}}));
    EXPECT_TRUE(t.colourCalibrations().empty());
    // The offset is minus half a pitch, worked out from the whole-number width 499 and not from
    // the stored 3.9.
    EXPECT_DOUBLE_EQ(t.originOffset().x(), -0.5 * 499.0 / 128);
}

TEST(FixtureTemplateStream, SizeAndSubDeviceFormsByVersion)
{
    struct Case {
        quint16 version;
        bool groups;
        bool twoPitches;
        double width;
        double height;
        quint16 ports;
        quint16 devicesPerPort;
    };
    // The versions stand on both sides of a change: groups come by 35, a real size replaces the
    // pitches at 36, the device limit comes at 37, and 119 is the last version with the extra
    // double before the size.
    Case const cases[] = {
        {31, false, true, 499, 160, 2, 0xFFFF},
        {35, true, true, 499, 160, 2, 0xFFFF},
        {36, true, false, 500, 250, 2, 0xFFFF},
        {37, true, false, 500, 250, 2, 8},
        {100, true, false, 500, 250, 2, 8},
        {119, true, false, 500, 250, 2, 8},
        {120, true, false, 500, 250, 2, 8},
        {200, true, false, 500, 250, 2, 8},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        LegacyRecord record{c.version};
        record.subDevices = [&](OutStream& out) { writeBareKeyMap(out, c.groups); };
        if (c.twoPitches)
            record.size = &writeTwoPitches;
        FixtureTemplate const t = loadedAt(c.version, legacyBytes(record));
        EXPECT_EQ(t.width(), c.width);
        EXPECT_EQ(t.height(), c.height);
        EXPECT_EQ(t.portCount(), c.ports);
        EXPECT_EQ(t.maximumDevicesPerPort(), c.devicesPerPort);
        // Key 0x0001 is written second, so a group paired with the wrong key would give 6 here.
        EXPECT_EQ(t.subDeviceGroup(FixTemplateKey(0x0001, 9, 9)), c.groups ? 7u : 0u);
        // This and the next three checks use the values legacyBytes() writes from versions 53,
        // 200, 160 and 62 on; below those the template must keep its default.
        EXPECT_EQ(t.horizontalLdms(), c.version >= 53 ? 4 : 1);
        EXPECT_EQ(t.shape(), c.version >= 200 ? ShapeType::Triangle : ShapeType::Rectangle);
        EXPECT_EQ(t.topologyLinks().linkOut, c.version >= 160 ? LinkPoint::Bottom : LinkPoint::Centre);
        EXPECT_EQ(t.loadPenalty(), c.version >= 62 ? 2.0 : 1.0);
    }
}

TEST(FixtureTemplateStream, PitchesOfADamagedOldRecordGiveNoUndefinedSize)
{
    LegacyRecord record{35};
    record.columns = 0xFFFFFFFF;
    record.rows = 2;
    // 1e300 times the column count is far beyond an int and NaN has no integer value; converting
    // either directly is undefined in C++. The first must end at the largest 32-bit int and the
    // second at 0.
    record.size = [](OutStream& out) { out << 1e300 << std::nan(""); };
    FixtureTemplate const t = loadedAt(35, legacyBytes(record));
    EXPECT_EQ(t.width(), 2147483647.0);
    EXPECT_EQ(t.height(), 0.0);
}

TEST(FixtureTemplateStream, OldBankMapsBecomeColourCalibrations)
{
    auto const bankNames = [](OutStream& out) {
        out << std::map<quint8, QString>{{0, QStringLiteral("LDM calibration")}};
    };
    LegacyRecord record{60};
    record.colourCalibrations = [&](OutStream& out) {
        bankNames(out);
        out << std::map<quint8, quint8>{{0, 1}, {2, 0}};
    };
    FixtureTemplate const t = loadedAt(60, legacyBytes(record));
    ASSERT_EQ(t.colourCalibrations().size(), 2u);
    ColCalEntry const& first = t.colourCalibrations()[0];
    ColCalEntry const& second = t.colourCalibrations()[1];
    EXPECT_EQ(first.id, 0u);
    EXPECT_EQ(first.name, QStringLiteral("LDM calibration"));
    EXPECT_EQ(first.format, CalibrationType::QuorvelCalibration);
    EXPECT_EQ(second.id, 2u);
    EXPECT_EQ(second.name, QStringLiteral("Unnamed bank"));
    EXPECT_EQ(second.format, CalibrationType::Uncalibrated);
    // Neither scope nor this flag is in the old maps, so they come from the defaults of a new
    // entry.
    EXPECT_EQ(second.scope, ScopeType::All);
    EXPECT_FALSE(second.hasMlcData);

    // Before version 52 only the names were stored, and they are dropped.
    for (quint16 version : {quint16(22), quint16(40), quint16(51)}) {
        SCOPED_TRACE(version);
        LegacyRecord namesOnly{version};
        namesOnly.colourCalibrations = bankNames;
        EXPECT_TRUE(loadedAt(version, legacyBytes(namesOnly)).colourCalibrations().empty());
    }
}

TEST(FixtureTemplateStream, TrailingFieldsByVersion)
{
    ColCalEntry bank;
    bank.id = 9;
    // Writes one calibration as an element of a vector. It asks the stream for its version, so the
    // same hook serves each case; the last flag exists only from version 408 on.
    auto const calibrations = [bank](OutStream& out) {
        out.writeStartTag(_TAG_vector, true);
        out << quint32(1);
        out.writeStartTag(148, true);
        out << bank.id << bank.name << qint32(bank.scope) << qint32(bank.format);
        if (out.version() >= 408)
            out << bank.hasMlcData;
        out.writeEndTag(148);
        out.writeEndTag(_TAG_vector);
    };
    struct Case {
        quint16 version;
        bool modes;
        bool fans;
        bool cob;
        bool ledType;
    };
    // The cob flag comes and goes: it is there from 407 to 419, missing from 420 to 437, and back
    // from 438 on. Both edges of the gap are listed, because a reader that expected the flag at
    // 420 would ask for a byte the record does not have.
    Case const cases[] = {
        {300, false, false, false, false}, {385, true, false, false, false}, {387, true, true, false, false},
        {406, true, true, false, false},   {407, true, true, true, false},   {410, true, true, true, false},
        {419, true, true, true, false},    {420, true, true, false, false},  {430, true, true, false, false},
        {437, true, true, false, false},   {438, true, true, true, false},   {499, true, true, true, false},
        {500, true, true, true, true},     {502, true, true, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        LegacyRecord record{c.version};
        record.colourCalibrations = calibrations;
        // The order is that of the record: modes, fans, cob flag, LED type. The lambda refers to
        // the loop's case, so it must be used within the same pass, as it is below.
        record.tail = [&](OutStream& out) {
            if (c.modes) {
                out.writeStartTag(_TAG_vector, true);
                out << quint32(1);
                out.writeStartTag(267, true);
                // Version 385 holds just a byte and the description; later versions hold what
                // save() writes.
                if (c.version > 385)
                    OperatingModeEntry::errorDetectMode.save(out);
                else
                    out << quint8(1) << OperatingModeEntry::errorDetectMode.description;
                out.writeEndTag(267);
                out.writeEndTag(_TAG_vector);
            }
            if (c.fans) {
                out.writeStartTag(_TAG_vector, true);
                out << quint32(1);
                out.writeStartTag(283, true);
                FanControlSettingEntry::offFanSetting.save(out);
                out.writeEndTag(283);
                out.writeEndTag(_TAG_vector);
            }
            if (c.cob)
                out << true;
            if (c.ledType)
                out << quint8(1);
        };
        FixtureTemplate const t = loadedAt(c.version, legacyBytes(record));
        EXPECT_EQ(t.maxFrameRate(), c.version >= 303 ? 50.0 : 0.0);
        // Stops the test before the first entry is read from a vector that might be empty.
        ASSERT_EQ(t.colourCalibrations().size(), 1u);
        EXPECT_EQ(t.colourCalibrations()[0].id, 9u);
        EXPECT_EQ(t.operatingModes().size(), c.modes ? 1u : 0u);
        if (c.modes) {
            // Entries of version 385 carry no names and keep those of a new entry.
            OperatingModeEntry expected = OperatingModeEntry::errorDetectMode;
            if (c.version <= 385)
                expected.names = NameSet(QStringLiteral("New Operating Mode"));
            EXPECT_EQ(t.operatingModes()[0], expected);
        }
        EXPECT_EQ(t.fanControlSettings().size(), c.fans ? 1u : 0u);
        EXPECT_EQ(t.cobAssembly(), c.cob);
        // The stored byte 1 means Rgbf; without the field the type stays Rgb.
        EXPECT_EQ(t.ledType(), c.ledType ? LedType::Rgbf : LedType::Rgb);
    }
}

TEST(FixtureTemplateStream, OrientationLosesItsVisibilityUpToVersion9)
{
    // Parameters of these versions: bare 16-bit id, size, access, name, type,
    // unit and the visible flag.
    auto const parameters = [](OutStream& out) {
        out.writeStartTag(_TAG_list, true);
        out << quint32(2);
        // Both parameters are written as visible, so a difference after loading comes from the
        // reader and not from the data.
        for (quint16 id : {quint16(400), quint16(7)}) {
            out.writeStartTag(119, true);
            out << id << quint8(1) << quint8(3) << QString() << quint8(0) << quint8(0) << true;
            out.writeEndTag(119);
        }
        out.writeEndTag(_TAG_list);
    };
    struct Case {
        quint16 version;
        bool orientationVisible;
    };
    // Versions 9 and 10 are the two sides of the change. The same bytes load PID 400 as hidden in
    // the first and visible in the second, while PID 7 stays visible in both.
    for (Case const& c : {Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(c.version);
        LegacyRecord record{c.version};
        record.parameters = parameters;
        FixtureTemplate const t = loadedAt(c.version, legacyBytes(record));
        ASSERT_EQ(t.parameters().size(), 2u);
        EXPECT_EQ(t.parameter(PID(400))->testProperty(Parameter::Visible), c.orientationVisible);
        EXPECT_TRUE(t.parameter(PID(7))->testProperty(Parameter::Visible));
        // Test patterns are in the record only from version 20 on, so the reader must not look for
        // them here.
        EXPECT_EQ(t.testPatterns().empty(), true);
    }
}

TEST(FixtureTemplateStream, ParameterListKeepsTheFirstOfARepeatedPid)
{
    TemplateParameterList list;
    // The two parameters share PID 7 and differ in size, 1 and 2, which tells later which of them
    // a lookup returned.
    list.addParameter(Parameter(PID(7), 1, Parameter::ReadWrite, Parameter::UnsignedInt, Parameter::Dimensionless,
                                Parameter::Cacheable, ScopeType::All),
                      false);
    list.addParameter(Parameter(PID(7), 2, Parameter::ReadWrite, Parameter::UnsignedInt, Parameter::Dimensionless,
                                Parameter::Cacheable, ScopeType::All),
                      false);
    QByteArray const bytes = bytesWritten(currentVersion, [&](OutStream& out) { list.save(out); });
    QByteArray const one = bytesWritten(currentVersion, [&](OutStream& out) {
        out.writeStartTag(119, true);
        list.entries().front().save(out);
        out.writeEndTag(119);
    });
    // The header is a two-byte list tag and a four-byte count, so the first element starts at
    // offset 6. The count is 2: the repeated PID is written too.
    EXPECT_EQ(bytes.left(6), hexBytes("0007" "00000002"));
    EXPECT_EQ(bytes.mid(6, one.size()), one);

    TemplateParameterList loaded;
    // This entry must be gone after load(), which the lookup of PID() at the end confirms.
    loaded.addParameter(Parameter(), false);
    EXPECT_EQ(readFrom(bytes, currentVersion, [&](InStream& in) { loaded.load(in); }), 0);
    // Both entries stay in the list; only find() settles on the first one, whose size is 1.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded.find(PID(7))->size(), 1);
    EXPECT_EQ(loaded.find(PID()), nullptr);
}

TEST(FixtureTemplateStream, DamagedRecordsFailCleanly)
{
    QByteArray const bytes = savedBytes(sampleTemplate());
    std::vector<std::pair<std::string, QByteArray>> cases;
    // The short cuts end inside the key and the fields soon after it, and the last one loses only
    // the final byte, the LED type.
    for (int cut : {1, 2, 10, 40, bytes.size() / 2, bytes.size() - 1})
        cases.emplace_back("cut to " + std::to_string(cut), bytes.left(cut));
    // The sub-device map claims four billion entries.
    QByteArray hugeCount = bytes;
    // The test pattern map has the same tag and count, but it comes later in the record, so the
    // first match is the sub-device map. Adding 2 steps over the tag to the count.
    hugeCount.replace(hugeCount.indexOf(hexBytes("000800000001")) + 2, 4, hexBytes("ffffffff"));
    cases.emplace_back("huge sub-device count", hugeCount);
    // A vector of colour calibrations claiming four billion entries.
    QByteArray hugeVector = bytes;
    // The modes and fan settings are also vectors with one entry, so the element tag 0094 is part
    // of the search to hit the calibrations.
    hugeVector.replace(hugeVector.indexOf(hexBytes("0006000000010094")) + 2, 4, hexBytes("ffffffff"));
    cases.emplace_back("huge calibration count", hugeVector);
    // The parameter list's tag is not a list.
    QByteArray wrongTag = bytes;
    // The sample has no parameters, so its list is just this tag and a zero count. 0006 is the tag
    // of a vector, a valid tag in the wrong place.
    wrongTag.replace(wrongTag.indexOf(hexBytes("000700000000")), 2, hexBytes("0006"));
    cases.emplace_back("wrong container tag", wrongTag);
    for (auto const& [name, damaged] : cases) {
        SCOPED_TRACE(name);
        FixtureTemplate t;
        EXPECT_THROW(readFrom(damaged, currentVersion, [&](InStream& in) { t.load(in); }), std::runtime_error);
    }
}

TEST(FixtureTemplateStream, OldSubDeviceFormsEmptyTheirContainerFirst)
{
    QByteArray const bytes = bytesWritten(100, [](OutStream& out) { writeBareKeyMap(out, true); });
    // The key (5, 5, 5) is not in the stream and must be gone after reading.
    std::map<FixTemplateKey, quint32> subDevices{{FixTemplateKey(5, 5, 5), 1}};
    // The wrapper works on the caller's map, so the result is checked in subDevices itself and the
    // map has to outlive the wrapper.
    OldShowsPreVersion201 withGroups{subDevices};
    EXPECT_EQ(readFrom(bytes, 100, [&](InStream& in) { in >> withGroups; }), 0);
    EXPECT_EQ(subDevices, (std::map<FixTemplateKey, quint32>{{FixTemplateKey(1, 9, 9), 7}, {FixTemplateKey(2, 1, 3), 6}}));

    QByteArray const keysOnly = bytesWritten(30, [](OutStream& out) { writeBareKeyMap(out, false); });
    // Checks the helper's own bytes, which the version 30 and 31 tests also build on: set tag,
    // count 2, then each key as two bytes and two single ones.
    EXPECT_EQ(keysOnly, hexBytes("0009" "00000002" "0002" "01" "03" "0001" "09" "09"));
    std::set<FixTemplateKey> keys{FixTemplateKey(5, 5, 5)};
    OldShowsPreVersion35 bare{keys};
    EXPECT_EQ(readFrom(keysOnly, 30, [&](InStream& in) { in >> bare; }), 0);
    EXPECT_EQ(keys, (std::set<FixTemplateKey>{FixTemplateKey(1, 9, 9), FixTemplateKey(2, 1, 3)}));
}

} // namespace
