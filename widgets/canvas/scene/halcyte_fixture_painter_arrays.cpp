// The fixture painter's arrays: starting one, holding the array tool that
// the scene controller made, its ghost link and maximum size, committing it
// offline as one command or online as new canvas fixtures handed to the
// association tool, and following the association of discovered panels.

#include "halcyte_fixture_painter.h"

#include "canvas_archive_lookup.h"
#include "array_tool.h"
#include "canvas_fixture.h"
#include "canvas_layer.h"

#include <appengine/array_tools/array_topology_walk.h>
#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <appengine/halcyte_actions.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>

#include <commands/archive_command.h>
#include <commands/operations/capacity_operations.h>
#include <commands/creation/create_circle_fixtures_command.h>
#include <commands/creation/create_grid_fixtures_command.h>
#include <commands/creation/create_radial_fixtures_command.h>
#include <commands/operations/fixture_copy_operations.h>
#include <commands/operations/fixture_template_operations.h>
#include <models/canvas/geometry/geometry_cache.h>

#include <halcyte_objects/fixture_template/fixture_template.h>

#include <QAction>
#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QMessageBox>
#include <QTransform>

#include <cmath>

namespace {

using ArrayModel = HalcyteArrayToolPropertyModel;

// Z value that makeOnlineFixture gives to new items, so high that they stack above sibling items
// with ordinary z values.
constexpr double arraysOnlineZ = 1000000000.0;

// The trigonometric calls in the online commits take radians, while the array properties hold
// degrees: 180 becomes pi.
double arraysRadians(double degrees)
{
    return degrees * CanvasArchiveLookup::pi / 180.0;
}

// Turns a vector about the origin. With y pointing down, a positive angle turns clockwise on
// screen: (-50, -25) turned by 90 degrees becomes (25, -50). The circle and radial commits use it
// to place a fixture by its middle instead of its corner.
QPointF arraysRotated(QPointF const& v, double degrees)
{
    return QTransform().rotate(degrees).map(v);
}

} // namespace

// Asks the state machine to begin an array and returns false when the active type is a root node,
// which cannot be repeated as an array. Clearing m_mouseInView hides the single ghost and also
// stops handleMousePress from moving the array centre until closeArrayTool sets the flag again.
bool HalcyteFixturePainter::startDrawingArray()
{
    if (m_activeClass == static_cast<quint32>(FixtureClass::RootNode))
        return false;
    if (m_mouseInView) {
        m_mouseInView = false;
        refreshGhostFixtureVisibility();
    }
    // Rotation mode 2 starts the general array event; the other modes start the grid one.
    if (m_stateMachine)
        m_stateMachine->postEvent(
            new QEvent(m_panelRotationMode == 2 ? StartDrawingArrayEventType : StartDrawingGridArrayEventType));
    return true;
}

// Puts the centre of the next array where the ghost stands, ignoring the point passed in. It has
// an effect only while m_mouseInView is set, so presses made during array drawing leave the centre
// alone.
void HalcyteFixturePainter::handleMousePress(QPointF const&)
{
    if (!m_mouseInView)
        return;
    HalcyteArrayToolPropertyModel* const model = arrayModel();
    if (!model)
        return;
    QPointF const centre = ghostCentre();
    model->setValue(ArrayModel::CentreXProperty, centre.x());
    model->setValue(ArrayModel::CentreYProperty, centre.y());
}

// Lets the array tool try the event first. An event the tool leaves unaccepted is taken as the end
// of drawing: the array is committed, and false tells the caller that the event was not consumed.
bool HalcyteFixturePainter::handleMouseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_arrayTool)
        return false;
    // Qt events start out accepted, so the flag is cleared first. Without this the test below
    // could not tell whether the tool took the event, and the commit would not be reached.
    event->ignore();
    m_arrayTool->handleMouseEvent(event);
    if (event->isAccepted())
        return true;
    commitArrayTool();
    return false;
}

