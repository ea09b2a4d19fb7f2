/*
 * Builds templates through their setters and checks the values derived from them: pixel pitch,
 * origin, module size, link points, port numbers and lookups by key. Several tests loop over a
 * table of cases and make a fresh template for a row where one is needed, so no row or test
 * depends on another. The expected values are literals, so they also record the rounding,
 * truncation and fallback rules that callers get. The last test clones a filled template and
 * checks that the copy stands on its own data.
 */
#include <halcyte_objects/fixture_template/fixture_template.h>

#include "qt_printers.h"

#include <QRectF>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

TEST(FixtureTemplate, DefaultTemplateHasNoGeometryYet)
{
    // The unique_ptr takes over the raw pointer from the factory. The dynamic_cast below then
    // proves the concrete type, and the ASSERT ends the test before a null result could be
    // dereferenced.
    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(createFixtureTemplate()));
    auto const* fixtureTemplate = dynamic_cast<FixtureTemplate const*>(made.get());
    ASSERT_NE(fixtureTemplate, nullptr);
    EXPECT_EQ(fixtureTemplate->getInstanceTag(), 101u);
    EXPECT_EQ(fixtureTemplate->key(), FixTemplateKey());
    // An unset size reads as -1, not 0, while the pitch and origin derived from it still read as
    // 0.
    EXPECT_EQ(fixtureTemplate->width(), -1.0);
    EXPECT_EQ(fixtureTemplate->height(), -1.0);
    EXPECT_EQ(fixtureTemplate->horizontalPixelPitch(), 0.0);
    EXPECT_EQ(fixtureTemplate->verticalPixelPitchRounded(), 0.0);
    EXPECT_EQ(fixtureTemplate->originOffset(), QPointF(0, 0));
    EXPECT_EQ(fixtureTemplate->horizontalLdms(), 1);
    EXPECT_EQ(fixtureTemplate->maximumDevicesPerPort(), 0xFFFF);
    EXPECT_EQ(fixtureTemplate->maximumPixelsPerPort(), 0xFFFFFFFFu);
    EXPECT_EQ(fixtureTemplate->releaseStatus(), ReleaseStatus(-1));
    EXPECT_EQ(fixtureTemplate->platformKey().cardType, CardType(-1));
    EXPECT_EQ(fixtureTemplate->loadPenalty(), 1.0);
    EXPECT_TRUE(fixtureTemplate->rotationPenalty());
    EXPECT_EQ(fixtureTemplate->gainControl(), FixtureTemplate::GainControl::None);
}

