/*
 * Places a whole array of fixtures as one undoable step and, if asked, puts them in a group. A
 * derived class supplies the shape: its prepareFixtures() checks the room through checkCapacity(),
 * and its addFixtures() calls placeFixtures() with a cell count, a walk over the cells and a
 * function that places one cell. placeFixtures() collects the new ids in m_fixtureIds and their
 * extent in m_boundingRect, on which the group steps, undo and redo depend. Undo removes the group
 * and the fixtures into undo data, from which redo restores them.
 */
#include <commands/creation/create_fixtures_command.h>

#include <commands/operations/canvas_geometry_operations.h>
#include <commands/operations/capacity_operations.h>
#include <commands/operations/fixture_geometry_operations.h>
#include <commands/operations/fixture_removal_operations.h>
#include <commands/operations/fixture_template_operations.h>
#include <commands/operations/fixture_z_values.h>
#include <commands/operations/group_operations.h>
#include <commands/object_removed_event.h>
#include <commands/operations/operation_access_p.h>
#include <commands/operations/template_rect_source.h>
#include <commands/creation/topology_iterator.h>
#include <commands/creation/topology_iterator_source.h>

#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_bitvector_map.h>

#include <QCoreApplication>
#include <QDebug>
#include <QObject>
#include <QTransform>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// The capacities of the fixture and group arrays.
constexpr std::size_t createFixturesFixtureBits = 2200;
constexpr std::size_t createFixturesGroupBits = 200;

} // namespace

// One flag shared by all commands of this kind. aboutToCreateContext() raises it before a run or
// redo, and contextDestroyed() lowers it when state() is not 1 at that moment.
bool CreateFixturesCommand::addingArray = false;

CreateFixturesCommand::CreateFixturesCommand(FixTemplateKey const& key, unsigned int layerId, ArrayTopology topology,
                                             FixtureArrayProperties const& properties,
                                             unsigned int previousFixtureId, quint8 port,
                                             quint32 maximumFixtureCount)
    : ArchiveCommand([] { return QObject::tr("Create Fixtures"); })
    , m_key(key)
    , m_layerId(layerId)
    , m_topology(topology)
    , m_previousFixtureId(previousFixtureId)
    , m_port(port)
    , m_maximumFixtureCount(maximumFixtureCount)
    , m_properties(properties)
    , m_fixtureIds(createFixturesFixtureBits)
{
}

CreateFixturesCommand::~CreateFixturesCommand() = default;

bool CreateFixturesCommand::prepare()
{
    unsigned int templateId = HalcyteOperations::detail::noId;
    FixtureTemplate const* fixtureTemplate = HalcyteOperations::getFixtureTemplate(m_key, &templateId);
    // Arrays of root nodes are not made.
    if (!fixtureTemplate || fixtureTemplate->fixtureClass() == FixtureClass::RootNode)
        return false;
    // Has to be refused here, since a derived addFixtures() may use installed() without testing
    // it, as the circle does.
    if (!TopologyIteratorSource::installed()) {
        qWarning() << "CreateFixturesCommand: no walk over array cells is installed; nothing placed";
        return false;
    }
    HalcyteOperations::Result const room = HalcyteOperations::hasCapacityForFixtureTemplates(1);
    if (!room) {
        setErrorMessage(room.assume_error());
        return false;
    }
    // The shape knows its own cell count, so the check for fixtures and group is left to it. The
    // canvas pitch is worked out only once this has passed too.
    if (!prepareFixtures())
        return false;
    if (templateId == HalcyteOperations::detail::noId)
        HalcyteOperations::getNewCanvasPixelPitch(*fixtureTemplate, m_canvasUndoData);
    return true;
}

quint32 CreateFixturesCommand::cellCount(quint64 cells) const
{
    // The minimum is taken in 64 bits, before narrowing: 65536 by 65536 cells are 4294967296,
    // which would narrow to 0, but with a maximum of 500 the result is 500.
    return quint32(std::min<quint64>(cells, m_maximumFixtureCount));
}

bool CreateFixturesCommand::checkCapacity(quint64 cells)
{
    // Asks for the capped count, the same one placeFixtures() stops at, so an array larger than
    // the maximum is cut short rather than refused for its full size.
    HalcyteOperations::Result const fixtures = HalcyteOperations::hasCapacityForFixtures(cellCount(cells), 0);
    if (!fixtures) {
        setErrorMessage(fixtures.assume_error());
        return false;
    }
    if (m_properties.createGroup) {
        HalcyteOperations::Result const groups = HalcyteOperations::hasCapacityForGroups(1);
        if (!groups) {
            setErrorMessage(groups.assume_error());
            return false;
        }
    }
    return true;
}