// Takes over the tool, or accepts null to let go of the current one. The painter's connections,
// the size limit and the ghost link are set up again on each call, even when the same tool is
// passed.
void HalcyteFixturePainter::setArrayTool(smart_ptr<ArrayTool>& tool)
{
    refreshGhostLink();
    if (tool.get() != m_arrayTool.get()) {
        // The old tool may still be alive elsewhere, so its signals to this painter are cut before
        // the pointer is replaced.
        if (m_arrayTool)
            m_arrayTool->disconnect(this);
        m_arrayTool = std::move(tool);
    }
    if (m_arrayTool) {
        // Passing the same tool again must not connect twice, or one change of count would run the
        // slot twice; the unique connection type prevents that.
        connect(m_arrayTool.get(), &ArrayTool::countChanged, this, &HalcyteFixturePainter::onArrayCountChanged,
                Qt::UniqueConnection);
        connect(m_arrayTool.get(), &ArrayTool::topologyChanged, this,
                &HalcyteFixturePainter::onArrayToolTopologyChanged, Qt::UniqueConnection);
        m_arrayTool->setSnakeDefault(m_state == 3);
        setMaximumArraySize();
        initialiseArrayToolGhostLink();
    }
    refreshGhostLink();
    // The five array actions follow whether a tool is held. Actions 0 and 1 are also hidden
    // without one, while 2 to 4 stay as visible as they were and are merely disabled.
    if (HalcyteArrayToolPropertyModel* const model = arrayModel()) {
        bool const held = bool(m_arrayTool);
        for (int id = 0; id <= 4; ++id) {
            QAction* const action = model->action(id);
            if (!action)
                continue;
            action->setEnabled(held);
            if (id <= 1)
                action->setVisible(held);
        }
    }
}

// Gives the tool the start of its link line. With neither a port chosen nor joining switched on
// there is nothing to link to, so the line is hidden.
void HalcyteFixturePainter::initialiseArrayToolGhostLink()
{
    if (!m_arrayTool)
        return;
    if (m_currentPort == noPort && !joinChecked()) {
        m_arrayTool->setGhostLinkVisible(false);
        return;
    }
    // The point (0, 0) means that no start is stored yet. The first tool takes the ghost's start
    // and stores it; a later tool for the same array reuses it, so the line keeps its origin even
    // if the ghost has moved meanwhile.
    if (m_arrayLinkPoint.x() == 0 && m_arrayLinkPoint.y() == 0) {
        m_arrayTool->setGhostLinkStartPos(m_ghostLinkStart);
        m_arrayLinkPoint = m_ghostLinkStart;
    } else {
        m_arrayTool->setGhostLinkStartPos(m_arrayLinkPoint);
    }
    // The line is shown only when there is a previous fixture for it to come from.
    m_arrayTool->setGhostLinkVisible(getPreviousFixture(m_currentPort).first != noId);
}

// During association an array may not run past the panels that share the current template, and
// without an association the limit is zero. In other states the limit comes from the current port.
void HalcyteFixturePainter::setMaximumArraySize()
{
    if (!m_arrayTool)
        return;
    if (m_state == 3)
        m_arrayTool->setMaximumCount(m_association ? m_association->remainingOfSameTemplate() : 0);
    else
        m_arrayTool->setMaximumCount(maxArraySize() == 0xFFFFFFFFu ? ~quint64(0) : quint64(maxArraySize()));
}

// Keeps the ghost in step with what would come after the array. This matters during association,
// where the next panel may need another template; in other states just the link is refreshed.
void HalcyteFixturePainter::onArrayCountChanged(uint count)
{
    if (!m_arrayTool)
        return;
    if (m_state == 3 && m_association) {
        // At the maximum, the array uses up the run of equal templates, so the ghost shows the
        // template found after count panels. With 5 panels remaining and a count of 5, nothing is
        // left and the ghost is no longer wanted; with 8 remaining it stays, in the type of the
        // sixth.
        if (count == m_arrayTool->maximumCount()) {
            std::optional<FixTemplateKey> const next = m_association->nextFixtureTemplateKey(count);
            if (next && isValidKey(*next))
                setGhostFixtureTemplate(*next);
            m_ghostWanted = m_association->remaining() > count;
        } else {
            // Below the maximum the next panel still has the template of the current run, so the
            // lookup starts from offset 0.
            setGhostFixtureTemplate(m_association->nextFixtureTemplateKey(0).value_or(FixTemplateKey()));
            m_ghostWanted = true;
        }
        refreshGhostFixtureVisibility();
    }
    refreshGhostLink();
}