TEST(FixtureTemplate, PitchAndOriginFollowTheDimensions)
{
    // Pitch is size divided by pixel count, and the rounded forms keep two decimals: 500 / 128 =
    // 3.90625, which becomes 3.91. The origin is minus half the unrounded pitch, here -1.953125;
    // half of 3.91 would give -1.955.
    struct Case {
        char const* name;
        quint32 columns;
        quint32 rows;
        double width;
        double height;
        double pitch;
        double rounded;
        double verticalRounded;
        QPointF origin;
    };
    // A count of zero gives a pitch of 0 on that axis instead of a division by zero. It also sets
    // both origin coordinates to -0.5, even though the other axis still has a pitch of 50.
    Case const cases[] = {
        {"128 pixels over 500 mm", 128, 128, 500, 500, 3.90625, 3.91, 3.91, {-1.953125, -1.953125}},
        {"no columns", 0, 10, 500, 500, 0.0, 0.0, 50.0, {-0.5, -0.5}},
        {"no rows", 10, 0, 500, 500, 50.0, 50.0, 0.0, {-0.5, -0.5}},
        {"rounds down", 64, 32, 100, 83.2, 1.5625, 1.56, 2.6, {-0.78125, -1.3}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureTemplate fixtureTemplate;
        fixtureTemplate.setDimensions(c.columns, c.rows, c.width, c.height);
        EXPECT_DOUBLE_EQ(fixtureTemplate.horizontalPixelPitch(), c.pitch);
        EXPECT_DOUBLE_EQ(fixtureTemplate.horizontalPixelPitchRounded(), c.rounded);
        EXPECT_DOUBLE_EQ(fixtureTemplate.verticalPixelPitchRounded(), c.verticalRounded);
        EXPECT_DOUBLE_EQ(fixtureTemplate.originOffset().x(), c.origin.x());
        EXPECT_DOUBLE_EQ(fixtureTemplate.originOffset().y(), c.origin.y());
    }
}

TEST(FixtureTemplate, RoundedPitchOfAHugeSizeKeepsTheLow32Bits)
{
    FixtureTemplate fixtureTemplate;
    // 2^32 hundredths plus 5: the low 32 bits are 5 hundredths.
    fixtureTemplate.setDimensions(1, 1, 42949672.96 + 0.05, 1e300);
    EXPECT_NEAR(fixtureTemplate.horizontalPixelPitchRounded(), 0.05, 1e-9);
    // Converting an infinity or a NaN to an integer is undefined in C++, so the rounding has to
    // deal with them before any such conversion. The result expected for both is 0.
    fixtureTemplate.setDimensions(1, 1, std::numeric_limits<double>::infinity(), std::nan(""));
    EXPECT_EQ(fixtureTemplate.horizontalPixelPitchRounded(), 0.0);
    EXPECT_EQ(fixtureTemplate.verticalPixelPitchRounded(), 0.0);
}

TEST(FixtureTemplate, ModulePixelSizeDropsRemaindersAndCountsNoModulesAsOne)
{
    struct Case {
        quint32 columns;
        quint32 rows;
        quint32 across;
        quint32 down;
        QSize size;
    };
    // Integer division drops the remainder: 130 / 4 = 32, with 2 columns left over. The cut to 16
    // bits comes before the check for zero, so 0x10000 becomes 0, counts as one module and leaves
    // the full 64 rows.
    Case const cases[] = {
        {130, 64, 4, 2, {32, 32}},
        {128, 128, 1, 1, {128, 128}},
        {130, 64, 0, 0, {130, 64}},
        // Only the low 16 bits of a module count are kept: 0x10002 is 2.
        {130, 64, 0x10002, 0x10000, {65, 64}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.across);
        FixtureTemplate fixtureTemplate;
        fixtureTemplate.setDimensions(c.columns, c.rows, 1, 1);
        fixtureTemplate.setLdmGeometry(c.across, c.down);
        EXPECT_EQ(fixtureTemplate.modulePixelSize(), c.size);
    }
}

TEST(FixtureTemplate, LinkPointsOfTheSidesAndCentre)
{
    // The outline spans x 10 to 50 and y 20 to 80, so its centre is (30, 50). Top is y 20 and
    // Bottom is y 80, as y grows downwards.
    QRectF const outline(10, 20, 40, 60);
    struct Case {
        LinkPoint point;
        ShapeType shape;
        OrientationType orientation;
        QPointF expected;
    };
    // The side points ignore shape and orientation, and an unknown point such as 9 falls back to
    // the centre. For a triangle's centre, the four corner orientations expect the centre's
    // coordinates times 4/3 or 2/3: x 30 becomes 40 or 20, and y 50 becomes 200/3 or 100/3. The
    // other orientations keep the plain centre.
    Case const cases[] = {
        {LinkPoint::Top, ShapeType::Triangle, OrientationType::TopLeft, {30, 20}},
        {LinkPoint::Bottom, ShapeType::Rectangle, OrientationType::Symmetric, {30, 80}},
        {LinkPoint::Left, ShapeType::Rectangle, OrientationType::Symmetric, {10, 50}},
        {LinkPoint::Right, ShapeType::Rectangle, OrientationType::Symmetric, {50, 50}},
        {LinkPoint::Centre, ShapeType::Rectangle, OrientationType::TopLeft, {30, 50}},
        {LinkPoint(9), ShapeType::Semicircle, OrientationType::Symmetric, {30, 50}},
        {LinkPoint::Centre, ShapeType::Triangle, OrientationType::TopLeft, {40, 200.0 / 3}},
        {LinkPoint::Centre, ShapeType::Triangle, OrientationType::TopRight, {20, 200.0 / 3}},
        {LinkPoint::Centre, ShapeType::Triangle, OrientationType::BottomLeft, {40, 100.0 / 3}},
        {LinkPoint::Centre, ShapeType::Triangle, OrientationType::BottomRight, {20, 100.0 / 3}},
        {LinkPoint::Centre, ShapeType::Triangle, OrientationType::Symmetric, {30, 50}},
        {LinkPoint::Centre, ShapeType::Triangle, OrientationType::Left, {30, 50}},
        {LinkPoint::Centre, ShapeType::Triangle, OrientationType::Right, {30, 50}},
    };
    for (Case const& c : cases) {
        // Packs point and orientation into one number, so a failing row can be told from its
        // neighbours.
        SCOPED_TRACE(int(c.point) * 100 + int(c.orientation));
        QPointF const point = FixtureTemplate::getTopologyLinkPoint(c.point, outline, c.shape, c.orientation);
        EXPECT_DOUBLE_EQ(point.x(), c.expected.x());
        EXPECT_DOUBLE_EQ(point.y(), c.expected.y());
    }
}

TEST(FixtureTemplate, RootNodePortPointsLieInTheirCells)
{
    QRectF const outline(0, 0, 20, 80);
    // Four cells are stacked down the outline, and each point lies at three quarters of the width
    // and half the cell's height. With 20 by 80 a cell is 20 high, so port 1 is at (15, 30). In
    // the offset outline below, port 1 is at x = 5 + 30 and y = 5 + 1.5 * 40.
    QPointF const expected[] = {{15, 10}, {15, 30}, {15, 50}, {15, 70}};
    for (quint8 port = 0; port < 4; ++port)
        EXPECT_EQ(FixtureTemplate::getTopologyLinkPoint(port, outline), expected[port]);
    // Scaled as a whole: twice the width doubles every cell.
    EXPECT_EQ(FixtureTemplate::getTopologyLinkPoint(quint8(1), QRectF(5, 5, 40, 160)), QPointF(35, 65));
}

TEST(FixtureTemplate, SubDisplaysAreSharedOutOverThePorts)
{
    struct Case {
        quint16 ports;
        quint8 id;
        quint8 port;
    };
    // These values fit blocks of 256 / ports ids, rounded down, with port = (id - 1) / block. For
    // 3 ports the block is 85, so id 85 gives port 0 and id 86 gives port 1. Id 0, no ports, or
    // more than 256 ports (a block of 0) give 255, which stands for no port. No real port can
    // reach 255, because id 255 gives at most 254.
    Case const cases[] = {
        {4, 1, 0},   {4, 64, 0},    {4, 65, 1},    {4, 255, 3},   {3, 85, 0},  {3, 86, 1},
        {3, 255, 2}, {256, 1, 0},   {256, 255, 254}, {1, 200, 0}, {257, 1, 255}, {257, 255, 255},
        {0, 1, 255}, {4, 0, 255},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.ports) + " ports, id " + std::to_string(c.id));
        FixtureTemplate fixtureTemplate;
        fixtureTemplate.setPortCount(c.ports);
        EXPECT_EQ(fixtureTemplate.portForSubDisplayId(c.id), c.port);
    }
}

