/*
 * Checks how a panel's firmware and configuration versions are read from two raw parameters, and
 * how long the panel keeps the result. Six bytes give a four-byte version followed by a big-endian
 * build number. Firmware classed as legacy can supply the configuration from its own six bytes
 * when the configuration parameter yields no complete answer. The fixture's panel then shows the
 * caching rule: a complete answer stays until a version parameter is stored or the panel is
 * loaded, while an incomplete one is worked out again and so picks up pending values at once.
 */
#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/panel/panel_image_version.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "../data_model/versioned_stream.h"

#include <gtest/gtest.h>

namespace PanelImageVersionTestCases {

namespace {

constexpr PID firmwarePid{2, 0};
constexpr PID configPid{28, 0};

// The build byte joins one of these kinds with a number by bitwise or: 0x41 reads as rc 1 and 0x81
// as beta 1. The number has to stay within the low six bits, 63 at most, or it would change the
// kind.
constexpr unsigned char release = SoftwareVersion::Release;
constexpr unsigned char rc = SoftwareVersion::RC;
constexpr unsigned char beta = SoftwareVersion::Beta;
constexpr unsigned char debug = SoftwareVersion::Debug;

TEST(PanelImageVersion, LegacyFirmwareTable)
{
    struct Case {
        unsigned char major, minor, patch, build;
        bool legacy;
    };
    // Versions up to 3.5.0 are legacy, except the all-zero one. In 3.5.1 debug builds are legacy
    // whatever their number, but betas just up to number 2. In 3.6.0 only debug 1 to 19 are, so
    // debug 0 and debug 20 mark both ends of that range. Rows on either side of a limit belong
    // together when a limit moves.
    Case const cases[] = {
        {0, 0, 0, release, false},      {0, 0, 1, release, true},      {0, 1, 0, beta | 3, true},
        {1, 0, 0, release, true},       {2, 255, 255, debug | 63, true}, {3, 0, 0, release, true},
        {3, 4, 9, rc | 1, true},        {3, 5, 0, release, true},      {3, 5, 0, debug | 5, true},
        {3, 5, 1, release, false},      {3, 5, 1, rc | 1, false},      {3, 5, 1, debug, true},
        {3, 5, 1, debug | 40, true},    {3, 5, 1, beta, true},         {3, 5, 1, beta | 2, true},
        {3, 5, 1, beta | 3, false},     {3, 5, 2, debug | 1, false},   {3, 6, 0, release, false},
        {3, 6, 0, rc | 5, false},       {3, 6, 0, beta | 5, false},    {3, 6, 0, debug, false},
        {3, 6, 0, debug | 1, true},     {3, 6, 0, debug | 19, true},   {3, 6, 0, debug | 20, false},
        {3, 6, 1, debug | 5, false},    {3, 7, 0, release, false},     {4, 0, 0, release, false},
        {255, 0, 0, debug | 1, false},
    };
    for (Case const& c : cases) {
        SoftwareVersion const version(c.major, c.minor, c.patch, c.build);
        SCOPED_TRACE(version.toStdString(true));
        EXPECT_EQ(PanelImageVersion::isLegacyFirmware(version), c.legacy);
    }
}

TEST(PanelImageVersion, WorksOutConfigurationFromTheParameters)
{
    struct Case {
        char const* name;
        char const* firmware;
        char const* config;
        SoftwareVersion expectedFirmware;
        SoftwareVersion expectedConfig;
        quint16 expectedBuild;
    };
    // An expected build of 0xFFFF stands for an unknown one. Legacy firmware replaces a
    // configuration whose build is unknown or whose version is zero, but needs six bytes for it:
    // "030400810102" yields 3.4.0 beta 1 with build 0x0102 = 258, whereas "03040081" leaves the
    // configuration empty. Fewer than four firmware bytes give an empty version, and five
    // configuration bytes count as none.
    Case const cases[] = {
        {"legacy firmware carries the config", "030400810102", "", {3, 4, 0, beta | 1}, {3, 4, 0, beta | 1}, 258},
        {"legacy firmware with four bytes", "03040081", "", {3, 4, 0, beta | 1}, {}, 0xFFFF},
        {"current firmware keeps an absent config", "03050141", "", {3, 5, 1, rc | 1}, {}, 0xFFFF},
        {"3.5.1 beta 2 carries the config", "030501820a0b", "", {3, 5, 1, beta | 2}, {3, 5, 1, beta | 2}, 0x0a0b},
        {"unknown build replaced for legacy firmware", "030400000102", "03060000ffff", {3, 4, 0, 0}, {3, 4, 0, 0},
         0x0102},
        {"unknown build kept for current firmware", "030600000102", "03060000ffff", {3, 6, 0, 0}, {3, 6, 0, 0},
         0xFFFF},
        {"zero config replaced for legacy firmware", "020000000005", "000000000001", {2, 0, 0, 0}, {2, 0, 0, 0}, 5},
        {"complete config wins over legacy firmware", "030400000102", "0307000000ff", {3, 4, 0, 0}, {3, 7, 0, 0},
         0x00ff},
        {"short config", "04000000", "0400000001", {4, 0, 0, 0}, {}, 0xFFFF},
        {"release number dropped", "01020305", "", {1, 2, 3, 0}, {}, 0xFFFF},
        {"short firmware", "010203", "", {}, {}, 0xFFFF},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PanelImageVersion const version = PanelImageVersion::fromParameters(hexBytes(c.firmware), hexBytes(c.config));
        EXPECT_EQ(version.firmware.toStdString(true), c.expectedFirmware.toStdString(true));
        EXPECT_EQ(version.firmware.buildByte(), c.expectedFirmware.buildByte());
        EXPECT_EQ(version.config.version.toStdString(true), c.expectedConfig.toStdString(true));
        EXPECT_EQ(version.config.version.buildByte(), c.expectedConfig.buildByte());
        EXPECT_EQ(version.config.build, c.expectedBuild);
    }
}

class PanelImageVersionCache : public ::testing::Test
{
protected:
    PanelImageVersionCache()
    {
        // Six bytes leave room for the version and the build number. The third parameter plays no
        // part in the image version and serves to show that storing it leaves the cache alone.
        m_panel.addParameter(Parameter(firmwarePid, 6, Parameter::ReadOnly, Parameter::ByteArray,
                                       Parameter::Dimensionless, Parameter::Cacheable, ScopeType::All));
        m_panel.addParameter(Parameter(configPid, 6, Parameter::ReadOnly, Parameter::ByteArray,
                                       Parameter::Dimensionless, Parameter::Cacheable, ScopeType::All));
        m_panel.addParameter(Parameter(PID(3, 0), 2, Parameter::ReadOnly, Parameter::ByteArray,
                                       Parameter::Dimensionless, Parameter::Cacheable, ScopeType::All));
    }