void HalcyteFixturePainter::onArrayToolTopologyChanged()
{
    refreshGhostLink();
}

// Turns the drawn array into fixtures and closes the tool if that succeeded. On failure the tool
// stays open, so the user can change the array or try again.
void HalcyteFixturePainter::commitArrayTool()
{
    if (!m_arrayTool)
        return;
    m_arrayLinkPoint = QPointF(0, 0);
    HalcyteArrayToolPropertyModel* const model = arrayModel();
    int const columns = model ? model->value(ArrayModel::ColumnsProperty).toInt() : 0;
    int const rows = model ? model->value(ArrayModel::RowsProperty).toInt() : 0;
    // Stays true when there is nothing to create, for example when columns or rows are zero, so
    // the tool is still closed.
    bool ok = true;
    if (columns >= 1 && rows >= 1) {
        if (m_state == 1 || m_state == 2) {
            // While this flag is set, isPortFull stops counting the drawn array, which would
            // otherwise be added on top of the fixtures already recorded from it. It also lets
            // selectPortOffline move to another port although a tool is held.
            m_creatingArray = true;
            ok = createFixtureArray(m_arrayTool->topology());
            m_creatingArray = false;
        } else if (m_state == 3 && m_currentLayer && model) {
            switch (model->arrayType()) {
            case 0:
                ok = commitOnlineGridArrayTool();
                break;
            case 1:
                ok = commitOnlineCircleArrayTool();
                break;
            case 2:
                ok = commitOnlineRadialArrayTool();
                break;
            default:
                break;
            }
        }
    }
    // Once the proposal has an entry for each proposed panel, the association is committed without
    // a further step by the user.
    if (m_state == 3 && ok && m_association && m_association->proposalEntryCount() == m_association->proposedCount())
        m_association->commit();
    if (ok)
        closeArrayTool();
}

// Builds one command for the whole array, chosen by array type, and returns whether it ran. An
// unknown type, a missing layer or a missing model gives false without running anything.
bool HalcyteFixturePainter::createFixtureArray(ArrayTopology topology)
{
    HalcyteArrayToolPropertyModel* const model = arrayModel();
    if (!m_currentLayer || !model)
        return false;
    // These defaults mean an array with no predecessor and no size limit. They are replaced when
    // joining is on or a port is current.
    std::pair<unsigned int, quint8> previous(noId, noPort);
    quint32 maximum = 0xFFFFFFFFu;
    if (joinChecked() || m_currentPort != noPort) {
        previous = getPreviousFixture(m_currentPort);
        // The limit applies only to a port of a root node that has a record in m_added, since the
        // port usage is taken from that record.
        if (m_currentRootNode != noId && m_currentPort != noPort && m_added.find(m_currentRootNode))
            maximum = maxArraySize();
    }
    unsigned int const layerId = m_currentLayer->layerId();
    FixtureArrayProperties const& properties = model->arrayProperties();
    smart_ptr<ArchiveCommand> command;
    switch (model->arrayType()) {
    case 0:
        command.reset(new CreateGridFixturesCommand(m_activeKey, layerId, topology, properties, previous.first,
                                                    previous.second, maximum));
        break;
    case 1:
        command.reset(new CreateCircleFixturesCommand(m_activeKey, layerId, topology, properties, previous.first,
                                                      previous.second, maximum));
        break;
    case 2:
        command.reset(new CreateRadialFixturesCommand(m_activeKey, layerId, topology, properties, previous.first,
                                                      previous.second, maximum));
        break;
    default:
        return false;
    }
    return ArchiveCommand::execute(command);
}

