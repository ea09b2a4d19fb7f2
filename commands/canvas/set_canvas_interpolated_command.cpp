/*
 * Switches canvas interpolation by filling one undo record and handing it to
 * updateCanvasProperties in both directions. The constructor stores the wanted flag, and prepare
 * adds the rescaled fixture and group positions, so prepare must succeed before the first run.
 */
#include <commands/canvas/set_canvas_interpolated_command.h>

#include <commands/operations/canvas_geometry_operations.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QObject>

namespace {

bool setCanvasInterpolatedHasTemplates()
{
    // A single successful step of the iterator is enough to show that the project has a fixture
    // type.
    Archive::TypedObjectIterator<Archive::ObjectBase> it =
        Archive::getIterator(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, Archive::CurrentDatabase);
    return it.next();
}

} // namespace

SetCanvasInterpolatedCommand::SetCanvasInterpolatedCommand(bool interpolated)
    : ArchiveCommand([] { return QObject::tr("Set Canvas Interpolated"); })
{
    m_record.interpolated = interpolated;
}

SetCanvasInterpolatedCommand::~SetCanvasInterpolatedCommand() = default;

bool SetCanvasInterpolatedCommand::prepare()
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    bool const interpolated = *m_record.interpolated;
    if (!canvas || canvas->interpolated == interpolated)
        return false;
    if (interpolated && !setCanvasInterpolatedHasTemplates())
        return false;
    // The stored pixel pitch itself does not change here. With a pitch of 2.5, switching on goes
    // from 1 to 2.5 and switching off from 2.5 to 1.
    double const oldPitch = canvas->interpolated ? canvas->pixelPitch : 1.0;
    double const newPitch = interpolated ? canvas->pixelPitch : 1.0;
    HalcyteOperations::getFixturePositionsForNewPixelPitch(oldPitch, newPitch, m_record.fixturePositions);
    HalcyteOperations::getGroupPositionsForNewPixelPitch(oldPitch, newPitch, m_record.groupPositions);
    return true;
}

void SetCanvasInterpolatedCommand::doArchiveEdit()
{
    HalcyteOperations::updateCanvasProperties(m_record);
}

void SetCanvasInterpolatedCommand::undoArchiveEdit()
{
    HalcyteOperations::updateCanvasProperties(m_record);
}
