#pragma once

#include <commands/canvas/canvas_properties_undo_data.h>

#include <QPointF>
#include <QRectF>
#include <QSize>

#include <map>

class Fixture;
class FixtureTemplate;

// The canvas scene's extent, fixture rectangles, and rescaling of the canvas
// when its pixel pitch or interpolation changes. Operations that change
// objects run inside the caller's open edit context. GUI thread.
namespace HalcyteOperations {

// The canvas with one canvas size of margin on every side.
QRectF getCanvasSceneSize(QSize const& size, double pitch);
// The axis-aligned rectangle a fixture covers, its corner (0, 0) at
// `position` and its body turned `rotation` degrees about it; the size comes
// from the installed TemplateRectSource (an empty rectangle at the position
// without one).
QRectF calculateFixtureBoundaryRect(QPointF const& position, double rotation, FixtureTemplate const& fixtureTemplate);

// Prepares the record for a new template (panels and sub-fixtures only).
void getNewCanvasPixelPitch(FixtureTemplate const& fixtureTemplate, CanvasPropertiesUndoData& record);
void getNewCanvasPixelPitch(double pitch, CanvasPropertiesUndoData& record);
// Prepares the record for deleted fixtures: the finest pitch left, and no
// interpolation with fewer than two pitches.
void getMinimumCanvasPixelPitch(CanvasPropertiesUndoData& record);
void getFixturePositionsForNewPixelPitch(CanvasPropertiesUndoData& record);
void getFixturePositionsForNewPixelPitch(double oldPitch, double newPitch, std::map<unsigned, QPointF>& positions);
void getGroupPositionsForNewPixelPitch(double oldPitch, double newPitch,
                                       CanvasPropertiesUndoData::GroupPositions& positions);
// Swaps the record with the project; a second call undoes the first.
void updateCanvasProperties(CanvasPropertiesUndoData& record);
void moveFixtures(std::map<unsigned, QPointF>& positions);
void moveGroups(CanvasPropertiesUndoData::GroupPositions& positions);

// Gives a new fixture its template's default persistent parameter values.
void setDefaultPersistentParameterValues(Fixture& fixture);

} // namespace HalcyteOperations
