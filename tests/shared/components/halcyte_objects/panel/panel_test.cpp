#include <halcyte_objects/panel/panel.h>

#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/hardware/card_type.h>
#include <halcyte_objects/panel_protocol/parametric_layout_entry.h>

#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "../data_model/versioned_stream.h"

#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr PID firmwarePid{2, 0};
constexpr PID serialPid{3, 0};
constexpr PID configPid{28, 0};
constexpr PID factoryFirmwarePid{41218, 0};
constexpr PID cardTypePid{43585, 0};
constexpr PID brightnessPid{100, 1};

Parameter parameterOf(PID const& pid, unsigned char size, Parameter::Access access)
{
    return Parameter(pid, size, access, Parameter::UnsignedInt, Parameter::Dimensionless, Parameter::Cacheable,
                     ScopeType::All);
}

QByteArray bytesOf(Panel const& panel)
{
    return bytesWritten(502, [&](OutStream& out) { panel.save(out); });
}

// A panel with something in every field.
Panel fullPanel()
{
    Panel panel(0x0011223344550003ull, FixTemplateKey(0x032C, 0x12, 0x34));
    panel.setInterface(Panel::Interface(2, 1));
    panel.setSegmentIds(5, 6);
    panel.setPortStates(0x81, 0x01);
    panel.setOnBackupPath(true);
    panel.addParameter(parameterOf(firmwarePid, 4, Parameter::ReadOnly));
    panel.setRawParameterData(firmwarePid, hexBytes("03040000"));
    panel.setPendingRawParameterData(brightnessPid, hexBytes("0102"));
    panel.setError(0, PID(2081, 0), hexBytes("aa"));
    return panel;
}

// The current layout of fullPanel, field by field.
QByteArray const kAddress = hexBytes("0011223344550003");
QByteArray const kInterface = hexBytes("00ad" "00000002" "01");
QByteArray const kKeyAndPorts = hexBytes("032c" "12" "34" "0000000000000005" "0000000000000006" "81" "01" "01");
QByteArray const kParameters = hexBytes("0008" "00000001" "0084" "0002" "0000" "0010" "00000001" "00000004" "03040000");
QByteArray const kPending = hexBytes("0008" "00000001" "0084" "0064" "0001" "00000002" "0102");
QByteArray const kErrors = hexBytes("0008" "00000001" "0084" "0821" "0000" "00000001" "aa" "0008" "00000000");
QByteArray const kFlags = hexBytes("00000008");

QByteArray currentBytes()
{
    return kAddress + kInterface + kKeyAndPorts + kParameters + kPending + kErrors + kFlags;
}

TEST(Panel, SavesTheCurrentLayoutByteForByte)
{
    EXPECT_EQ(bytesOf(fullPanel()), currentBytes());
}

TEST(Panel, ReadsEveryFormatVersion)
{
    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
    };
    Case const cases[] = {
        {"current", 502, currentBytes()},
        {"first without the base-object record", 404, currentBytes()},
        {"base-object record", 403, hexBytes("0034") + currentBytes()},
        {"oldest", 1, hexBytes("0034") + currentBytes()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel;
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { panel.load(in); }), 0);
        EXPECT_EQ(bytesOf(panel), currentBytes());
        EXPECT_EQ(panel.address(), 0x0011223344550003ull);
        EXPECT_EQ(panel.interface(), Panel::Interface(2, 1));
        EXPECT_EQ(panel.templateKey(), FixTemplateKey(0x032C, 0x12, 0x34));
        EXPECT_EQ(panel.flags(), 8u);
    }
    Panel panel;
    EXPECT_THROW(readFrom(currentBytes(), 403, [&](InStream& in) { panel.load(in); }), std::runtime_error);
}

TEST(Panel, TextStreamRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("panel.hft"));
    {
        TextOutStream out(502);
        out.open(path, nullptr);
        out.writeStartTag(Panel::_getClassTag(), true);
        fullPanel().save(out);
        out.writeEndTag(Panel::_getClassTag());
        out.close();
    }
    Panel read;
    TextInStream in(0);
    in.open(path, 502, nullptr);
    in.readStartTag(Panel::_getClassTag());
    read.load(in);
    in.readEndTag(Panel::_getClassTag());
    EXPECT_EQ(bytesOf(read), currentBytes());
}

