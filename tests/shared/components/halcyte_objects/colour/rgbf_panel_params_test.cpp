/*
 * Pins the stream layout of RgbfPanelParams: two doubles, a counted list of curves, then three
 * counted groups of doubles. The layout test uses empty curves to keep the bytes readable, while
 * the round trip uses the full simulated parameters. The other tests read groups with unexpected
 * counts and data that ends early.
 */
#include <halcyte_objects/colour/rgbf_panel_params.h>

#include "clarivane_test_helpers.h"
#include "qt_printers.h"
#include "stream_test_helpers.h"

#include <halcyte_objects/colour/clarivane_simulation.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// No curves, so that the groups stand out.
char const paramsHex[] =
    "4077c00000000000 4024000000000000 0022 00000004 00000000 00000000 00000000 00000000"
    "0022 00000003 3fe6147ae147ae14 3feb74bc6a7ef9db 3fe90e5604189375"
    "0022 00000003 3feccccccccccccd 3feccccccccccccd 3feccccccccccccd"
    "0022 00000004 3fd51eb851eb851f 3fea3d70a3d70a3d 3fb70a3d70a3d70a 3ff0000000000000";

// Each of the four curves stays in the list but shrinks to a bare count of zero.
Clarivane::RgbfPanelParams groupsOnly()
{
    Clarivane::RgbfPanelParams p = Clarivane::simulatedParams();
    for (auto& curve : p.spectra)
        curve = std::valarray<double>();
    return p;
}

TEST(RgbfPanelParams, Layout)
{
    EXPECT_EQ(streamBytes([](BinaryOutStream& out) { out << groupsOnly(); }), hexBytes(paramsHex));
}

TEST(RgbfPanelParams, SimulatedParametersRoundTrip)
{
    Clarivane::RgbfPanelParams const written = Clarivane::simulatedParams();
    Clarivane::RgbfPanelParams read;
    readBytes(streamBytes([&](BinaryOutStream& out) { out << written; }), [&](BinaryInStream& in) { in >> read; });
    expectSameSpectra(read, written);
    EXPECT_EQ(read.groupA, written.groupA);
    EXPECT_EQ(read.groupB, written.groupB);
    EXPECT_EQ(read.emitterGroup, written.emitterGroup);
}

TEST(RgbfPanelParams, GroupCountsThatDiffer)
{
    Clarivane::RgbfPanelParams p;
    p.groupB = {5, 5, 5};
    // The groups arrive with 4, 1 and 0 values for 3, 3 and 4 places. The surplus 2 is dropped
    // without disturbing the next group, and places without a value keep what they held, here the
    // 5s and the zeros.
    readBytes(hexBytes("4077c00000000000 4024000000000000 0022 00000004 00000000 00000000 00000000 00000000"
                       "0022 00000004 3ff0000000000000 3ff0000000000000 3ff0000000000000 4000000000000000"
                       "0022 00000001 3fe0000000000000"
                       "0022 00000000"),
              [&](BinaryInStream& in) { in >> p; });
    EXPECT_EQ(p.groupA, (std::array<double, 3>{1, 1, 1}));
    EXPECT_EQ(p.groupB, (std::array<double, 3>{0.5, 5, 5}));
    EXPECT_EQ(p.emitterGroup, (std::array<double, 4>{0, 0, 0, 0}));
}

TEST(RgbfPanelParams, TruncatedGroupsFail)
{
    QByteArray bytes = hexBytes(paramsHex);
    // The second group starts at byte 68, so 72 cuts its count and 80 its first double. The third
    // starts at 98, so 100 leaves only its leading number. The last cut drops a single byte.
    for (int cut : {72, 80, 100, int(bytes.size()) - 1}) {
        SCOPED_TRACE(cut);
        readBytes(bytes.left(cut), [](BinaryInStream& in) {
            Clarivane::RgbfPanelParams p;
            EXPECT_THROW(in >> p, std::runtime_error);
        });
    }
}

} // namespace
