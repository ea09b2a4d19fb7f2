/*
 * Moves fixtures that are already in the project, then lets undo and redo share one record:
 * undoArchiveEdit has removeFixtures fill m_undoData, and the next doArchiveEdit hands it to
 * restoreFixtures. The base's state() tells a first run from a later one.
 */
#include "duplicate_fixtures_command.h"

#include "fixture_removal_operations.h"
#include "object_removed_event.h"
#include "operation_access_p.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <QCoreApplication>
#include <QObject>

DuplicateFixturesCommand::DuplicateFixturesCommand(bitvector const& duplicateIds, QPointF const& offset,
                                                   QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Duplicate Fixtures"); }, parent)
    , m_ids(duplicateIds)
    , m_offset(offset)
{
}

DuplicateFixturesCommand::~DuplicateFixturesCommand() = default;

void DuplicateFixturesCommand::doArchiveEdit()
{
    if (state() != 0) {
        HalcyteOperations::restoreFixtures(m_undoData);
        return;
    }
    HalcyteOperations::detail::forEachId(m_ids, [this](unsigned id) {
        Archive::ObjectPtr<Fixture> const fixture =
            HalcyteOperations::detail::modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
        // A fixture at (10, 5) with an offset of (3, 0) ends at (13, 5); only the first run adds
        // the offset.
        fixture->setPosition(fixture->position() + m_offset);
    });
}

void DuplicateFixturesCommand::undoArchiveEdit()
{
    HalcyteOperations::removeFixtures(m_ids, m_undoData);
}

void DuplicateFixturesCommand::aboutToCreateContext()
{
    if (state() != 1 || !QCoreApplication::instance())
        return;
    // sendEvent returns only after delivery, so receivers have handled the ids before the edit
    // goes on.
    ObjectRemovedEvent event(Halcyte::FIXTURE_ARRAY_ID, 0xFFFFFFFF);
    event.modObjectIds() = m_ids;
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}
