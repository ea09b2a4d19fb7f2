/*
 * Moves a set of fixtures to another type and carries along what hangs on the type: templates,
 * positions, canvas pitch, node addresses and adjustment items. prepare narrows the set and
 * records target values without editing the archive. The first run resolves the template id and
 * fills the template map; after that, do and undo exchange the maps with the stored state.
 * Templates must be restored before fixtures point at them and removed only once no fixture does,
 * which fixes the order of steps in both directions.
 */
#include "change_fixture_type_command.h"

#include "canvas_geometry_operations.h"
#include "capacity_operations.h"
#include "fixture_grid_respacer.h"
#include "fixture_template_operations.h"
#include "operation_access_p.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <QObject>
#include <QSizeF>

namespace {

// The template array's capacity.
constexpr std::size_t changeFixtureTypeTemplateBits = 128;

} // namespace

ChangeFixtureTypeCommand::ChangeFixtureTypeCommand(bitvector const& fixtureIds, FixTemplateKey const& newKey,
                                                   QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Change Fixture Type"); }, parent)
    , m_ids(fixtureIds)
    , m_newKey(newKey)
{
}

ChangeFixtureTypeCommand::~ChangeFixtureTypeCommand() = default;

bool ChangeFixtureTypeCommand::prepare()
{
    using namespace HalcyteOperations::detail;
    unsigned int templateId = noId;
    FixtureTemplate const* newTemplate = HalcyteOperations::getFixtureTemplate(m_newKey, &templateId);
    if (!newTemplate || newTemplate->fixtureClass() != FixtureClass::Fixture)
        return false;
    // Copied: a library template may go away while the command waits.
    FixtureTemplate const target = *newTemplate;
    // The id still being noId means the type was found outside the project, so the run will have
    // to add it and needs a free template slot.
    bool const newToProject = templateId == noId;
    if (newToProject) {
        HalcyteOperations::Result const capacity = HalcyteOperations::hasCapacityForFixtureTemplates(1);
        if (!capacity) {
            setErrorMessage(capacity.assume_error());
            return false;
        }
    }
    m_nodeAddresses.clear();
    // The loop walks a copy because its body resets bits in m_ids.
    forEachId(bitvector(m_ids), [&](unsigned id) {
        Archive::ConstObjectPtr<Fixture> const fixture = read<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
        Archive::ConstObjectPtr<FixtureTemplate> const current =
            fixture ? read<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture->templateId())
                    : Archive::ConstObjectPtr<FixtureTemplate>();
        if (!current || current->fixtureClass() != FixtureClass::Fixture || current->key() == m_newKey) {
            m_ids.reset(id);
            return;
        }
        // Zero is the value to swap in, which cuts the association; fixtures whose address is
        // already zero need no entry.
        if (fixture->address() != 0)
            m_nodeAddresses[id] = 0;
    });
    if (m_ids.none())
        return false;
    // A type the project already holds leaves the canvas record empty, so the pitch is
    // reconsidered only for a newly added one.
    if (newToProject)
        HalcyteOperations::getNewCanvasPixelPitch(target, m_canvasUndoData);
    // Positions from an earlier prepare are dropped first. Without an installed respacer the map
    // stays empty and the fixtures keep their places.
    m_positions.clear();
    if (FixtureGridRespacer const* respacer = FixtureGridRespacer::installed())
        m_positions = respacer->newPositions(m_ids, QSizeF(target.horizontalPixels(), target.verticalPixels()));
    return true;
}

void ChangeFixtureTypeCommand::doArchiveEdit()
{
    if (state() == 0) {
        unsigned const newId = HalcyteOperations::findOrAddFixtureTemplate(m_newKey);
        // The library may have lost the type since prepare: no fixture may
        // get a template id that names nothing.
        if (newId == HalcyteOperations::detail::noId) {
            throw Archive::archive_exception(Archive::FindError, newId, Halcyte::FIXTURE_TEMPLATE_ARRAY_ID,
                                             Archive::CurrentDatabase);
        }
        HalcyteOperations::detail::forEachId(m_ids, [&](unsigned id) { m_templates[id] = newId; });
    } else {
        // Templates removed by the preceding undo must be back before the fixtures receive their
        // ids again.
        HalcyteOperations::restoreFixtureTemplates(m_templateUndoData);
    }
    updateFixtureTemplates();
    // On the first run updateFixtureTemplates resets the items itself and fills m_items, so
    // swapping here as well would put the old items back.
    if (state() != 0)
        replaceIvraItems();
    HalcyteOperations::swapFixtureNodeAddresses(m_nodeAddresses);
}

