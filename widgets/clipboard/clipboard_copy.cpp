/*
 * Turns sets of selected ids into self-contained clipboard records by reading each object from the
 * current database. A group copy first gathers its members through the fixture copy in group mode,
 * then adds the group records with their placements from the edit preset. Both paths note the
 * layers they meet in the caller's set, which is added to and not cleared here. The paste step and
 * the angle normalisation serve the same placements.
 */
#include "clipboard_copy.h"

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QtMath>

#include <cmath>

namespace ClipboardCopy {

namespace {

constexpr unsigned int copyNoGroup = 0xFFFFFFFF;
constexpr quint8 copyDefaultPort = 255;

template <typename T>
Archive::ConstObjectPtr<T> readObject(unsigned int arrayId, unsigned int objectId)
{
    return Archive::ConstObjectPtr<T>(Archive::get(arrayId, objectId, Archive::CurrentDatabase));
}

template <typename F>
void forEachSetBit(bitvector const& ids, F&& f)
{
    // Ids come in ascending order, which fixes the order of the records built from them.
    for (auto id = ids.find_first(); id != bitvector::npos; id = ids.find_next(id))
        f(unsigned(id));
}

// The edit preset's group placements; null without an edit preset or one
// without a position part.
Archive::ConstObjectPtr<Preset> readEditPreset()
{
    return Archive::ConstObjectPtr<Preset>(Archive::get(Halcyte::editPresetTag));
}

PositionPreset::Transformation groupTransformation(Preset const* editPreset, unsigned int groupId)
{
    // Without a position part the group gets a default-constructed transformation.
    if (!editPreset || !editPreset->positionPreset())
        return PositionPreset::Transformation();
    return editPreset->positionPreset()->transformation(groupId);
}

} // namespace

double canvasRotation(double degrees)
{
    if (!std::isfinite(degrees))
        return degrees;
    // Arithmetic rather than repeated turns: a huge angle would take forever.
    double turned = std::fmod(degrees, 360.0);
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one turn is enough:
    // 200 becomes -160, -190 becomes 170, and -180 becomes 180 because the lower end is excluded.
    if (turned <= -180)
        turned += 360;
    else if (turned > 180)
        turned -= 360;
    return turned;
}

ClipboardFixtures fixtures(bitvector const& fixtureIds, bool groupMode, bitvector& layerIds)
{
    ClipboardFixtures copy;
    Archive::ConstObjectPtr<Preset> const editPreset = readEditPreset();
    forEachSetBit(fixtureIds, [&](unsigned int id) {
        Archive::ConstObjectPtr<Fixture> const fixture = readObject<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
        // Leaves the lambda for this id alone; the walk goes on with the next one.
        if (!fixture)
            return;
        // Stays 0 when the type cannot be read, so that fixture is still copied, with an empty key
        // and at most its link on port 255.
        quint16 portCount = 0;
        ClipboardFixture record;
        record.fixtureId = id;
        Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
            readObject<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture->templateId());
        if (fixtureTemplate) {
            record.templateKey = fixtureTemplate->key();
            portCount = fixtureTemplate->portCount();
        }
        record.position = fixture->position();
        record.rotation = fixture->rotation();
        record.layerId = fixture->layerId();
        Gorvik::safeBitvectorSet(layerIds, record.layerId, false);

        if (!groupMode && fixture->groupId() != copyNoGroup) {
            PositionPreset::Transformation const t = groupTransformation(editPreset.get(), fixture->groupId());
            record.rotation = canvasRotation(record.rotation + t.rotation);
            double const a = qDegreesToRadians(t.rotation);
            // Turns the fixture about the group's anchor, then shifts it. With anchor (100, 100),
            // rotation 90 and offset (10, 0), a fixture at (110, 100) has d = (10, 0), turns to
            // (100, 110) and ends at (110, 110).
            QPointF const d = record.position - t.anchor;
            record.position = t.anchor + QPointF(d.x() * std::cos(a) - d.y() * std::sin(a),
                                                 d.x() * std::sin(a) + d.y() * std::cos(a))
                + t.offset;
        }
        copy.fixtures.push_back(record);

        // Links to fixtures outside the copy are dropped.
        auto const addLink = [&](quint8 port) {
            unsigned int const next = fixture->nextId(port);
            if (Gorvik::safeBitvectorTest(fixtureIds, next))
                copy.links.push_back(ClipboardLink{id, port, next});
        };
        addLink(copyDefaultPort);
        // Stops short of 255, which was handled just before, so that port is not written twice. A
        // port count of 3 gives the order 255, 0, 1, 2.
        for (unsigned int port = 0; port < portCount && port < copyDefaultPort; ++port)
            addLink(quint8(port));
    });
    return copy;
}

bitvector groupMembers(bitvector const& groupIds)
{
    bitvector members;
    Group::fixtureIdUnion(groupIds, members);
    return members;
}

ClipboardGroups groups(bitvector const& groupIds, bitvector& layerIds)
{
    ClipboardGroups copy;
    // Fills the fixture and link part of the record through its base class. Group mode keeps
    // positions relative to the group, because the transformation travels in the group record and
    // would otherwise be applied twice.
    static_cast<ClipboardFixtures&>(copy) = fixtures(groupMembers(groupIds), true, layerIds);
    Archive::ConstObjectPtr<Preset> const editPreset = readEditPreset();
    forEachSetBit(groupIds, [&](unsigned int id) {
        Archive::ConstObjectPtr<Group> const group = readObject<Group>(Halcyte::GROUP_ARRAY_ID, id);
        if (!group)
            return;
        ClipboardGroup record;
        record.name = group->name();
        record.colour = group->colour();
        record.transformation = groupTransformation(editPreset.get(), id);
        forEachSetBit(group->fixtureIds(), [&](unsigned int member) {
            // The record's member set has a fixed width; members beyond it are left out instead of
            // being set outside it.
            if (member < ClipboardGroup::fixtureIdCount)
                record.fixtureIds.set(member);
        });
        copy.groups.push_back(record);
    });
    return copy;
}

double pasteStep()
{
    constexpr double step = 10;
    // Tested before the canvas lookup, which reads from the current database.
    if (Archive::getCurrentDatabase() == Archive::NoId)
        return step;
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    // A pixel pitch of 2.5 on an interpolated canvas gives a step of 25; a missing canvas object
    // gives the plain 10.
    return canvas && canvas->interpolated ? step * canvas->pixelPitch : step;
}

} // namespace ClipboardCopy