TEST(Panel, LoadEmptiesMapsAndKeepsTheLastOfARepeatedKey)
{
    Panel panel = fullPanel();
    panel.setError(1, PID(2080, 0), hexBytes("bb"));
    panel.setPendingRawParameterData(PID(7, 0), hexBytes("07"));
    QByteArray const repeated = hexBytes("0008" "00000002" "0084" "0064" "0001" "00000001" "01"
                                         "0084" "0064" "0001" "00000001" "02");
    QByteArray const bytes = kAddress + kInterface + kKeyAndPorts + hexBytes("0008" "00000000") + repeated
                             + hexBytes("0008" "00000000" "0008" "00000000") + kFlags;
    EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { panel.load(in); }), 0);
    EXPECT_TRUE(panel.parameters().empty());
    ASSERT_EQ(panel.pendingParameters().size(), 1u);
    EXPECT_EQ(panel.pendingParameters().at(brightnessPid), hexBytes("02"));
    EXPECT_TRUE(panel.errors(0).empty());
    EXPECT_TRUE(panel.errors(1).empty());
}

TEST(Panel, DamagedStreamsFailCleanly)
{
    QByteArray const bytes = currentBytes();
    int const parametersAt = kAddress.size() + kInterface.size() + kKeyAndPorts.size();
    QByteArray hugeCount = bytes;
    hugeCount.replace(parametersAt + 2, 4, hexBytes("ffffffff"));
    QByteArray hugeBytes = bytes;
    hugeBytes.replace(parametersAt + 18, 4, hexBytes("7ffffff0"));
    QByteArray wrongInterfaceTag = bytes;
    wrongInterfaceTag.replace(kAddress.size(), 2, hexBytes("00ae"));
    QByteArray wrongPidTag = bytes;
    wrongPidTag.replace(parametersAt + 6, 2, hexBytes("0085"));
    std::vector<std::pair<std::string, QByteArray>> const cases = {
        {"empty", QByteArray()},
        {"cut in the address", bytes.left(5)},
        {"cut in the parameters", bytes.left(parametersAt + 20)},
        {"cut before the flags", bytes.left(bytes.size() - 2)},
        {"huge count", hugeCount},
        {"huge byte array", hugeBytes},
        {"wrong interface tag", wrongInterfaceTag},
        {"wrong PID tag", wrongPidTag},
    };
    for (auto const& [name, damaged] : cases) {
        SCOPED_TRACE(name);
        Panel panel;
        EXPECT_THROW(readFrom(damaged, 502, [&](InStream& in) { panel.load(in); }), std::runtime_error);
    }
}

TEST(Panel, ConstructorsFactoryAndClone)
{
    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(createPanel()));
    auto const* fresh = dynamic_cast<Panel const*>(made.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getInstanceTag(), 112u);
    EXPECT_EQ(fresh->address(), 0u);
    EXPECT_EQ(fresh->interface().output, 0xFFFFFFFFu);
    EXPECT_EQ(fresh->interface().quibIndex, 0u);
    EXPECT_EQ(fresh->templateKey(), FixTemplateKey());
    EXPECT_FALSE(fresh->onBackupPath());

    Panel const built(42, FixTemplateKey::quibKey);
    EXPECT_EQ(built.flags(), 8u);
    EXPECT_EQ(built.templateKey(), FixTemplateKey::quibKey);
    EXPECT_EQ(built.port1SegmentId() + built.port2SegmentId() + built.port1State() + built.port2State(), 0u);

    Panel original = fullPanel();
    original.setError(1, PID(2369, 0), hexBytes("cc"));
    original.addParameter(parameterOf(configPid, 6, Parameter::ReadOnly));
    original.setRawParameterData(configPid, hexBytes("030600000102"));
    PanelImageVersion const version = original.imageVersion();
    std::unique_ptr<Archive::ObjectBase> const cloned(original.clone());
    auto const* copy = dynamic_cast<Panel const*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(bytesOf(*copy), bytesOf(original));
    EXPECT_EQ(copy->errors(1), original.errors(1));
    EXPECT_EQ(copy->imageVersion(), version);
}