void ChangeFixtureTypeCommand::undoArchiveEdit()
{
    // Brings back the types the last run removed, since the fixtures are about to refer to them
    // again.
    HalcyteOperations::restoreFixtureTemplates(m_templateUndoData);
    updateFixtureTemplates();
    replaceIvraItems();
    HalcyteOperations::swapFixtureNodeAddresses(m_nodeAddresses);
}

void ChangeFixtureTypeCommand::contextCommitted()
{
    m_committed = true;
}

void ChangeFixtureTypeCommand::contextDestroyed()
{
    // A first run that failed changed nothing, but its records were not all
    // swapped: later runs would apply half an edit. They do nothing instead.
    if (state() == 0 && !m_committed) {
        m_templates.clear();
        m_positions.clear();
        m_nodeAddresses.clear();
        m_items.clear();
        m_templateUndoData = FixtureTemplateUndoData();
        m_canvasUndoData = CanvasPropertiesUndoData();
    }
    // Cleared so that the flag speaks only for the run that has just ended.
    m_committed = false;
}

void ChangeFixtureTypeCommand::updateFixtureTemplates()
{
    using namespace HalcyteOperations::detail;
    Archive::ObjectPtr<FixtureUsageTracker> const tracker = modify<FixtureUsageTracker>(Halcyte::fixtureUsageTag);
    bitvector outOfUse(changeFixtureTypeTemplateBits);
    for (auto& entry : m_templates) {
        unsigned const target = entry.second;
        Archive::ObjectPtr<Fixture> const fixture = modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, entry.first);
        unsigned const previous = fixture->templateId();
        // The map entry takes the old id: for a fixture going from template 3 to 5, the entry
        // changes from 5 to 3, and the next run moves it back.
        entry.second = previous;
        // The fixture is taken out of the tracker while it still has the old id and added again
        // with the new one, so usage is moved from one type to the other.
        tracker->removeFixture(*fixture);
        fixture->setTemplateId(target);
        tracker->addFixture(*fixture);
        // Asked after each fixture, so a type is marked only when its last user leaves: if two
        // fixtures leave type 3, the second one marks it.
        if (!tracker->isFixtureTemplateUsed(previous))
            Gorvik::safeBitvectorSet(outOfUse, previous, true);
        HalcyteOperations::setDefaultPersistentParameterValues(*fixture);
    }
    if (state() == 0) {
        for (auto const& entry : m_templates) {
            Archive::ConstObjectPtr<IvraItems> const current =
                read<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, entry.first);
            if (!current)
                continue;
            // Keeps the item as it was before the reset, for undo to put back. Fixtures without an
            // item are skipped and get no entry.
            m_items.emplace(entry.first, current);
            // The fixture is read inside the open context because its new template id is not
            // committed yet.
            unsigned const newTemplateId =
                readInContext<Fixture>(Halcyte::FIXTURE_ARRAY_ID, entry.first)->templateId();
            *modify<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, entry.first) = IvraItems(entry.first, newTemplateId);
        }
    }
    // Runs after the loop, when no fixture refers to these types any longer. The result replaces
    // the record already restored and is what the next opposite run restores.
    m_templateUndoData = HalcyteOperations::removeFixtureTemplates(outOfUse);
    HalcyteOperations::moveFixtures(m_positions);
    HalcyteOperations::updateCanvasProperties(m_canvasUndoData);
}

void ChangeFixtureTypeCommand::replaceIvraItems()
{
    using namespace HalcyteOperations::detail;
    for (auto& entry : m_items) {
        Archive::ConstObjectPtr<IvraItems> const current =
            readInContext<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, entry.first);
        if (!current)
            throw Archive::archive_exception(Archive::FindError, entry.first, Halcyte::IVRA_ITEMS_ARRAY_ID,
                                             Archive::CurrentDatabase);
        // Puts the kept object in place of the current one, passing the sequence number of the
        // object being replaced. The replaced object then goes into the map, so calling this again
        // reverses the exchange.
        Archive::replaceObject(Halcyte::IVRA_ITEMS_ARRAY_ID, entry.first, current.getSequenceNum(),
                               Archive::ConstObjectPtr<Archive::ObjectBase>(entry.second), Archive::CurrentDatabase);
        entry.second = current;
    }
}
