/*
 * Adds one fixture to the project along with what hangs on it: its type, its IvraItems, the usage
 * tracker entry, the link from a previous fixture, the layer entry and the canvas properties.
 * prepare() checks the room and works out the canvas change a new type brings. The first run
 * creates the objects; undo takes them out but holds on to them, and redo puts those same objects
 * back. Undo therefore has to fill m_removedFixture, m_removedItems and m_templateUndoData before
 * a redo can work.
 */
#include <commands/creation/create_fixture_command.h>

#include <commands/operations/canvas_geometry_operations.h>
#include <commands/operations/capacity_operations.h>
#include <commands/operations/fixture_removal_operations.h>
#include <commands/operations/fixture_template_operations.h>
#include <commands/operations/fixture_z_values.h>
#include <commands/object_removed_event.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>

#include <gorvik_core/bitvector.h>

#include <QCoreApplication>
#include <QObject>

namespace {


// Root nodes and subdevices get no IvraItems object, so undo may find none to keep.
bool createFixtureTakesAdjustmentItems(FixtureClass cls)
{
    return cls != FixtureClass::RootNode && cls != FixtureClass::Subdevice;
}

// The fixture the port links to now, 0xFFFFFFFF for none or no fixture.
unsigned int createFixtureLinkTarget(unsigned int fixtureId, quint8 port)
{
    if (fixtureId == HalcyteOperations::detail::noId)
        return HalcyteOperations::detail::noId;
    Archive::ConstObjectPtr<Fixture> const fixture =
        HalcyteOperations::detail::readInContext<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId);
    return fixture ? fixture->nextId(port) : HalcyteOperations::detail::noId;
}

// The id while the fixture is in the project, else 0xFFFFFFFF.
unsigned int createFixtureIfPresent(unsigned int fixtureId)
{
    if (fixtureId == HalcyteOperations::detail::noId)
        return HalcyteOperations::detail::noId;
    return HalcyteOperations::detail::readInContext<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId) ? fixtureId
                                                                                                   : HalcyteOperations::detail::noId;
}

Archive::ObjectPtr<FixtureUsageTracker> createFixtureUsageTracker()
{
    return HalcyteOperations::detail::modify<FixtureUsageTracker>(Halcyte::fixtureUsageTag);
}

} // namespace

CreateFixtureCommand::CreateFixtureCommand(FixTemplateKey const& key, QPointF const& position, double rotation,
                                           unsigned int layerId, unsigned int previousFixtureId, quint8 port)
    : ArchiveCommand([] { return QObject::tr("Create Fixture"); })
    , m_key(key)
    , m_position(position)
    , m_rotation(rotation)
    , m_layerId(layerId)
    , m_previousFixtureId(previousFixtureId)
    , m_port(port)
{
}

CreateFixtureCommand::~CreateFixtureCommand() = default;

bool CreateFixtureCommand::prepare()
{
    unsigned int templateId = HalcyteOperations::detail::noId;
    FixtureTemplate const* fixtureTemplate = HalcyteOperations::getFixtureTemplate(m_key, &templateId);
    if (!fixtureTemplate)
        return false;
    // templateId is still noId when the type is known but not yet in the project; room for a type
    // and a new canvas pitch matter only then.
    bool const isNewType = templateId == HalcyteOperations::detail::noId;
    if (isNewType) {
        HalcyteOperations::Result const room = HalcyteOperations::hasCapacityForFixtureTemplates(1);
        if (!room) {
            setErrorMessage(room.assume_error());
            return false;
        }
    }
    bool const rootNode = fixtureTemplate->fixtureClass() == FixtureClass::RootNode;
    // Root nodes are counted apart from other fixtures: a root node asks for (0, 1), any other
    // class for (1, 0).
    HalcyteOperations::Result const room = HalcyteOperations::hasCapacityForFixtures(rootNode ? 0 : 1, rootNode ? 1 : 0);
    if (!room) {
        setErrorMessage(room.assume_error());
        return false;
    }
    if (isNewType) {
        HalcyteOperations::getNewCanvasPixelPitch(*fixtureTemplate, m_canvasUndoData);
        Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
        // The point was taken at the canvas's present pitch; the new type
        // rescales the canvas, so the point follows it.
        if (canvas && m_canvasUndoData.pixelPitch && m_canvasUndoData.willCanvasBeInterpolated(*canvas)) {
            // A canvas that is not interpolated counts as pitch 1.0: with a new pitch of 2.5, the
            // point (100, 40) becomes (250, 100). m_position itself changes, so position() reports
            // the scaled point from here on.
            double const oldPitch = canvas->interpolated ? canvas->pixelPitch : 1.0;
            m_position *= *m_canvasUndoData.pixelPitch / oldPitch;
        }
    }
    return true;
}

void CreateFixtureCommand::doArchiveEdit()
{
    // state() is 0 on the first run; a redo brings back the kept objects instead of making new
    // ones, which is how the fixture keeps its id.
    if (state() == 0)
        placeFixture();
    else
        restoreFixture();
    addToLayerAndCanvas();
}