void CreateFixturesCommand::doArchiveEdit()
{
    QPointF origin;
    if (state() == 0) {
        // Fills m_fixtureIds and m_boundingRect, which createGroup() needs right after.
        addFixtures();
        if (m_properties.createGroup)
            origin = HalcyteOperations::createGroup(m_fixtureIds, m_groupId, m_boundingRect);
    } else {
        HalcyteOperations::restoreFixtures(m_deleteUndoData);
        if (m_properties.createGroup)
            origin = HalcyteOperations::restoreGroup(m_groupId, m_group, m_transformation);
    }
    if (m_properties.createGroup) {
        // First run and redo share these steps. The fixtures were placed in canvas coordinates; an
        // origin of (100, 50) shifts them by (-100, -50) once they belong to the group.
        HalcyteOperations::setGroupIdInFixtures(m_fixtureIds, m_groupId);
        HalcyteOperations::offsetFixtureGeometry(m_fixtureIds, -origin);
    }
    HalcyteOperations::updateCanvasProperties(m_canvasUndoData);
}

void CreateFixturesCommand::undoArchiveEdit()
{
    // The group goes first, while its fixtures are still in the project. m_group and
    // m_transformation are what restoreGroup() is given on redo.
    if (m_properties.createGroup)
        HalcyteOperations::deleteGroup(m_fixtureIds, m_groupId, m_group, m_transformation);
    HalcyteOperations::removeFixtures(m_fixtureIds, m_deleteUndoData);
    // The port gets back what it linked to before, when that is still there.
    if (m_replacedNextId != HalcyteOperations::detail::noId
        && HalcyteOperations::detail::readInContext<Fixture>(Halcyte::FIXTURE_ARRAY_ID, m_replacedNextId))
        HalcyteOperations::setLinkFromPreviousFixture(m_previousFixtureId, m_port, m_replacedNextId);
    HalcyteOperations::updateCanvasProperties(m_canvasUndoData);
}

