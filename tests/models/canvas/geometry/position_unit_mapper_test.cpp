/*
 * Checks how PositionUnitMapper converts between millimetres and the chosen unit, when it emits
 * unitChanged, and how its two shared instances format a point. Unit and pitch are separate
 * settings: the pitch matters only while the unit is pixels, though it is stored at other times
 * too. The first two tests use mappers of their own, while the last changes the shared horizontal
 * and vertical instances and has to put them back.
 */
#include <models/canvas/geometry/position_unit_mapper.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace PositionUnitMapperTestCases {

TEST(PositionUnitMapperTest, ConvertsAndNamesEachUnit)
{
    struct Case
    {
        char const* name;
        CanvasUnit unit;
        double pitch;
        double millimetres;
        double shown;
        char const* suffix;
    };
    // Each row is checked both ways: 50.8 mm / 25.4 is 2 in, and 10 mm at a pitch of 2.5 is 4 px.
    // Values outside the enum pass through unchanged with an empty suffix.
    Case const cases[] = {
        {"millimetres", CanvasUnit::Millimetres, 3.0, 12.5, 12.5, "mm"},
        {"inches: exactly 25.4 mm each", CanvasUnit::Inches, 3.0, 50.8, 2.0, "in"},
        {"pixels follow the pitch", CanvasUnit::Pixels, 2.5, 10.0, 4.0, "px"},
        {"pitch 1", CanvasUnit::Pixels, 1.0, 7.0, 7.0, "px"},
        {"unknown unit converts nothing", static_cast<CanvasUnit>(7), 2.5, 10.0, 10.0, ""},
        {"negative unit converts nothing", static_cast<CanvasUnit>(-1), 2.5, 3.0, 3.0, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PositionUnitMapper mapper;
        mapper.setPixelPitch(c.pitch);
        mapper.setCanvasUnit(c.unit);
        EXPECT_DOUBLE_EQ(mapper.mapFromMillimeters(c.millimetres), c.shown);
        EXPECT_DOUBLE_EQ(mapper.mapToMillimeters(c.shown), c.millimetres);
        EXPECT_EQ(mapper.suffix(), QString::fromLatin1(c.suffix));
    }
}

TEST(PositionUnitMapperTest, AnnouncesOnlyChangesThatAlterTheShownValues)
{
    PositionUnitMapper mapper;
    QSignalSpy changed(&mapper, &PositionUnitMapper::unitChanged);

    // Counts on a fresh mapper starting in millimetres; from another unit this call would be a
    // change and signal.
    mapper.setCanvasUnit(CanvasUnit::Millimetres);
    mapper.setPixelPitch(1.0);
    EXPECT_EQ(changed.count(), 0) << "the current unit and pitch again";

    mapper.setPixelPitch(4.0);
    mapper.setCanvasUnit(CanvasUnit::Inches);
    EXPECT_EQ(changed.count(), 1) << "a pitch change outside pixels is silent";
    mapper.setPixelPitch(2.0);
    EXPECT_EQ(changed.count(), 1);

    mapper.setCanvasUnit(CanvasUnit::Pixels);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_DOUBLE_EQ(mapper.mapFromMillimeters(10.0), 5.0) << "the pitch stored silently applies";

    mapper.setPixelPitch(5.0);
    EXPECT_EQ(changed.count(), 3);
    mapper.setPixelPitch(5.0);
    EXPECT_EQ(changed.count(), 3);

    double const nan = std::numeric_limits<double>::quiet_NaN();
    // The unit is still pixels here, so pitch changes signal. NaN compares unequal even to itself,
    // so the second call counts as well: 3 + 2 = 5.
    mapper.setPixelPitch(nan);
    mapper.setPixelPitch(nan);
    EXPECT_EQ(changed.count(), 5) << "a NaN pitch always counts as new";
    EXPECT_TRUE(std::isnan(mapper.pixelPitch()));
}

TEST(PositionUnitMapperTest, PointTextUsesBothInstancesWithTwoDecimals)
{
    PositionUnitMapper* const h = PositionUnitMapper::horizontalInstance();
    PositionUnitMapper* const v = PositionUnitMapper::verticalInstance();
    ASSERT_NE(h, v);
    EXPECT_EQ(h, PositionUnitMapper::horizontalInstance());

    struct Case
    {
        char const* name;
        CanvasUnit hUnit;
        CanvasUnit vUnit;
        double pitch;
        QPointF point;
        char const* text;
    };
    Case const cases[] = {
        {"inches", CanvasUnit::Inches, CanvasUnit::Inches, 1.0, {25.4, 50.8}, "1.00in,2.00in"},
        {"millimetres keep trailing zeros", CanvasUnit::Millimetres, CanvasUnit::Millimetres, 1.0, {3, 0.5},
         "3.00mm,0.50mm"},
        {"each axis its own unit", CanvasUnit::Pixels, CanvasUnit::Millimetres, 2.0, {5, -1.25}, "2.50px,-1.25mm"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Unit and pitch are set on both instances for each row, so no row leans on the one
        // before. With a pitch of 2, x = 5 reads 2.50px while y stays in millimetres.
        h->setCanvasUnit(c.hUnit);
        h->setPixelPitch(c.pitch);
        v->setCanvasUnit(c.vUnit);
        v->setPixelPitch(c.pitch);
        EXPECT_EQ(PositionUnitMapper::toString(c.point), QString::fromLatin1(c.text));
    }
    // The instances outlive this test, so they go back to millimetres and pitch 1. The checks in
    // the loop above are non-fatal; a fatal one would return before this reset.
    for (PositionUnitMapper* mapper : {h, v}) {
        mapper->setCanvasUnit(CanvasUnit::Millimetres);
        mapper->setPixelPitch(1.0);
    }
}

} // namespace PositionUnitMapperTestCases