// Closes the tool without creating fixtures and hands the array's link start back to the ghost, so
// that single placement goes on from where the array began.
void HalcyteFixturePainter::dropArrayTool()
{
    if (!m_arrayTool)
        return;
    bool const rootMode = m_chosenClass == static_cast<quint32>(FixtureClass::RootNode) && m_state != 3;
    if (rootMode || joinChecked()) {
        // This must come before m_arrayLinkPoint is cleared below, or the ghost link would start
        // at the origin.
        setGhostLinkStartPos(m_arrayLinkPoint);
        // A ghost that still shows a root node is switched back to the sub-device type, and the
        // mark that all ports are full is lifted along with it.
        if (m_ghost->templateClass() == FixtureClass::RootNode) {
            setGhostFixtureTemplate(m_subDeviceKey);
            m_allPortsFull = false;
        }
    }
    m_arrayLinkPoint = QPointF(0, 0);
    closeArrayTool();
}

void HalcyteFixturePainter::discardArrayTool()
{
    dropArrayTool();
}

// Ends array drawing after a commit or a drop. The tool pointer is kept; setArrayTool is what
// replaces it.
void HalcyteFixturePainter::closeArrayTool()
{
    if (m_stateMachine)
        m_stateMachine->postEvent(new QEvent(EndDrawingArrayEventType));
    // Cutting the signals before the model is reset keeps count changes that follow from the reset
    // from reaching onArrayCountChanged and changing the ghost.
    if (m_arrayTool)
        m_arrayTool->disconnect(this);
    if (HalcyteArrayToolPropertyModel* const model = arrayModel()) {
        model->setValue(ArrayModel::ColumnsProperty, 1);
        // Rows go back to 1 for a grid alone; for the other array types the value is left as it
        // was.
        if (model->arrayType() == 0)
            model->setValue(ArrayModel::RowsProperty, 1);
    }
    // Brings back the ghost that startDrawingArray hid. During association this is skipped, as the
    // association code controls the ghost there.
    if (m_state != 3 && !m_mouseInView) {
        m_mouseInView = true;
        refreshGhostFixtureVisibility();
    }
    refreshGhostLink();
}

// ---- Online commits ------------------------------------------------------------

CanvasFixture* HalcyteFixturePainter::makeOnlineFixture(QPointF const& position, double rotation) const
{
    auto* const item = new CanvasFixture(m_currentLayer);
    item->setZValue(arraysOnlineZ);
    item->setFixtureTemplateKey(m_activeKey);
    item->setPos(position);
    item->setRotation(rotation);
    return item;
}

// Shared part of the three online commits. It checks the preconditions and the capacity, lets the
// callback fill the list using the template size, then passes the list to the association. The
// callback runs at most once, before this method returns, so it may capture locals by reference.
bool HalcyteFixturePainter::commitOnlineArray(
    unsigned long count, std::function<void(std::list<CanvasFixture*>&, QSizeF const&)> const& make)
{
    HalcyteArrayToolPropertyModel* const model = arrayModel();
    if (!m_association || !model || !m_currentLayer)
        return false;
    // Capacity is tested for the fixtures already held plus the whole new array, before any item
    // exists, so a refusal leaves nothing to undo.
    HalcyteOperations::Result const room =
        HalcyteOperations::hasCapacityForFixtures(m_association->heldFixtureCount() + count, 0);
    if (!room) {
        QMessageBox::critical(QApplication::activeWindow(),
                              QCoreApplication::translate("FixturePainter", "Associate Fixtures"), room.assume_error(),
                              QMessageBox::Ok);
        return false;
    }
    FixtureTemplate const* const fixtureTemplate = HalcyteOperations::getFixtureTemplate(m_activeKey);
    GeometryCache* const cache = GeometryCache::get();
    if (!fixtureTemplate || !cache)
        return false;
    QSizeF const size = cache->fixtureTemplateRect(*fixtureTemplate, false).size();
    std::list<CanvasFixture*> fixtures;
    make(fixtures, size);
    m_association->appendFixtures(fixtures, m_currentLayer->layerId(),
                                  model->value(ArrayModel::GroupFixturesProperty).toBool());
    return true;
}

