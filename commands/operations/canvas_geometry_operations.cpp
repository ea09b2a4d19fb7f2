/*
 * Turns a change of pixel pitch or interpolation into new positions for fixtures, position presets
 * and the canvas background. The getNew... and getMinimum... functions fill a
 * CanvasPropertiesUndoData record with the wanted pitch and the scaled positions;
 * updateCanvasProperties() then exchanges that record with the project. The record has to be
 * filled before the exchange, because the scale factor comes from the pitch still stored in the
 * canvas. The rectangle functions and the parameter defaults stand apart from this path.
 */
#include <commands/operations/canvas_geometry_operations.h>

#include <commands/operations/operation_access_p.h>
#include <commands/operations/template_rect_source.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <QVariant>

#include <cmath>
#include <utility>

namespace HalcyteOperations {

using namespace detail;

namespace {

// The stored pitch counts only while the canvas is interpolated. Otherwise both old and new pitch
// come out as 1.0, so a changed pitch alone moves nothing.
double effectivePitch(double pixelPitch, bool interpolated)
{
    return interpolated ? pixelPitch : 1.0;
}

Archive::ConstObjectPtr<CanvasProperties> committedCanvas()
{
    return Archive::ConstObjectPtr<CanvasProperties>(Archive::get(Halcyte::canvasPropertiesTag));
}

} // namespace

QRectF getCanvasSceneSize(QSize const& size, double pitch)
{
    double const w = size.width() * pitch;
    double const h = size.height() * pitch;
    // A 100 x 50 canvas at pitch 2 measures 200 x 100, which gives a scene from (-200, -100) with
    // size 600 x 300.
    return QRectF(-w, -h, 3 * w, 3 * h);
}

QRectF calculateFixtureBoundaryRect(QPointF const& position, double rotation, FixtureTemplate const& fixtureTemplate)
{
    TemplateRectSource const* source = TemplateRectSource::installed();
    if (!source)
        return QRectF(position, QSizeF(0, 0));
    QRectF const rect = source->fixtureTemplateRect(fixtureTemplate, false);
    double const w = rect.width();
    double const h = rect.height();
    // fmod keeps the sign of its first argument, so -90 stays -90 and needs the turn added to
    // become 270, which the last case handles.
    double a = std::fmod(rotation, 360.0);
    if (a < 0)
        a += 360.0;
    double const s = std::sin(a * M_PI / 180.0);
    double const c = std::cos(a * M_PI / 180.0);
    double const x = position.x();
    double const y = position.y();
    // Relative to the position, the body's side corners turn to (w * c, w * s) and (-h * s, h *
    // c). The signs of s and c in each quadrant settle which corner is leftmost and which is
    // topmost, and so keep width and height from going negative. A 4 x 2 body at (10, 10) turned
    // by 90 degrees takes the second case and covers (8, 10) with size 2 x 4.
    if (a < 90)
        return QRectF(x - h * s, y, w * c + h * s, h * c + w * s);
    if (a < 180)
        return QRectF(x + w * c - h * s, y + h * c, h * s - w * c, w * s - h * c);
    if (a < 270)
        return QRectF(x + w * c, y + w * s + h * c, -w * c - h * s, -h * c - w * s);
    return QRectF(x, y + w * s, w * c - h * s, h * c - w * s);
}

void getNewCanvasPixelPitch(FixtureTemplate const& fixtureTemplate, CanvasPropertiesUndoData& record)
{
    FixtureClass const cls = fixtureTemplate.fixtureClass();
    if (cls != FixtureClass::Fixture && cls != FixtureClass::Subdevice)
        return;
    getNewCanvasPixelPitch(std::min(fixtureTemplate.horizontalPixelPitch(), fixtureTemplate.verticalPixelPitch()),
                           record);
}

void getNewCanvasPixelPitch(double pitch, CanvasPropertiesUndoData& record)
{
    Archive::ConstObjectPtr<FixtureUsageTracker> const tracker(Archive::get(Halcyte::fixtureUsageTag));
    bool const noPitches = !tracker || tracker->pixelPitches().empty();
    // The first entry is taken as the finest pitch in use. With 2.5 and 4 in use, a pitch of 3
    // changes nothing while 1.5 becomes the canvas pitch.
    if (noPitches || pitch < *tracker->pixelPitches().begin())
        record.pixelPitch = pitch;
    // Needed even when the pitch stays, since the record may already carry a change of
    // interpolation.
    getFixturePositionsForNewPixelPitch(record);
}

void getMinimumCanvasPixelPitch(CanvasPropertiesUndoData& record)
{
    // Read in the open context, so that deletions made earlier in the same edit already count.
    Archive::ConstObjectPtr<FixtureUsageTracker> const tracker(Archive::getFromContext(Halcyte::fixtureUsageTag));
    Archive::ConstObjectPtr<CanvasProperties> const canvas = committedCanvas();
    std::size_t const pitchCount = tracker ? tracker->pixelPitches().size() : 0;
    double const minimum = pitchCount == 0 ? 1.0 : *tracker->pixelPitches().begin();
    if (canvas) {
        if (minimum != canvas->pixelPitch)
            record.pixelPitch = minimum;
        if (pitchCount < 2 && canvas->interpolated)
            record.interpolated = false;
    }
    getFixturePositionsForNewPixelPitch(record);
}

void getFixturePositionsForNewPixelPitch(CanvasPropertiesUndoData& record)
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas = committedCanvas();
    if (!canvas)
        return;
    bool const willInterpolate = record.willCanvasBeInterpolated(*canvas);
    double const oldPitch = effectivePitch(canvas->pixelPitch, canvas->interpolated);
    // With a stored pitch of 2 and interpolation on, a recorded pitch of 1.5 scales positions by
    // 0.75. If the record turns interpolation off, the new pitch is 1.0 and the factor 0.5.
    double const newPitch = !willInterpolate ? 1.0 : record.pixelPitch ? *record.pixelPitch : oldPitch;
    if (oldPitch == newPitch)
        return;
    getFixturePositionsForNewPixelPitch(oldPitch, newPitch, record.fixturePositions);
    getGroupPositionsForNewPixelPitch(oldPitch, newPitch, record.groupPositions);
}

