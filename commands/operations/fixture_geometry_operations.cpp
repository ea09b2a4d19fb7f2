/*
 * Changes the group, position or rotation of fixtures picked by a bit set of ids, opening each one
 * for modification in the edit context. rotateFixtures works out the sine and cosine once and
 * passes each position through rotate.
 */
#include <commands/operations/fixture_geometry_operations.h>

#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>

#include <cmath>

namespace HalcyteOperations {

using namespace detail;

void setGroupIdInFixtures(bitvector const& fixtureIds, unsigned groupId)
{
    forEachId(fixtureIds, [&](unsigned id) { modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id)->setGroupId(groupId); });
}

void offsetFixtureGeometry(bitvector const& fixtureIds, QPointF const& delta)
{
    forEachId(fixtureIds, [&](unsigned id) {
        Archive::ObjectPtr<Fixture> const fixture = modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
        fixture->setPosition(fixture->position() + delta);
    });
}

// For point (3, 1), centre (1, 1), sine 1 and cosine 0 the result is (1, 3).
QPointF rotate(QPointF const& point, double sine, double cosine, QPointF const& centre)
{
    double const dx = point.x() - centre.x();
    double const dy = point.y() - centre.y();
    return QPointF(centre.x() + dx * cosine - dy * sine, centre.y() + dx * sine + dy * cosine);
}

void rotateFixtures(bitvector const& fixtureIds, double degrees, QPointF const& centre)
{
    double const s = std::sin(degrees * M_PI / 180.0);
    double const c = std::cos(degrees * M_PI / 180.0);
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    double const half = canvas && canvas->interpolated ? canvas->pixelPitch * 0.5 : 0.5;
    // The pivot lies half a pixel below centre on both axes: half the pitch on an interpolated
    // canvas, otherwise 0.5, also when there is no canvas object.
    QPointF const pivot = centre - QPointF(half, half);
    forEachId(fixtureIds, [&](unsigned id) {
        Archive::ObjectPtr<Fixture> const fixture = modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
        double rotation = std::fmod(fixture->rotation() + degrees, 360.0);
        // fmod leaves a value strictly between -360 and 360, so one step of 360 is enough: 170 +
        // 20 gives 190 and becomes -170, while -180 becomes 180.
        if (rotation > 180.0)
            rotation -= 360.0;
        else if (rotation <= -180.0)
            rotation += 360.0;
        fixture->setRotation(rotation);
        fixture->setPosition(rotate(fixture->position(), s, c, pivot));
    });
}

} // namespace HalcyteOperations
