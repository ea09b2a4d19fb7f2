/*
 * Deletes a set of fixtures as an undoable edit. prepare works out which groups lose all their
 * members, and that result goes out with the fixture ids in an application event before the edit
 * context exists. The edit then moves the removed objects into m_undoData, from which undo puts
 * them back, and both directions finish by updating the canvas properties.
 */
#include "delete_fixtures_command.h"

#include "canvas_geometry_operations.h"
#include "fixture_removal_operations.h"
#include "object_removed_event.h"
#include "operation_access_p.h"

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <archive/object_bitvector_map.h>

#include <QCoreApplication>
#include <QObject>
#include <QVariant>

#include <algorithm>
#include <map>

namespace {

// The group array's capacity.
constexpr std::size_t deleteFixturesGroupBits = 200;

} // namespace

DeleteFixturesCommand::DeleteFixturesCommand(bitvector const& fixtureIds, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Delete Fixtures"); }, parent)
    , m_ids(fixtureIds)
    , m_emptiedGroups(deleteFixturesGroupBits)
{
}

DeleteFixturesCommand::~DeleteFixturesCommand() = default;

bool DeleteFixturesCommand::prepare()
{
    using namespace HalcyteOperations::detail;
    if (m_ids.none())
        return false;
    std::map<unsigned, bitvector> deletedByGroup;
    forEachId(m_ids, [&](unsigned id) {
        // Ids without a fixture and fixtures outside a group are passed over here; they cannot
        // empty a group.
        Archive::ConstObjectPtr<Fixture> const fixture = read<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
        if (fixture && fixture->groupId() != Fixture::noGroup)
            Gorvik::safeBitvectorSet(deletedByGroup[fixture->groupId()], id, true);
    });
    // Clears the result of an earlier prepare, so groups from that run do not linger.
    m_emptiedGroups.reset();
    for (auto& entry : deletedByGroup) {
        Archive::ConstObjectPtr<Group> const group = read<Group>(Halcyte::GROUP_ARRAY_ID, entry.first);
        if (!group)
            continue;
        // Works on a copy, since it may be resized. Both sets get the same width so that the
        // comparison depends on the ids alone: members {2, 5} held in 200 bits match deleted {2,
        // 5} held in 6, while members {2, 5, 9} do not match.
        bitvector members = group->fixtureIds();
        bitvector& deleted = entry.second;
        std::size_t const width = std::max<std::size_t>(members.size(), deleted.size());
        members.resize(width);
        deleted.resize(width);
        if (deleted == members)
            Gorvik::safeBitvectorSet(m_emptiedGroups, entry.first, false);
    }
    return true;
}

void DeleteFixturesCommand::aboutToCreateContext()
{
    // The event is delivered to the application object, so without one there is nobody to tell.
    if (state() == 1 || !QCoreApplication::instance())
        return;
    // sendEvent returns only after delivery, so receivers run while the fixtures are still in the
    // project, and the event can live on the stack.
    ObjectRemovedEvent event(Halcyte::FIXTURE_ARRAY_ID, 0xFFFFFFFF);
    event.modObjectIds() = m_ids;
    event.setPayload(QVariant::fromValue(Archive::ObjectBitvectorMap{{Halcyte::GROUP_ARRAY_ID, m_emptiedGroups}}));
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

void DeleteFixturesCommand::doArchiveEdit()
{
    HalcyteOperations::removeFixtures(m_ids, m_undoData);
    // The pitch depends on the fixture types that remain, so it is worked out after the removal.
    // Other states reuse what m_canvasUndoData already holds.
    if (state() == 0)
        HalcyteOperations::getMinimumCanvasPixelPitch(m_canvasUndoData);
    HalcyteOperations::updateCanvasProperties(m_canvasUndoData);
}

void DeleteFixturesCommand::undoArchiveEdit()
{
    // Restoring empties m_undoData; the next redo fills it again through removeFixtures.
    HalcyteOperations::restoreFixtures(m_undoData);
    HalcyteOperations::updateCanvasProperties(m_canvasUndoData);
}