void getFixturePositionsForNewPixelPitch(double oldPitch, double newPitch, std::map<unsigned, QPointF>& positions)
{
    positions.clear();
    double const f = newPitch / oldPitch;
    // Walking the open context gives no entry to a fixture already deleted in this edit, which
    // moveFixtures() would otherwise try to modify.
    Archive::TypedObjectIterator<Fixture> fixtures(
        Archive::getIteratorFromContext(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next())
        positions[fixtures->getObjectId()] = fixtures->position() * f;
}

void getGroupPositionsForNewPixelPitch(double oldPitch, double newPitch,
                                       CanvasPropertiesUndoData::GroupPositions& positions)
{
    positions.clear();
    double const f = newPitch / oldPitch;
    Archive::TypedObjectIterator<Preset> presets(
        Archive::getIteratorFromContext(Halcyte::PRESET_ARRAY_ID, Archive::CurrentDatabase));
    while (presets.next()) {
        PositionPreset const* position = presets->positionPreset();
        if (!position || position->isEmpty())
            continue;
        auto& groups = positions[presets->getObjectId()];
        for (auto const& entry : position->transformations()) {
            QPointF const offset = entry.second.offset * f;
            // Scales the point offset + anchor, then takes the new offset off again. Offset 10 and
            // anchor 4 with factor 0.5 give offset 5 and anchor 7 - 5 = 2.
            QPointF const anchor = (entry.second.offset + entry.second.anchor) * f - offset;
            groups[entry.first] = std::make_pair(offset, anchor);
        }
    }
}

void updateCanvasProperties(CanvasPropertiesUndoData& record)
{
    Archive::ObjectPtr<CanvasProperties> const canvas = modify<CanvasProperties>(Halcyte::canvasPropertiesTag);
    // Has to be taken before the swaps below overwrite the pitch and the interpolation.
    double const oldPitch = effectivePitch(canvas->pixelPitch, canvas->interpolated);
    if (record.pixelPitch)
        std::swap(*record.pixelPitch, canvas->pixelPitch);
    if (record.interpolated)
        std::swap(*record.interpolated, canvas->interpolated);
    // On the first run the background values are usually absent and follow from the change of
    // pitch. The swaps then leave the old values in the record, so the undo run finds both
    // present, skips this step and restores them exactly instead of scaling back with rounding.
    if (!record.backgroundScale || !record.backgroundPosition) {
        double const newPitch = effectivePitch(canvas->pixelPitch, canvas->interpolated);
        if (newPitch != oldPitch) {
            double const f = newPitch / oldPitch;
            record.backgroundScale = canvas->backgroundScale * f;
            record.backgroundPosition = canvas->backgroundPosition * f;
        }
    }
    if (record.backgroundScale)
        std::swap(*record.backgroundScale, canvas->backgroundScale);
    if (record.backgroundPosition)
        std::swap(*record.backgroundPosition, canvas->backgroundPosition);
    moveFixtures(record.fixturePositions);
    moveGroups(record.groupPositions);
}

void moveFixtures(std::map<unsigned, QPointF>& positions)
{
    for (auto& entry : positions) {
        Archive::ObjectPtr<Fixture> const fixture = modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, entry.first);
        QPointF const previous = fixture->position();
        fixture->setPosition(entry.second);
        // The replaced position goes into the map, which makes the next call the reverse move.
        entry.second = previous;
    }
}

void moveGroups(CanvasPropertiesUndoData::GroupPositions& positions)
{
    for (auto& preset : positions) {
        Archive::ObjectPtr<Preset> const stored = modify<Preset>(Halcyte::PRESET_ARRAY_ID, preset.first);
        PositionPreset* position = stored->positionPreset();
        if (!position)
            continue;
        for (auto& group : preset.second) {
            group.second.first = position->swapOffset(group.first, group.second.first);
            group.second.second = position->swapAnchor(group.first, group.second.second);
        }
    }
}

void setDefaultPersistentParameterValues(Fixture& fixture)
{
    // Read in the context because pasteFixtures() may have added the template within the same
    // edit.
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
        readInContext<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture.templateId());
    if (!fixtureTemplate)
        return;
    // Stores the parameter's default; false when the template lacks it.
    auto const store = [&](quint16 id, quint16 instance) {
        PID const pid(id, instance);
        Parameter const* parameter = fixtureTemplate->parameter(pid);
        if (!parameter)
            return false;
        fixture.setPersistentParameterData(pid, parameter->encode(QVariant(uint(parameter->defaultValue()))));
        return true;
    };
    store(204, 0);
    store(205, 0);
    store(206, 0);
    for (quint16 instance = 0; instance < 4; ++instance)
        store(207, instance);
    for (quint16 instance = 0; instance < 3; ++instance)
        store(208, instance);
    for (quint16 id : {quint16(209), quint16(210)}) {
        // The loop condition does the storing and ends the loop at the first instance the template
        // lacks: with instances 0 to 2 present and 3 absent, three values are stored.
        for (quint16 instance = 0; instance < 256 && store(id, instance); ++instance) {
        }
    }
}

} // namespace HalcyteOperations