// Places fixtures by column and row. The offset is worked out in the unrotated grid and then
// turned about the array position.
bool HalcyteFixturePainter::commitOnlineGridArrayTool()
{
    HalcyteArrayToolPropertyModel* const model = arrayModel();
    if (!model || !m_arrayTool)
        return false;
    FixtureArrayProperties const& p = model->arrayProperties();
    return commitOnlineArray(static_cast<unsigned long>(p.firstCount) * p.secondCount,
                             [&](std::list<CanvasFixture*>& out, QSizeF const& size) {
        double const gr = arraysRadians(p.arrayRotation);
        ArrayTopologyWalk walk(p.firstCount, p.secondCount, m_arrayTool->topology());
        unsigned int const count = m_arrayTool->getCount();
        // The tool's count can end the array before the grid is full; the walk decides which cells
        // are filled first.
        while (out.size() < count && walk.next()) {
            // The step is spacing plus fixture size. With a pitch of 10, a spacing of 5 and a
            // width of 100, column 2 lies at 5 + 2 * 105 = 215. With v = 5 and an array rotation
            // of 90 degrees the offset (215, 5) becomes (-5, 215).
            double const u = m_pixelPitch / 2 + walk.x() * (p.horizontalSpacing + size.width());
            double const v = m_pixelPitch / 2 + walk.y() * (p.verticalSpacing + size.height());
            QPointF const at(p.position.x() + u * std::cos(gr) - v * std::sin(gr),
                             p.position.y() + u * std::sin(gr) + v * std::cos(gr));
            out.push_back(makeOnlineFixture(at, p.arrayRotation + p.fixtureRotation));
        }
    });
}

// Spreads the fixtures evenly round a circle, starting at the top and going clockwise, each turned
// along with its place.
bool HalcyteFixturePainter::commitOnlineCircleArrayTool()
{
    HalcyteArrayToolPropertyModel* const model = arrayModel();
    if (!model || !m_arrayTool)
        return false;
    FixtureArrayProperties const& p = model->arrayProperties();
    return commitOnlineArray(p.firstCount, [&](std::list<CanvasFixture*>& out, QSizeF const& size) {
        unsigned int const n = p.firstCount;
        // An empty circle must leave before the divisions by n.
        if (n == 0)
            return;
        // The position uses this single-precision step, while the turn uses the double one below,
        // so the two angles can differ in their last digits.
        float const step = 6.2831854820251465f / float(n);
        double const degreesStep = 360.0 / n;
        ArrayTopologyWalk walk(n, m_arrayTool->topology());
        unsigned int const count = m_arrayTool->getCount();
        while (out.size() < count && walk.next()) {
            unsigned int const i = walk.index();
            // With 4 fixtures and no rotation, index 1 gives a quarter turn, which lies at (x +
            // radius, y); index 0 lies at (x, y - radius).
            double const theta = i * double(step) + arraysRadians(p.arrayRotation);
            double const turn = p.arrayRotation + p.fixtureRotation + i * degreesStep;
            // Half the size, turned by the fixture's own angle, is taken off so that the middle of
            // an item that turns about its origin lies on the circle.
            QPointF const at = QPointF(p.position.x() + p.radius * std::sin(theta),
                                       p.position.y() - p.radius * std::cos(theta)) +
                               arraysRotated(QPointF(-size.width() / 2, -size.height() / 2), turn);
            out.push_back(makeOnlineFixture(at, turn));
        }
    });
}

// Here the first count is the number of spokes and the second the number of fixtures along each
// spoke. The walk's x picks the spoke and its y the ring.
bool HalcyteFixturePainter::commitOnlineRadialArrayTool()
{
    HalcyteArrayToolPropertyModel* const model = arrayModel();
    if (!model || !m_arrayTool)
        return false;
    FixtureArrayProperties const& p = model->arrayProperties();
    return commitOnlineArray(static_cast<unsigned long>(p.firstCount) * p.secondCount,
                             [&](std::list<CanvasFixture*>& out, QSizeF const& size) {
        unsigned int const spokes = p.firstCount;
        unsigned int const rings = p.secondCount;
        if (spokes == 0)
            return;
        double const step = 360.0 / spokes;
        ArrayTopologyWalk walk(spokes, rings, m_arrayTool->topology());
        unsigned int const count = m_arrayTool->getCount();
        while (out.size() < count && walk.next()) {
            double const t = p.arrayRotation + walk.x() * step;
            // Row 0 is the outermost ring. With 3 rings, radius 100, spacing 10 and height 50, row
            // 0 lies at 100 + 2 * 60 = 220 and row 2 at 100. Converting rings to double first
            // keeps the subtraction out of unsigned arithmetic.
            double const d = p.radius + (double(rings) - 1 - walk.y()) * (p.verticalSpacing + size.height());
            QPointF const at = QPointF(p.position.x() + d * std::sin(arraysRadians(t)),
                                       p.position.y() - d * std::cos(arraysRadians(t))) +
                               arraysRotated(QPointF(-size.width() / 2, -size.height() / 2), p.fixtureRotation + t);
            out.push_back(makeOnlineFixture(at, t + p.fixtureRotation));
        }
    });
}