void CreateFixturesCommand::aboutToCreateContext()
{
    if (state() != 1) {
        addingArray = true;
        return;
    }
    if (!QCoreApplication::instance())
        return;
    // One event covers the whole array: the single id stays noId and the fixtures are named by the
    // bit set. It is sent before the undo, while they still exist.
    ObjectRemovedEvent event(Halcyte::FIXTURE_ARRAY_ID, HalcyteOperations::detail::noId);
    event.modObjectIds() = m_fixtureIds;
    if (m_groupId != HalcyteOperations::detail::noId) {
        Archive::ObjectBitvectorMap groups;
        bitvector groupBits(createFixturesGroupBits);
        // An id of 200 or more has no place in the bit set, which then stays empty.
        if (m_groupId < createFixturesGroupBits)
            groupBits.set(m_groupId);
        groups[Halcyte::GROUP_ARRAY_ID] = groupBits;
        event.setPayload(QVariant::fromValue(groups));
    }
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

void CreateFixturesCommand::contextDestroyed()
{
    if (state() != 1)
        addingArray = false;
}

CreateFixturesCommand::Placement CreateFixturesCommand::centredAtAngle(QPointF const& centre, double distance,
                                                                      double angle, double fixtureRotation,
                                                                      QSizeF const& size)
{
    // Angle 0 points up and grows clockwise, as y runs downwards. With centre (0, 0), distance
    // 100, angle 90 and no fixture rotation, the point is (100, 0). For a 20 by 10 body, the half
    // size (-10, -5) turned by 90 degrees is (5, -10), so the position becomes (105, -10).
    double const radians = angle * M_PI / 180.0;
    QPointF const point(centre.x() + distance * std::sin(radians), centre.y() - distance * std::cos(radians));
    Placement placement;
    placement.rotation = angle + fixtureRotation;
    // A position is the fixture's origin corner: half the body back, turned
    // with the fixture, puts its centre on the point.
    placement.position =
        point + QTransform().rotate(placement.rotation).map(QPointF(-size.width() / 2, -size.height() / 2));
    return placement;
}

void CreateFixturesCommand::placeFixtures(quint64 cells, std::unique_ptr<TopologyIterator> walk,
                                          CellPlacement const& place, bool itemsForSubdevices)
{
    Archive::ObjectPtr<FixtureUsageTracker> const tracker =
        HalcyteOperations::detail::modify<FixtureUsageTracker>(Halcyte::fixtureUsageTag);
    Archive::ObjectPtr<Layer> const layer = HalcyteOperations::detail::modify<Layer>(Halcyte::LAYER_ARRAY_ID, m_layerId);
    unsigned int const templateId = HalcyteOperations::findOrAddFixtureTemplate(m_key);
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
        HalcyteOperations::detail::readInContext<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId);
    // The library lost the type since the command was checked.
    if (!fixtureTemplate || !walk)
        throw Archive::archive_exception(Archive::FindError, templateId, Halcyte::FIXTURE_TEMPLATE_ARRAY_ID,
                                         Archive::CurrentDatabase);
    TemplateRectSource const* rects = TemplateRectSource::installed();
    QSizeF const size = rects ? rects->fixtureTemplateRect(*fixtureTemplate, false).size() : QSizeF();
    FixtureClass const cls = fixtureTemplate->fixtureClass();
    // Root nodes never get an IvraItems object; subdevices get one only when the calling shape
    // asks for it.
    bool const takesItems =
        cls != FixtureClass::RootNode && (itemsForSubdevices || cls != FixtureClass::Subdevice);

    quint32 const count = cellCount(cells);
    // A null rectangle adds nothing to a union, so the bounds of the first fixture become the
    // starting extent.
    m_boundingRect = QRectF();
    unsigned int previousId = HalcyteOperations::detail::noId;
    // The count is tested before next(), so the walk is not advanced past the maximum. A walk that
    // ends early simply leaves fewer fixtures.
    for (quint32 i = 0; i < count && walk->next(); ++i) {
        Placement const placement = place(size, *walk);
        Archive::ObjectPtr<Fixture> const fixture(new Fixture(templateId));
        fixture->setPosition(placement.position);
        fixture->setRotation(placement.rotation);
        // The fixtures of one array share a z value, unlike singly created ones; the counter moves
        // on once, after the loop.
        fixture->setZValue(nextFixtureZValue);
        fixture->setLayerId(m_layerId);
        QRectF const bounds =
            HalcyteOperations::calculateFixtureBoundaryRect(placement.position, placement.rotation, *fixtureTemplate);
        HalcyteOperations::setDefaultPersistentParameterValues(*fixture);
        unsigned int fixtureId = HalcyteOperations::detail::noId;
        Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::ObjectPtr<Archive::ObjectBase>(fixture),
                           Archive::CurrentDatabase);
        tracker->addFixture(*fixture);
        if (takesItems) {
            // A copy, so that addObject() cannot change fixtureId, which the layer, the links and
            // m_fixtureIds still need.
            unsigned int itemsId = fixtureId;
            Archive::addObject(Halcyte::IVRA_ITEMS_ARRAY_ID, itemsId,
                               Archive::ObjectPtr<Archive::ObjectBase>(new IvraItems(fixtureId, templateId)),
                               Archive::CurrentDatabase);
        }
        layer->addFixture(fixtureId);
        // The first fixture is linked from the given previous fixture, a later one from the
        // fixture placed just before it. A cell not joined to its predecessor gets no link, so a
        // new chain starts there.
        if (i == 0) {
            if (m_previousFixtureId != HalcyteOperations::detail::noId) {
                // The old link target is read before it is overwritten below, for undo to put
                // back.
                Archive::ConstObjectPtr<Fixture> const previous = HalcyteOperations::detail::readInContext<Fixture>(
                    Halcyte::FIXTURE_ARRAY_ID, m_previousFixtureId);
                m_replacedNextId = previous ? previous->nextId(m_port) : HalcyteOperations::detail::noId;
            }
            HalcyteOperations::setLinkFromPreviousFixture(m_previousFixtureId, m_port, fixtureId);
        } else if (walk->isJoinedToPrevious())
            HalcyteOperations::setLinkFromPreviousFixture(previousId, 255, fixtureId);
        // The set starts with 2200 bits, for ids 0 to 2199; an id of 2200 would grow it to 2201
        // before the bit is set.
        if (fixtureId >= m_fixtureIds.size())
            m_fixtureIds.resize(std::size_t(fixtureId) + 1);
        m_fixtureIds.set(fixtureId);
        m_boundingRect = m_boundingRect.united(bounds);
        previousId = fixtureId;
    }
    ++nextFixtureZValue;
}