TEST(Panel, ParameterCacheRules)
{
    Panel panel(1, FixTemplateKey());
    panel.setParameters({parameterOf(firmwarePid, 4, Parameter::ReadOnly),
                         parameterOf(brightnessPid, 2, Parameter::WriteOnly),
                         parameterOf(brightnessPid, 9, Parameter::ReadWrite),
                         parameterOf(serialPid, 3, Parameter::ReadWrite)});
    // The first definition of a PID wins, with zero bytes of its size.
    ASSERT_EQ(panel.parameters().size(), 3u);
    EXPECT_EQ(panel.parameters().at(brightnessPid), Panel::ParameterEntry(Parameter::WriteOnly, hexBytes("0000")));
    panel.addParameter(parameterOf(firmwarePid, 8, Parameter::ReadWrite));
    EXPECT_EQ(panel.getRawParameterData(firmwarePid, false), hexBytes("00000000"));

    struct AccessCase {
        PID pid;
        bool forReading;
        bool expected;
    };
    AccessCase const access[] = {
        {firmwarePid, true, true},    {firmwarePid, false, false}, {brightnessPid, true, false},
        {brightnessPid, false, true}, {serialPid, true, true},     {serialPid, false, true},
        {configPid, true, false},
    };
    for (AccessCase const& c : access) {
        SCOPED_TRACE(std::to_string(c.pid.id) + (c.forReading ? " read" : " write"));
        EXPECT_EQ(panel.hasParameter(c.pid, c.forReading), c.expected);
    }

    // Only a cached PID, and only with the cached size.
    EXPECT_TRUE(panel.setRawParameterData(brightnessPid, hexBytes("0a0b")));
    EXPECT_FALSE(panel.setRawParameterData(brightnessPid, hexBytes("0a")));
    EXPECT_FALSE(panel.setRawParameterData(configPid, hexBytes("0a0b")));
    EXPECT_EQ(panel.getRawParameterData(brightnessPid, true), hexBytes("0a0b"));
    EXPECT_TRUE(panel.getRawParameterData(configPid, true).isEmpty());

    // Pending values shadow the cache only when asked for.
    EXPECT_FALSE(panel.setPendingRawParameterData(brightnessPid, QByteArray()));
    EXPECT_TRUE(panel.setPendingRawParameterData(brightnessPid, hexBytes("ffff")));
    EXPECT_TRUE(panel.setPendingRawParameterData(brightnessPid, hexBytes("eeee")));
    EXPECT_TRUE(panel.setPendingRawParameterData(configPid, QByteArray("")));
    EXPECT_EQ(panel.getRawParameterData(brightnessPid, true), hexBytes("eeee"));
    EXPECT_EQ(panel.getRawParameterData(brightnessPid, false), hexBytes("0a0b"));
    EXPECT_TRUE(panel.setPendingRawParameterData(brightnessPid, QByteArray()));
    EXPECT_EQ(panel.getRawParameterData(brightnessPid, true), hexBytes("0a0b"));
    EXPECT_EQ(panel.pendingParameters().size(), 1u);

    panel.setParameters({});
    EXPECT_TRUE(panel.parameters().empty());
}

TEST(Panel, DecodesThroughTheTemplatesDefinition)
{
    FixtureTemplate fixtureTemplate;
    fixtureTemplate.addParameter(parameterOf(brightnessPid, 2, Parameter::ReadWrite), false);
    Panel panel(1, FixTemplateKey());
    panel.addParameter(parameterOf(brightnessPid, 2, Parameter::ReadWrite));
    panel.addParameter(parameterOf(serialPid, 2, Parameter::ReadWrite));
    panel.setRawParameterData(brightnessPid, hexBytes("0102"));
    EXPECT_EQ(panel.decodeParameter(brightnessPid, fixtureTemplate), QVariant(uint(0x0102)));
    panel.setPendingRawParameterData(brightnessPid, hexBytes("0003"));
    EXPECT_EQ(panel.decodeParameter(brightnessPid, fixtureTemplate), QVariant(uint(3)));
    // Not defined by the template, not there at all, or of another size.
    EXPECT_FALSE(panel.decodeParameter(serialPid, fixtureTemplate).isValid());
    EXPECT_FALSE(panel.decodeParameter(configPid, fixtureTemplate).isValid());
    panel.setPendingRawParameterData(brightnessPid, hexBytes("000003"));
    EXPECT_FALSE(panel.decodeParameter(brightnessPid, fixtureTemplate).isValid());
}