// ---- Association ---------------------------------------------------------------

bool HalcyteFixturePainter::associateFixture(CanvasFixture* fixture, bool accept)
{
    if (m_state != 3 || !m_currentLayer || !m_association)
        return false;
    if (!m_association->appendFixture(fixture, m_currentLayer->layerId(), accept, false))
        return false;
    if (m_association->appendedCount() == m_association->proposalEntryCount())
        m_association->commit();
    return true;
}

bool HalcyteFixturePainter::associateNewFixture(bool accept)
{
    if (m_state != 3 || !m_currentLayer || !m_association || !isValidKey(m_activeKey))
        return false;
    CanvasFixture* const item = makeOnlineFixture(m_ghostPos, m_newFixtureRotation);
    if (associateFixture(item, accept))
        return true;
    // A refused item has no other owner in this method, so it is deleted here; after success it
    // must not be touched.
    delete item;
    return false;
}

void HalcyteFixturePainter::associationTemplateChanged(FixTemplateKey const& key)
{
    setActiveFixtureTemplateKey(key);
}

void HalcyteFixturePainter::associationProgress(unsigned long current, unsigned long, unsigned long, unsigned long)
{
    onAssociationProgress(current);
}

// Index 0 starts from a real place in the topology, so the root node and port are looked up from
// the next node address. Any other index clears the root node, because the following panels
// continue from the one before.
void HalcyteFixturePainter::onAssociationProgress(size_t index)
{
    if (index != 0) {
        if (m_currentRootNode != noId) {
            m_currentRootNode = noId;
            m_currentPort = noPort;
            m_chosenClass = 0;
        }
        m_currentRootNodeTemplate = noId;
    } else if (m_association) {
        SubDeviceLocation const location = HalcyteOperations::findSubDeviceLocation(m_association->nextNodeAddress());
        setCurrentRootNodeIdOnline(location.fixtureId);
        // The port is set after the root node, because changing the root node resets the port to
        // noPort.
        m_currentPort = location.port;
        m_ghostWanted = true;
        refreshGhostFixtureVisibility();
    }
    // When no panel is left, an empty key becomes the active template.
    if (m_association)
        setActiveFixtureTemplateKey(m_association->nextFixtureTemplateKey(0).value_or(FixTemplateKey()));
    refreshGhostLink();
}

void HalcyteFixturePainter::enteredAssociateFixtureState()
{
    m_state = 3;
    if (m_association)
        setActiveFixtureTemplateKey(m_association->nextFixtureTemplateKey(0).value_or(FixTemplateKey()));
    m_ghost->set(CanvasFixture::AssociationTarget);
    refreshGhostLink();
}

// Leaves association and puts the painter back to state 0, with no current root node and no ghost.
void HalcyteFixturePainter::exitedAssociateFixtureState()
{
    m_state = 0;
    // This runs while m_chosenClass is still intact, since dropArrayTool reads it to decide
    // whether the link start goes back to the ghost.
    dropArrayTool();
    if (m_currentRootNode != noId) {
        m_currentRootNode = noId;
        m_currentPort = noPort;
        m_chosenClass = 0;
    }
    m_ghost->clear(CanvasFixture::AssociationTarget);
    if (m_association)
        m_association->cleanup();
    m_ghostWanted = false;
    // With the state already 0, closing the array tool may just have set this flag again, so the
    // ghost is hidden last.
    if (m_mouseInView) {
        m_mouseInView = false;
        refreshGhostFixtureVisibility();
    }
}
