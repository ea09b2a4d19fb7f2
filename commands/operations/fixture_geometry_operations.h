#pragma once

#include <gorvik_core/bitvector_fwd.h>

#include <QPointF>

// Moving, turning and regrouping fixtures. Runs inside the caller's open
// edit context. GUI thread.
namespace HalcyteOperations {

void setGroupIdInFixtures(bitvector const& fixtureIds, unsigned groupId);
void offsetFixtureGeometry(bitvector const& fixtureIds, QPointF const& delta);
QPointF rotate(QPointF const& point, double sine, double cosine, QPointF const& centre);
// Turns the fixtures about the pixel centre at `centre`; rotations stay in
// (-180, 180].
void rotateFixtures(bitvector const& fixtureIds, double degrees, QPointF const& centre);

} // namespace HalcyteOperations
