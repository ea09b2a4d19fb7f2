#pragma once

// What the fixture transform commands share: the fixtures they were given,
// as the project holds them now, and the merge rule on their id sets.

#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>

#include <QPointF>

#include <algorithm>
#include <map>
#include <utility>

namespace HalcyteOperations::detail {

// Calls f with each listed fixture that the project holds (committed), in
// ascending id order.
template <typename F>
void forEachStoredFixture(bitvector const& fixtureIds, F&& f)
{
    for (auto id = fixtureIds.find_first(); id != bitvector::npos; id = fixtureIds.find_next(id)) {
        Archive::ConstObjectPtr<Fixture> const fixture(
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, unsigned(id), Archive::CurrentDatabase));
        if (fixture)
            f(unsigned(id), *fixture);
    }
}

// The canvas's pixel pitch when it is interpolated, else 1 (committed).
inline double effectiveCanvasPitch()
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    return canvas && canvas->interpolated ? canvas->pixelPitch : 1.0;
}

// Whether two maps hold the same fixture ids; the values do not count.
template <typename A, typename B>
bool sameFixtureIds(std::map<unsigned, A> const& a, std::map<unsigned, B> const& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](auto const& x, auto const& y) { return x.first == y.first; });
}

// Fixture id to (rotation, position).
using FixtureOrientations = std::map<unsigned, std::pair<double, QPointF>>;

// Exchanges each fixture's rotation and position with the held ones.
inline void swapFixtureOrientations(FixtureOrientations& orientations)
{
    for (auto& entry : orientations) {
        Archive::ObjectPtr<Fixture> const fixture = modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, entry.first);
        std::pair<double, QPointF> const previous(fixture->rotation(), fixture->position());
        fixture->setRotation(entry.second.first);
        fixture->setPosition(entry.second.second);
        entry.second = previous;
    }
}

} // namespace HalcyteOperations::detail