TEST(Panel, FirstErrorWinsAndOnlyTwoSetsExist)
{
    Panel panel;
    panel.setError(0, PID(2081, 0), hexBytes("d1"));
    panel.setError(0, PID(2081, 0), hexBytes("d2"));
    panel.setError(1, PID(2081, 0), hexBytes("d3"));
    panel.setError(2, PID(2080, 0), hexBytes("d4"));
    EXPECT_EQ(panel.errors(0).at(PID(2081, 0)), hexBytes("d1"));
    EXPECT_EQ(panel.errors(1).at(PID(2081, 0)), hexBytes("d3"));
    EXPECT_TRUE(panel.errors(2).empty());
    EXPECT_FALSE(panel.hasError(SeverityLevel::Warning));

    panel.clearErrors(2);
    panel.clearErrors(0);
    EXPECT_TRUE(panel.errors(0).empty());
    EXPECT_EQ(panel.errors(1).size(), 1u);
    panel.setError(0, PID(2081, 0), hexBytes("d2"));
    EXPECT_EQ(panel.errors(0).at(PID(2081, 0)), hexBytes("d2"));
}

TEST(Panel, SeveritiesOverBothSets)
{
    struct Case {
        char const* name;
        std::vector<std::pair<unsigned int, quint16>> errors; // set, code
        SeverityLevel highest;
        std::vector<SeverityLevel> present;
    };
    Case const cases[] = {
        {"none", {}, SeverityLevel::None, {}},
        {"not an error code", {{0, 1}, {1, 2372}}, SeverityLevel::None, {SeverityLevel::None}},
        {"information", {{1, 2369}}, SeverityLevel::Information, {SeverityLevel::Information}},
        {"warning beside information",
         {{0, 2369}, {1, 2080}},
         SeverityLevel::Warning,
         {SeverityLevel::Information, SeverityLevel::Warning}},
        {"error only", {{1, 2081}}, SeverityLevel::Error, {SeverityLevel::Error}},
        {"all kinds",
         {{0, 2371}, {0, 2337}, {1, 2369}, {1, 5}},
         SeverityLevel::Error,
         {SeverityLevel::None, SeverityLevel::Information, SeverityLevel::Warning, SeverityLevel::Error}},
    };
    SeverityLevel const levels[] = {SeverityLevel::None, SeverityLevel::Information, SeverityLevel::Warning,
                                    SeverityLevel::Error};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel;
        for (auto const& [set, code] : c.errors)
            panel.setError(set, PID(code, 0), QByteArray("x"));
        EXPECT_EQ(panel.getErrorSeverity(), c.highest);
        for (SeverityLevel level : levels) {
            bool const expected = std::find(c.present.begin(), c.present.end(), level) != c.present.end();
            EXPECT_EQ(panel.hasError(level), expected) << int(level);
        }
    }
}