void CreateFixtureCommand::placeFixture()
{
    unsigned int const templateId = HalcyteOperations::findOrAddFixtureTemplate(m_key);
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
        HalcyteOperations::detail::readInContext<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId);
    // The library lost the type since the command was checked.
    if (!fixtureTemplate)
        throw Archive::archive_exception(Archive::FindError, templateId, Halcyte::FIXTURE_TEMPLATE_ARRAY_ID,
                                         Archive::CurrentDatabase);

    Archive::ObjectPtr<Fixture> const fixture(new Fixture(templateId));
    fixture->setPosition(m_position);
    fixture->setRotation(m_rotation);
    fixture->setLayerId(m_layerId);
    fixture->setZValue(nextFixtureZValue++);
    HalcyteOperations::setDefaultPersistentParameterValues(*fixture);
    // addObject() writes the new id into m_fixtureId, which the items, the link and the layer
    // entry all use, so it has to come before them.
    Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, m_fixtureId, Archive::ObjectPtr<Archive::ObjectBase>(fixture),
                       Archive::CurrentDatabase);
    if (createFixtureTakesAdjustmentItems(fixtureTemplate->fixtureClass())) {
        // The items are stored under the fixture's own id, which lets undo find them by
        // m_fixtureId. The copy keeps addObject() from writing to that member.
        unsigned int itemsId = m_fixtureId;
        Archive::addObject(Halcyte::IVRA_ITEMS_ARRAY_ID, itemsId,
                           Archive::ObjectPtr<Archive::ObjectBase>(new IvraItems(m_fixtureId, templateId)),
                           Archive::CurrentDatabase);
    }
    createFixtureUsageTracker()->addFixture(*fixture);
    // Must be read before the next call overwrites the port's link, or undo would have no old
    // target to put back.
    m_replacedNextId = createFixtureLinkTarget(m_previousFixtureId, m_port);
    HalcyteOperations::setLinkFromPreviousFixture(m_previousFixtureId, m_port, m_fixtureId);
}

void CreateFixtureCommand::restoreFixture()
{
    // Nothing was kept when the undo before this run failed: the fixture is
    // still in the project, which the database reports.
    if (!m_removedFixture)
        throw Archive::archive_exception(Archive::FindError, m_fixtureId, Halcyte::FIXTURE_ARRAY_ID,
                                         Archive::CurrentDatabase);
    // The type comes back before the fixture that refers to it by id.
    HalcyteOperations::restoreFixtureTemplates(m_templateUndoData);
    Archive::restoreObject(Halcyte::FIXTURE_ARRAY_ID, m_removedFixture, Archive::CurrentDatabase);
    createFixtureUsageTracker()->addFixture(*m_removedFixture);
    HalcyteOperations::setLinkFromPreviousFixture(m_previousFixtureId, m_port, m_removedFixture->getObjectId());
    // Released only after the tracker and the link have used it. The empty pointer then shows that
    // nothing is kept until the next undo.
    m_removedFixture.reset();
    if (m_removedItems) {
        Archive::restoreObject(Halcyte::IVRA_ITEMS_ARRAY_ID, m_removedItems, Archive::CurrentDatabase);
        m_removedItems.reset();
    }
}

void CreateFixtureCommand::addToLayerAndCanvas()
{
    // Runs after either path, because both leave the fixture in the project and m_fixtureId valid.
    HalcyteOperations::detail::modify<Layer>(Halcyte::LAYER_ARRAY_ID, m_layerId)->addFixture(m_fixtureId);
    HalcyteOperations::updateCanvasProperties(m_canvasUndoData);
}

void CreateFixtureCommand::undoArchiveEdit()
{
    // The port gets back what it linked to before, when that is still there.
    HalcyteOperations::setLinkFromPreviousFixture(m_previousFixtureId, m_port,
                                                  createFixtureIfPresent(m_replacedNextId));
    Archive::ConstObjectPtr<Fixture> const fixture =
        HalcyteOperations::detail::read<Fixture>(Halcyte::FIXTURE_ARRAY_ID, m_fixtureId);
    if (!fixture)
        throw Archive::archive_exception(Archive::FindError, m_fixtureId, Halcyte::FIXTURE_ARRAY_ID,
                                         Archive::CurrentDatabase);
    // Holding this pointer keeps the object alive after its removal, for restoreFixture() to put
    // back.
    m_removedFixture = fixture;
    Archive::removeObject(Halcyte::FIXTURE_ARRAY_ID, fixture, Archive::CurrentDatabase);
    m_removedItems = HalcyteOperations::detail::read<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, m_fixtureId);
    if (m_removedItems)
        Archive::removeObject(Halcyte::IVRA_ITEMS_ARRAY_ID, m_removedItems, Archive::CurrentDatabase);

    Archive::ObjectPtr<FixtureUsageTracker> const tracker = createFixtureUsageTracker();
    // The fixture has to leave the tracker before isFixtureTemplateUsed() is asked, or it would
    // itself count as a user of its type.
    tracker->removeFixture(*fixture);
    HalcyteOperations::detail::modify<Layer>(Halcyte::LAYER_ARRAY_ID, m_layerId)->removeFixture(m_fixtureId);
    unsigned int const templateId = fixture->templateId();
    // The bit set below has 128 places, so 127 is the highest type id it can take; the range test
    // keeps set() within it.
    if (!tracker->isFixtureTemplateUsed(templateId) && templateId < 128) {
        bitvector unused(128);
        unused.set(templateId);
        m_templateUndoData = HalcyteOperations::removeFixtureTemplates(unused);
    }
    HalcyteOperations::clearFixtureErrors(m_fixtureId);
    HalcyteOperations::updateCanvasProperties(m_canvasUndoData);
}

void CreateFixtureCommand::aboutToCreateContext()
{
    // This runs ahead of the undo, while the fixture is still in the project, and sendEvent()
    // returns only after the event was handled. Without an application object there is no
    // receiver.
    if (state() != 1 || !QCoreApplication::instance())
        return;
    ObjectRemovedEvent event(Halcyte::FIXTURE_ARRAY_ID, m_fixtureId);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}