    Panel m_panel;
};

TEST_F(PanelImageVersionCache, ACompleteAnswerIsKeptUntilTheVersionBytesChange)
{
    m_panel.setRawParameterData(firmwarePid, hexBytes("030700000000"));
    m_panel.setRawParameterData(configPid, hexBytes("030700000102"));
    PanelImageVersion const first = m_panel.imageVersion();
    EXPECT_EQ(first.config.build, 0x0102);
    // Equal addresses show that the panel hands out a reference to its own object.
    EXPECT_EQ(&m_panel.imageVersion(), &m_panel.imageVersion());

    // Neither pending values nor other parameters touch the cache.
    m_panel.setPendingRawParameterData(configPid, hexBytes("030800000203"));
    m_panel.setRawParameterData(PID(3, 0), hexBytes("0102"));
    EXPECT_EQ(m_panel.imageVersion(), first);

    // New version bytes do; the pending value then counts.
    m_panel.setRawParameterData(firmwarePid, hexBytes("030800000000"));
    EXPECT_EQ(m_panel.imageVersion().firmware, SoftwareVersion(3, 8, 0, 0));
    EXPECT_EQ(m_panel.imageVersion().config.build, 0x0203);
    m_panel.setPendingRawParameterData(configPid, QByteArray());
    // An empty pending value does not drop the kept answer either, so it still shows the build
    // taken from the earlier pending value.
    EXPECT_EQ(m_panel.imageVersion().config.build, 0x0203);
    // These are the same bytes the configuration was given at the start. Storing them still
    // discards the answer built from the pending value.
    m_panel.setRawParameterData(configPid, hexBytes("030700000102"));
    EXPECT_EQ(m_panel.imageVersion().config.build, 0x0102);
}

TEST_F(PanelImageVersionCache, AnIncompleteAnswerIsWorkedOutAtEveryCall)
{
    // Freshly cached parameters hold zero bytes, which read as they stand.
    EXPECT_EQ(m_panel.imageVersion().firmware, SoftwareVersion());
    // The build is a valid 0 here, but the zero version makes the answer incomplete, which is why
    // the pending values below are seen without a store.
    EXPECT_EQ(m_panel.imageVersion().config.build, 0);
    m_panel.setPendingRawParameterData(firmwarePid, hexBytes("030700000000"));
    EXPECT_EQ(m_panel.imageVersion().firmware, SoftwareVersion(3, 7, 0, 0));
    EXPECT_EQ(m_panel.imageVersion().config.build, 0);
    // Five bytes are one short of a full configuration, and firmware 3.7.0 is not legacy, so
    // nothing fills the gap.
    m_panel.setPendingRawParameterData(configPid, hexBytes("0307000000"));
    EXPECT_EQ(m_panel.imageVersion().config.build, 0xFFFF);

    // A configuration with an unknown build stays incomplete.
    m_panel.setPendingRawParameterData(configPid, hexBytes("03060000ffff"));
    EXPECT_EQ(m_panel.imageVersion().config.version, SoftwareVersion(3, 6, 0, 0));
    m_panel.setPendingRawParameterData(configPid, hexBytes("030600000001"));
    EXPECT_EQ(m_panel.imageVersion().config.build, 1);
}

TEST_F(PanelImageVersionCache, LoadingStartsFromAnEmptyCache)
{
    m_panel.setRawParameterData(firmwarePid, hexBytes("030700000000"));
    m_panel.setRawParameterData(configPid, hexBytes("030700000102"));
    // A complete answer has to be in the cache before the load, otherwise the checks after it
    // would pass even if loading left the cache untouched.
    ASSERT_FALSE(m_panel.imageVersion().isIncomplete());
    Panel other;
    other.addParameter(Parameter(firmwarePid, 6, Parameter::ReadOnly, Parameter::ByteArray,
                                 Parameter::Dimensionless, Parameter::Cacheable, ScopeType::All));
    // Firmware 1.0.0 is legacy and the saved panel has no configuration parameter, so build 0x0203
    // comes from the firmware's last two bytes. A configuration left over from before the load
    // would win with 0x0102.
    other.setRawParameterData(firmwarePid, hexBytes("010000000203"));
    QByteArray const bytes = bytesWritten(502, [&](OutStream& out) { other.save(out); });
    readFrom(bytes, 502, [&](InStream& in) { m_panel.load(in); });
    EXPECT_EQ(m_panel.imageVersion().firmware, SoftwareVersion(1, 0, 0, 0));
    EXPECT_EQ(m_panel.imageVersion().config.build, 0x0203);
}

} // namespace

} // namespace PanelImageVersionTestCases