TEST(Panel, IdentityTexts)
{
    Panel panel;
    EXPECT_EQ(panel.serialNumber(), QString());
    EXPECT_EQ(panel.getRuntimeCardType(CardType::Z7), CardType::Z7);
    EXPECT_EQ(panel.factoryFirmwareVersion(), QStringLiteral("N/A"));

    panel.addParameter(parameterOf(serialPid, 8, Parameter::ReadOnly));
    panel.setRawParameterData(serialPid, QByteArray("SN\xc3\xa9" "1\0zz", 8));
    EXPECT_EQ(panel.serialNumber(), QString::fromUtf8("SN\xc3\xa9" "1"));
    panel.setPendingRawParameterData(serialPid, QByteArray("ABC"));
    EXPECT_EQ(panel.serialNumber(), QStringLiteral("ABC"));

    panel.addParameter(parameterOf(cardTypePid, 1, Parameter::ReadOnly));
    EXPECT_EQ(panel.getRuntimeCardType(CardType::Z7), CardType::Z7);
    panel.setRawParameterData(cardTypePid, hexBytes("05"));
    EXPECT_EQ(panel.getRuntimeCardType(CardType::Z7), CardType::VQ);

    struct Case {
        char const* name;
        Parameter::Access access;
        QByteArray cached;
        QByteArray pending;
        char const* expected;
    };
    Case const cases[] = {
        {"write-only, even with a pending value", Parameter::WriteOnly, hexBytes("01020300"), hexBytes("01020300"),
         "N/A"},
        {"no bytes", Parameter::ReadOnly, QByteArray(), QByteArray(), "Unknown"},
        {"zero version", Parameter::ReadOnly, hexBytes("00000085"), QByteArray(), "Unknown"},
        {"release", Parameter::ReadOnly, hexBytes("01020300"), QByteArray(), "1.2.3"},
        {"pending beta", Parameter::ReadWrite, hexBytes("01020300"), hexBytes("01020082"), "1.2 BETA2"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Panel withVersion;
        withVersion.addParameter(parameterOf(factoryFirmwarePid, quint8(c.cached.size()), c.access));
        withVersion.setRawParameterData(factoryFirmwarePid, c.cached);
        if (!c.pending.isNull())
            withVersion.setPendingRawParameterData(factoryFirmwarePid, c.pending);
        EXPECT_EQ(withVersion.factoryFirmwareVersion(), QString::fromLatin1(c.expected));
    }
}

TEST(Panel, SegmentsFollowTheInputPort)
{
    struct Case {
        quint8 port1;
        quint8 port2;
        quint64 upstream;
        quint64 downstream;
    };
    Case const cases[] = {
        {0x80, 0x00, 11, 22}, {0x81, 0x81, 11, 22}, {0x01, 0x80, 22, 11}, {0x7F, 0x7F, 0, 0}, {0, 0, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.port1) + "/" + std::to_string(c.port2));
        Panel panel;
        panel.setSegmentIds(11, 22);
        panel.setPortStates(c.port1, c.port2);
        EXPECT_EQ(panel.upstreamSegmentId(), c.upstream);
        EXPECT_EQ(panel.downstreamSegmentId(), c.downstream);
    }
    Panel same;
    same.setSegmentIds(9, 9);
    same.setPortStates(0, 0x80);
    EXPECT_EQ(same.upstreamSegmentId(), 9u);
    EXPECT_EQ(same.downstreamSegmentId(), 9u);
}

TEST(Panel, LayoutTablesOwnTheirMaps)
{
    FixTemplateKey const key(1, 2, 3);
    FixTemplateKey const other(1, 2, 4);
    Panel::clearLayouts();
    EXPECT_EQ(Panel::findLayoutMap(key), nullptr);

    smart_ptr<QByteArray> map(new QByteArray("first"));
    Panel::addLayoutMap(key, map);
    EXPECT_FALSE(map);
    QByteArray* stored = Panel::findLayoutMap(key);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, QByteArray("first"));

    // Handing back the stored map keeps it (and does not delete it twice).
    smart_ptr<QByteArray> again(stored);
    Panel::addLayoutMap(key, again);
    EXPECT_FALSE(again);
    EXPECT_EQ(Panel::findLayoutMap(key), stored);

    smart_ptr<QByteArray> replacement(new QByteArray("second"));
    Panel::addLayoutMap(key, replacement);
    EXPECT_EQ(*Panel::findLayoutMap(key), QByteArray("second"));

    ToskelProtocol::ParametricLayoutEntry entry;
    entry.bytes[0] = 7;
    entry.bytes[31] = 9;
    Panel::addParametricLayout(key, entry);
    entry.bytes[0] = 8;
    Panel::addParametricLayout(key, entry);
    ToskelProtocol::ParametricLayoutEntry found;
    ASSERT_TRUE(Panel::findParametricLayout(key, found));
    EXPECT_EQ(found, entry);
    ToskelProtocol::ParametricLayoutEntry untouched;
    untouched.bytes[5] = 5;
    ToskelProtocol::ParametricLayoutEntry const before = untouched;
    EXPECT_FALSE(Panel::findParametricLayout(other, untouched));
    EXPECT_EQ(untouched, before);

    smart_ptr<QByteArray> otherMap(new QByteArray("other"));
    Panel::addLayoutMap(other, otherMap);
    Panel::clearLayout(key);
    EXPECT_EQ(Panel::findLayoutMap(key), nullptr);
    EXPECT_FALSE(Panel::findParametricLayout(key, found));
    EXPECT_NE(Panel::findLayoutMap(other), nullptr);
    Panel::clearLayouts();
    EXPECT_EQ(Panel::findLayoutMap(other), nullptr);
}

} // namespace
