/*
 * Pins the stream layouts of the project properties, the view state and the IP control profile
 * byte for byte, along with their defaults. Objects are saved at the current archive version and
 * checked against hex, and hand-written streams show how versions from before a field arrived are
 * read. Clones must save to the same bytes as their source, and streams that are cut short must
 * raise an exception. The loop mask and the behaviour names are tested without any stream.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/project/gui_state.h>
#include <halcyte_objects/project/ip_control_profile.h>
#include <halcyte_objects/project/project_properties.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Taking the base class lets one helper serve all three types.
QByteArray saved(Archive::ObjectBase const& object)
{
    return bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { object.save(out); });
}

TEST(ProjectProperties, DefaultsStreamByteForByte)
{
    ProjectProperties const defaults;
    // The optional frame is stored as the tag 0025 and a presence byte, with the number after it
    // only if that byte is 01. Here there is none, so the loops follow at once.
    EXPECT_EQ(saved(defaults), QByteArray::fromHex("07 01 00 0025 00 00000000 02"));
    ProjectProperties p;
    p.platform = 6;
    p.buttonsEnabled = false;
    p.freezeButtonBehaviour = ProjectProperties::FreezeButtonBehaviour::Frame;
    p.freezeButtonFrame = 5;
    p.redundantNetworkLoops = 0x80000001u;
    p.blackoutFadeTime = 15;
    EXPECT_EQ(saved(p), QByteArray::fromHex("06 00 01 0025 01 00000005 80000001 0f"));

    ProjectProperties read;
    EXPECT_EQ(readFrom(saved(p), Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    std::unique_ptr<ProjectProperties> const copy(p.clone());
    EXPECT_EQ(saved(read), saved(p));
    EXPECT_EQ(saved(*copy), saved(p));
    EXPECT_EQ(copy->getInstanceTag(), 321u);
}

TEST(ProjectProperties, FreezeButtonFrameArrivedWithVersion439)
{
    struct Case {
        char const* name;
        quint16 version;
        char const* hex;
        std::optional<quint32> frame;
    };
    // The loops are 3 and the fade time 4 in each row, so a frame field read at the wrong version,
    // or not read at 439, would shift them and be noticed.
    Case const cases[] = {
        {"438 has none", 438, "07 01 01 00000003 04", std::nullopt},
        {"439 absent", 439, "07 01 01 0025 00 00000003 04", std::nullopt},
        {"439 present", 439, "07 01 01 0025 01 00000009 00000003 04", 9u},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectProperties p;
        // Set beforehand to catch a load that merely leaves the field alone: the rows without a
        // frame must clear the 77.
        p.freezeButtonFrame = 77;
        EXPECT_EQ(readFrom(QByteArray::fromHex(c.hex), c.version, [&](InStream& in) { p.load(in); }), 0);
        EXPECT_EQ(p.freezeButtonFrame, c.frame);
        EXPECT_EQ(p.freezeButtonBehaviour, ProjectProperties::FreezeButtonBehaviour::Frame);
        EXPECT_EQ(p.redundantNetworkLoops, 3u);
        EXPECT_EQ(p.blackoutFadeTime, 4);
    }
    // In turn: no bytes, a frame cut after two of its four bytes, a wrong field tag, and a loop
    // mask one byte short.
    for (char const* hex : {"", "07 01 01 0025 01 0000", "07 01 01 0026 00 00000003 04", "07 01 01 0025 00 000000"}) {
        SCOPED_TRACE(hex);
        ProjectProperties p;
        EXPECT_NE(errorOf([&] {
                      readFrom(QByteArray::fromHex(hex), Halcyte::archiveVersion, [&](InStream& in) { p.load(in); });
                  }),
                  "(no exception)");
    }
}

TEST(ProjectProperties, RedundantLoopBitsStopAt32)
{
    ProjectProperties p;
    p.redundantNetworkLoops = 0xFFFFFFFFu;
    EXPECT_TRUE(p.isRedundantNetworkLoopEnabled(31));
    // An index of 32 or more has no bit in the mask and reads as false. It must be ruled out
    // before shifting, since shifting a 32-bit value that far is undefined in C++.
    EXPECT_FALSE(p.isRedundantNetworkLoopEnabled(32));
    EXPECT_FALSE(p.isRedundantNetworkLoopEnabled(40));
    p.setRedundantNetworkLoopEnabled(0, false);
    p.setRedundantNetworkLoopEnabled(31, false);
    EXPECT_EQ(p.redundantNetworkLoops, 0x7FFFFFFEu);
    p.redundantNetworkLoops = 0;
    // Both calls must change nothing. On a processor that takes the shift count modulo 32, an
    // unchecked 40 would set bit 8 and 32 would set bit 0.
    p.setRedundantNetworkLoopEnabled(40, true);
    p.setRedundantNetworkLoopEnabled(32, true);
    EXPECT_EQ(p.redundantNetworkLoops, 0u);
    // Done twice because setting must not toggle: bit 3 stays on and the mask is 8.
    p.setRedundantNetworkLoopEnabled(3, true);
    p.setRedundantNetworkLoopEnabled(3, true);
    EXPECT_EQ(p.redundantNetworkLoops, 8u);
    EXPECT_TRUE(p.isRedundantNetworkLoopEnabled(3));
    EXPECT_FALSE(p.isRedundantNetworkLoopEnabled(2));
}

TEST(ProjectProperties, NamesTheFreezeButtonBehaviours)
{
    using B = ProjectProperties::FreezeButtonBehaviour;
    EXPECT_EQ(freezeButtonBehaviourUiStr(B::Freeze), QStringLiteral("Freeze"));
    EXPECT_EQ(freezeButtonBehaviourUiStr(B::Frame), QStringLiteral("Frame"));
    // A value outside the enumeration gets a fallback text, not an empty one.
    EXPECT_EQ(freezeButtonBehaviourUiStr(B(2)), QStringLiteral("???"));
}

TEST(GuiState, StreamsZoomThenCentre)
{
    GuiState const defaults;
    EXPECT_EQ(defaults.zoomLevel, 0);
    EXPECT_EQ(saved(defaults), QByteArray::fromHex("0000 0000000000000000 0000000000000000"));
    GuiState g;
    g.zoomLevel = 150;
    g.viewCentre = QPointF(1.5, -2.0);
    // The zoom takes two bytes, 0x0096 being 150. Then come x and y as big-endian doubles: 1.5
    // starts with 3ff8 and -2.0 with c000.
    EXPECT_EQ(saved(g), QByteArray::fromHex("0096 3ff8000000000000 c000000000000000"));
    GuiState read;
    // Written at the current version but read as version 100, so the layout has to be the same for
    // both.
    EXPECT_EQ(readFrom(saved(g), 100, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read.zoomLevel, 150);
    EXPECT_EQ(read.viewCentre, QPointF(1.5, -2.0));
    std::unique_ptr<GuiState> const copy(g.clone());
    EXPECT_EQ(saved(*copy), saved(g));
    EXPECT_EQ(copy->getInstanceTag(), 134u);
    EXPECT_NE(errorOf([&] { readFrom(QByteArray::fromHex("0096 3ff8"), 100, [&](InStream& in) { read.load(in); }); }),
              "(no exception)");
}

TEST(IpControlProfile, PortsArrivedWithVersion352)
{
    IpControlProfile const defaults;
    EXPECT_EQ(saved(defaults), QByteArray::fromHex("00 0017 0050"));
    struct Case {
        quint16 version;
        char const* hex;
        quint16 raw;
        quint16 http;
    };
    // Version 351 stores only the enabled byte, so the ports keep their defaults of 23 and 80.
    // From 352 on two bytes each follow: 0x1388 is 5000 and 0x1f90 is 8080.
    Case const cases[] = {
        {351, "01", 23, 80},
        {352, "01 1388 1f90", 5000, 8080},
        {Halcyte::archiveVersion, "01 1388 1f90", 5000, 8080},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        IpControlProfile p;
        EXPECT_EQ(readFrom(QByteArray::fromHex(c.hex), c.version, [&](InStream& in) { p.load(in); }), 0);
        EXPECT_TRUE(p.enabled);
        EXPECT_EQ(p.rawTcpPort, c.raw);
        EXPECT_EQ(p.httpPort, c.http);
        std::unique_ptr<IpControlProfile> const copy(p.clone());
        EXPECT_EQ(saved(*copy), saved(p));
    }
    IpControlProfile p;
    // The first port needs two bytes and finds only one.
    EXPECT_NE(errorOf([&] { readFrom(QByteArray::fromHex("01 13"), 352, [&](InStream& in) { p.load(in); }); }),
              "(no exception)");
    EXPECT_EQ(p.getInstanceTag(), 241u);
}

} // namespace