TEST(FixtureTemplate, SubDevicesAreFoundByKeyWithTheirGroup)
{
    FixtureTemplate fixtureTemplate;
    FixTemplateKey const panel(0x032C, 1, 2);
    EXPECT_FALSE(fixtureTemplate.isSupportedSubDevice(panel));
    EXPECT_EQ(fixtureTemplate.subDeviceGroup(panel), FixtureTemplate::noGroup);

    fixtureTemplate.addSupportedSubDevice(panel, 3);
    fixtureTemplate.addSupportedSubDevice(FixTemplateKey(0x0001, 9, 9), 1);
    // Adding the same key again replaces its group, so 7 wins over 3 and the size stays at 2.
    fixtureTemplate.addSupportedSubDevice(panel, 7);
    EXPECT_TRUE(fixtureTemplate.isSupportedSubDevice(panel));
    EXPECT_EQ(fixtureTemplate.subDeviceGroup(panel), 7u);
    EXPECT_EQ(fixtureTemplate.supportedSubDevices().size(), 2u);
    // Entries are ordered by key and not by time of adding, so 0x0001 comes first although it was
    // added second.
    EXPECT_EQ(fixtureTemplate.supportedSubDevices().begin()->first, FixTemplateKey(0x0001, 9, 9));
    EXPECT_EQ(fixtureTemplate.subDeviceGroup(FixTemplateKey(0x032C, 1, 3)), FixtureTemplate::noGroup);
}

TEST(FixtureTemplate, InsertingMutatorsOverwriteAndAppendingOnesDoNot)
{
    FixtureTemplate fixtureTemplate;
    fixtureTemplate.addTestPattern(2, QStringLiteral("White"));
    fixtureTemplate.addTestPattern(2, QStringLiteral("Bright"));
    fixtureTemplate.addGainSetting(1, QStringLiteral("Low"));
    fixtureTemplate.addGainSetting(1, QStringLiteral("High"));
    ColCalEntry bank;
    bank.id = 4;
    // Two banks with the same id are both kept, unlike the patterns and gain settings above, where
    // a repeated id overwrites the earlier text.
    fixtureTemplate.addColourCalibration(bank);
    fixtureTemplate.addColourCalibration(bank);
    EXPECT_EQ(fixtureTemplate.testPatterns(), (FixtureTemplate::TestPatternMap{{2, QStringLiteral("Bright")}}));
    EXPECT_EQ(fixtureTemplate.gainSettings(), (std::map<quint8, QString>{{1, QStringLiteral("High")}}));
    EXPECT_EQ(fixtureTemplate.colourCalibrations().size(), 2u);
}

TEST(FixtureTemplate, CloneCopiesEveryFieldAndOwnsItsParameters)
{
    FixtureTemplate original;
    original.setName(QStringLiteral("Panel"));
    original.setDimensions(10, 20, 100, 200);
    original.addParameter(Parameter(PID(7), 1, Parameter::ReadWrite, Parameter::UnsignedInt,
                                    Parameter::Dimensionless, Parameter::Cacheable, ScopeType::All),
                          false);
    FixtureTemplate::MetaData meta;
    meta.author = QStringLiteral("Maker");
    original.setMetaData(meta);

    std::unique_ptr<Archive::ObjectBase> const cloned(original.clone());
    auto const* copy = dynamic_cast<FixtureTemplate const*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), QStringLiteral("Panel"));
    EXPECT_EQ(copy->originOffset(), original.originOffset());
    EXPECT_EQ(copy->metaData().author, QStringLiteral("Maker"));
    ASSERT_NE(copy->parameter(PID(7)), nullptr);
    // The copy's lookup must lead to its own entry. An index copied as it stands would still point
    // into the original's list and dangle once that is gone.
    EXPECT_NE(copy->parameter(PID(7)), original.parameter(PID(7)));
    EXPECT_EQ(copy->parameter(PID(7)), &copy->parameters().entries().front());
}

} // namespace
