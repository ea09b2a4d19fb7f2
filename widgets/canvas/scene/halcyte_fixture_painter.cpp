/*
 * Drives the placing of new fixtures on the canvas: a ghost item with a position tip follows the
 * pointer, and a ghost link shows what the next fixture would be joined to. The chosen type
 * becomes the active key, which sets the ghost, the array tool model and the current root node.
 * Fixtures reported by the archive go into a record of additions, from which getPreviousFixture
 * finds the link's start for both the ghost link and createFixture. The state machine's entered
 * and exited signals set the mode number m_state that many methods test first, and leaving an
 * adding state clears the record and the active type.
 */
#include "halcyte_fixture_painter.h"

#include "canvas_archive_lookup.h"
#include "array_tool.h"
#include "canvas_fixture.h"
#include "canvas_layer.h"
#include "canvas_tool_tip.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_state.h>
#include <appengine/parts/property_widget_list.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>

#include <commands/archive_command.h>
#include <commands/creation/create_fixture_command.h>
#include <commands/operations/fixture_template_operations.h>
#include <models/canvas/geometry/geometry_cache.h>
#include <models/canvas/geometry/position_unit_mapper.h>
#include <appengine/topology/fixture_topology.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <archive/array_change.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QState>

#include <algorithm>
#include <cmath>

namespace {

// Used when a key is not valid or its template is not found. Being above 2, it sends
// setActiveFixtureTemplateKey down the branch that drops the array tool.
constexpr quint32 painterNoTemplateClass = 4;

// The context must stay equal to the one in the QT_TRANSLATE_NOOP marks in retranslate, or the
// texts extracted there are not found here.
QString painterText(char const* text)
{
    return QCoreApplication::translate("FixturePainter", text);
}

// Gives the class as a number, so that a missing template has a value too and callers can compare
// without a null check.
quint32 painterClassOfKey(FixTemplateKey const& key)
{
    if (!HalcyteFixturePainter::isValidKey(key))
        return painterNoTemplateClass;
    FixtureTemplate const* const fixtureTemplate = HalcyteOperations::getFixtureTemplate(key);
    return fixtureTemplate ? static_cast<quint32>(fixtureTemplate->fixtureClass()) : painterNoTemplateClass;
}

// Into (-180, 180].
double painterWrapAngle(double angle)
{
    // The bounds are uneven on purpose: -180 itself is raised to 180, while 180 stays, so a half
    // turn has one value. For example 270 becomes -90 and -190 becomes 170.
    while (angle <= -180.0)
        angle += 360.0;
    while (angle > 180.0)
        angle -= 360.0;
    return angle;
}

// Equality rests on these three ids alone. Two unset keys with the same ids count as the same, so
// clearing an already cleared active key is a no-op.
bool painterSameKey(FixTemplateKey const& a, FixTemplateKey const& b)
{
    return a.manufacturerId == b.manufacturerId && a.familyId == b.familyId && a.productId == b.productId;
}

} // namespace

// Builds the actions and the hidden ghost first, then hooks up the sources of events. The
// association tool, state machine, widget list and array model may each be null; what depends on a
// null one is left unconnected.
HalcyteFixturePainter::HalcyteFixturePainter(ArrayToolPropertyModel* arrayTools, FixtureTopology* topology,
                                             AssociationTool* association, StateMachine* stateMachine,
                                             PropertyWidgetList* propertyWidgets)
    : m_arrayModel(arrayTools)
    , m_topology(topology)
    , m_association(association)
    , m_stateMachine(stateMachine)
    , m_propertyWidgets(propertyWidgets)
    , m_ghost(new CanvasFixture)
    , m_toolTip(new CanvasToolTip)
{
    createActions();
    m_ghost->set(CanvasFixture::Ghost);
    m_ghost->hide();
    m_toolTip->setCorner(CanvasToolTip::TopLeft);
    m_toolTip->hide();
    createStates(stateMachine);
    if (m_association)
        m_association->addListener(this);
    // Opening or closing a stage's editor ends placing fixtures, as the editor takes the operator elsewhere.
    if (m_propertyWidgets)
        connect(m_propertyWidgets, &PropertyWidgetList::changed, this,
                [this](PropertyWidgetIdList const& oldIds, PropertyWidgetIdList const& newIds) {
                    filterPropertyWidgetSignals(std::list<PropertyId>(oldIds.begin(), oldIds.end()),
                                                std::list<PropertyId>(newIds.begin(), newIds.end()));
                });
    if (HalcyteArrayToolPropertyModel* const model = arrayModel()) {
        // The rotation runs both ways between painter and model: setNewFixtureRotation writes it
        // to the model, and a change reported by the model comes back through updateRotationValue.
        // The equality test in setNewFixtureRotation ends the round trip.
        connect(model, &AbstractPropertyModel::valueChanged, this, &HalcyteFixturePainter::updateRotationValue);
        if (QAction* const commit = model->action(0))
            connect(commit, &QAction::triggered, this, &HalcyteFixturePainter::commitArrayTool);
        if (QAction* const discard = model->action(1))
            connect(discard, &QAction::triggered, this, &HalcyteFixturePainter::discardArrayTool);
    }
}

// Detaches from the objects that may outlive the painter before deleting its own. The array tool
// is disconnected and forgotten, not deleted here.
HalcyteFixturePainter::~HalcyteFixturePainter()
{
    if (m_association)
        m_association->removeListener(this);
    if (m_arrayTool)
        m_arrayTool->disconnect(this);
    m_arrayTool = nullptr;
    // These states are children of the state machine's states, so they may have been deleted with
    // it already. The QPointer is null in that case and the delete does nothing.
    for (QPointer<QState> const& child : m_stateChildren)
        delete child.data();
    // The scene hands the ghost and its tip back before it goes.
    delete m_toolTip;
    delete m_ghost;
    // The action pointers are shared globals, while the actions are children of this object and
    // die with it. A pointer is nulled only if it still refers to an action of this painter, so
    // one that belongs to another owner is left alone.
    for (QAction** action : {&HalcyteActions::joinFixtures, &HalcyteActions::endAddOfflineFixture,
                             &HalcyteActions::selectPreviousRootNodePort, &HalcyteActions::selectNextRootNodePort})
        if (*action && (*action)->parent() == this)
            *action = nullptr;
}

HalcyteArrayToolPropertyModel* HalcyteFixturePainter::arrayModel() const
{
    // The cast gives null when there is no model or it is of another kind, so callers test the
    // result before using it.
    return dynamic_cast<HalcyteArrayToolPropertyModel*>(m_arrayModel);
}

bool HalcyteFixturePainter::isValidKey(FixTemplateKey const& key)
{
    // The highest value of each id marks it as unset, and a single unset id makes the whole key
    // invalid. For example, a product id of 255 is enough, whatever the other two hold.
    return key.manufacturerId != 0xFFFF && key.familyId != 255 && key.productId != 255;
}

void HalcyteFixturePainter::createActions()
{
    // Takes the shared pointer by reference and replaces it unless the action is already a child
    // of this painter, which keeps ownership with this object and lets retranslate and the
    // destructor recognise their own actions by parent.
    auto make = [this](QAction*& action) {
        if (!action || action->parent() != this)
            action = new QAction(this);
        return action;
    };
    QAction* const join = make(HalcyteActions::joinFixtures);
    join->setCheckable(true);
    // Connected to toggled, not triggered, so that the setChecked(false) in cleanup also reaches
    // joinFixtures and the link is brought up to date.
    connect(join, &QAction::toggled, this, &HalcyteFixturePainter::joinFixtures);
    QAction* const previous = make(HalcyteActions::selectPreviousRootNodePort);
    previous->setVisible(false);
    connect(previous, &QAction::triggered, this, &HalcyteFixturePainter::selectPreviousPort);
    QAction* const next = make(HalcyteActions::selectNextRootNodePort);
    next->setVisible(false);
    connect(next, &QAction::triggered, this, &HalcyteFixturePainter::selectNextPort);
    QAction* const finish = make(HalcyteActions::endAddOfflineFixture);
    finish->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/back_22x22.png")}));
    connect(finish, &QAction::triggered, this, &HalcyteFixturePainter::endAddOfflineFixtures);
    retranslate();
}

void HalcyteFixturePainter::retranslate()
{
    struct Texts {
        QAction* action;
        char const* text;
        char const* statusTip;
    };
    // The table is built anew on each call, as the action pointers may have changed.
    // QT_TRANSLATE_NOOP only marks the texts for extraction; the translation is looked up in
    // painterText, so a later call picks up a new language.
    Texts const texts[] = {
        {HalcyteActions::joinFixtures, QT_TRANSLATE_NOOP("FixturePainter", "Join Fixtures"),
         QT_TRANSLATE_NOOP("FixturePainter", "Join new fixtures to the last added fixture")},
        {HalcyteActions::selectPreviousRootNodePort, QT_TRANSLATE_NOOP("FixturePainter", "Previous Port"),
         QT_TRANSLATE_NOOP("FixturePainter", "Switch port on root node")},
        {HalcyteActions::selectNextRootNodePort, QT_TRANSLATE_NOOP("FixturePainter", "Next Port"),
         QT_TRANSLATE_NOOP("FixturePainter", "Switch port on root node")},
        {HalcyteActions::endAddOfflineFixture, QT_TRANSLATE_NOOP("FixturePainter", "Finish"),
         QT_TRANSLATE_NOOP("FixturePainter", "Finish adding new fixtures")},
    };
    for (Texts const& entry : texts) {
        if (!entry.action || entry.action->parent() != this)
            continue;
        entry.action->setText(painterText(entry.text));
        entry.action->setToolTip(painterText(entry.text));
        entry.action->setStatusTip(painterText(entry.statusTip));
    }
}

// Adds a child state under each adding or associating state that exists and listens to the child,
// so the mode changes of the machine reach this object. The children are kept so that the
// destructor can delete them.
void HalcyteFixturePainter::createStates(StateMachine* stateMachine)
{
    if (!stateMachine)
        return;
    if (stateMachine->addOfflineFixtureState) {
        auto* const child = new QState(stateMachine->addOfflineFixtureState);
        connect(child, &QState::entered, this, &HalcyteFixturePainter::enteredAddOfflineFixtureState);
        connect(child, &QState::exited, this, &HalcyteFixturePainter::exitedAddOfflineFixtureState);
        m_stateChildren.push_back(child);
    }
    if (stateMachine->associateFixtureState) {
        auto* const child = new QState(stateMachine->associateFixtureState);
        connect(child, &QState::entered, this, &HalcyteFixturePainter::enteredAssociateFixtureState);
        connect(child, &QState::exited, this, &HalcyteFixturePainter::exitedAssociateFixtureState);
        m_stateChildren.push_back(child);
    }
    if (stateMachine->addOnlineFixtureState) {
        auto* const child = new QState(stateMachine->addOnlineFixtureState);
        connect(child, &QState::exited, this, &HalcyteFixturePainter::exitedAddOnlineFixtureState);
        m_stateChildren.push_back(child);
    }
}

bool HalcyteFixturePainter::joinChecked() const
{
    return HalcyteActions::joinFixtures && HalcyteActions::joinFixtures->isChecked();
}

// ---- Platform and project ----------------------------------------------------

void HalcyteFixturePainter::setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition)
{
    // handleWheelEvent reads this number: 0 turns wheel rotation off, 1 gives quarter turns and
    // other values give steps of 5 degrees or finer. A null definition keeps the mode set before.
    if (definition)
        m_panelRotationMode = static_cast<int>(definition->getPanelRotationMode());
}

void HalcyteFixturePainter::refreshCanvasProperties(CanvasProperties const& properties)
{
    // Without interpolation a pitch of 1 is used. The half-pixel offset follows from it, for
    // example (2, 2) for a pitch of 4, and is taken off the ghost's position both in the tip and
    // in the position of a created fixture.
    m_pixelPitch = properties.interpolated ? properties.pixelPitch : 1.0;
    m_halfPixelOffset = QPointF(m_pixelPitch / 2, m_pixelPitch / 2);
    m_ghost->recacheGeometry();
    if (m_association)
        m_association->setPixelPitch(m_pixelPitch);
}

void HalcyteFixturePainter::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    // When the change carries no new object, the pitch and offset keep their last values, but the
    // model is still told of the change.
    if (Archive::ConstObjectPtr<CanvasProperties> const after{signal.newObject})
        refreshCanvasProperties(*after);
    if (HalcyteArrayToolPropertyModel* const model = arrayModel())
        model->onCanvasPropertiesChange(signal);
}

void HalcyteFixturePainter::onProjectOpened()
{
    if (Archive::ConstObjectPtr<CanvasProperties> const properties{Archive::get(Halcyte::canvasPropertiesTag)})
        refreshCanvasProperties(*properties);
    if (HalcyteArrayToolPropertyModel* const model = arrayModel())
        model->onProjectOpened();
    // A tool left over from before the opening is disconnected first, so that none of its signals
    // reach the painter once the pointer is gone.
    if (m_arrayTool) {
        m_arrayTool->disconnect(this);
        m_arrayTool = nullptr;
    }
    if (m_newFixtureRotation != 0)
        setNewFixtureRotation(0);
}

void HalcyteFixturePainter::onProjectClosed()
{
    setFixtureTemplateKey(FixTemplateKey());
}

// ---- The fixture type --------------------------------------------------------

void HalcyteFixturePainter::setFixtureTemplateKey(FixTemplateKey const& key)
{
    // With no port selected, the key is the operator's own choice. It is remembered apart from the
    // active key, so that enteredAddOfflineFixtureState can bring it back after cleanup has
    // cleared the active one.
    if (m_currentPort == noPort) {
        if (!painterSameKey(key, m_chosenKey)) {
            m_chosenKey = key;
            m_chosenClass = painterClassOfKey(key);
        }
        setActiveFixtureTemplateKey(m_chosenKey);
        refreshGhostLink();
        return;
    }
    // A root node's port is selected: only a type the port takes becomes
    // its sub-device type.
    if (!isValidKey(key)) {
        // An invalid key clears the active type but leaves the chosen and the sub-device key as
        // they were.
        setActiveFixtureTemplateKey(FixTemplateKey());
        refreshGhostLink();
        return;
    }
    FixtureTemplate const* const fixtureTemplate = HalcyteOperations::getFixtureTemplate(key);
    // A type that is unknown or not accepted by the port's filter changes nothing, so the ghost
    // keeps its current type.
    if (fixtureTemplate && filterAcceptsKey(key) && !painterSameKey(fixtureTemplate->key(), m_subDeviceKey)) {
        m_subDeviceKey = fixtureTemplate->key();
        // Total pixels of one sub-device, for example 50 for a template of 50 by 1.
        m_subDevicePixelCount = fixtureTemplate->horizontalPixels() * fixtureTemplate->verticalPixels();
        if (m_currentPort != noPort)
            setActiveFixtureTemplateKey(m_subDeviceKey);
    }
    refreshGhostLink();
}

// Everything that depends on the type is updated here, in order: class, root node, ghost, array
// tool, link, and last the signal, so listeners see a settled painter. An unchanged key returns at
// once and emits nothing.
void HalcyteFixturePainter::setActiveFixtureTemplateKey(FixTemplateKey const& key)
{
    if (painterSameKey(key, m_activeKey))
        return;
    m_activeKey = key;
    // The sub-device key is tested first and the remembered class of the chosen key second; the
    // template is looked up only for a key that is neither.
    if (isValidKey(key) && painterSameKey(key, m_subDeviceKey))
        m_activeClass = static_cast<quint32>(FixtureClass::Subdevice);
    else if (painterSameKey(key, m_chosenKey))
        m_activeClass = m_chosenClass;
    else
        m_activeClass = painterClassOfKey(key);
    // The current root node survives only while another root node or a sub-device for its selected
    // port is being placed. A type of any other class starts afresh without it.
    bool const keepRoot = m_activeClass == static_cast<quint32>(FixtureClass::RootNode) ||
                          (m_activeClass == static_cast<quint32>(FixtureClass::Subdevice) && m_currentPort != noPort);
    if (!keepRoot)
        dropCurrentRootNode();
    setGhostFixtureTemplate(m_activeKey);
    refreshGhostFixtureVisibility();
    // Classes 0 to 2 can be placed as an array. For the rest the tool is dropped and the model
    // gets an empty key, so it does not go on working with the type before.
    if (m_activeClass <= 2) {
        if (HalcyteArrayToolPropertyModel* const model = arrayModel())
            model->setFixtureTemplateKey(m_activeKey);
        setMaximumArraySize();
    } else {
        dropArrayTool();
        if (HalcyteArrayToolPropertyModel* const model = arrayModel())
            model->setFixtureTemplateKey(FixTemplateKey());
    }
    refreshGhostLink();
    emit fixtureTemplateChanged(m_activeKey);
}

// ---- The ghost ---------------------------------------------------------------

QPointF HalcyteFixturePainter::ghostCentre() const
{
    // Mapped through the item, so the result takes its rotation and position into account. Callers
    // read it before they change the shape or the angle.
    return m_ghost->mapToScene(m_ghost->boundingRect().center());
}

void HalcyteFixturePainter::keepGhostCentre(QPointF const& centre)
{
    // Where the item's origin must be for its bounding centre to lie at the
    // remembered point.
    QPointF const origin = m_ghost->pos();
    // The offset from origin to centre does not depend on where the ghost stands. With the ghost
    // at (10, 10) and its new centre at (30, 20) the offset is (20, 10), so a remembered centre of
    // (50, 50) puts the origin at (30, 40).
    QPointF const offset = m_ghost->mapToScene(m_ghost->boundingRect().center()) - origin;
    setGhostFixturePos(centre - offset);
}

void HalcyteFixturePainter::setGhostFixtureTemplate(FixTemplateKey const& key)
{
    // Both values must be taken before the key changes, since they describe the old shape. Without
    // a valid template and a non-empty rectangle the old centre means nothing, and the last set
    // position is used instead.
    QPointF const centre = ghostCentre();
    bool const hadTemplate = isValidKey(m_ghost->templateKey()) && !m_ghost->boundingRect().isEmpty();
    m_ghost->setFixtureTemplateKey(key);
    if (!isValidKey(key))
        return;
    // The rotation goes first because the centre computed next depends on it.
    m_ghost->setRotation(m_newFixtureRotation);
    if (hadTemplate)
        keepGhostCentre(centre);
    else
        setGhostFixturePos(m_ghostPos);
    // The start and end points may be unchanged although the shape is new, so the link is
    // announced here as well.
    if (m_ghostLinkVisible)
        emit ghostLinkChanged();
}

// The one place that moves the ghost, so that the link's end and the tip follow it. The item must
// be moved before the rest, as the link and tip positions are mapped through it.
void HalcyteFixturePainter::setGhostFixturePos(QPointF const& point)
{
    m_ghostPos = point;
    m_ghost->setPos(point);
    setGhostLinkEndPos(m_ghost->mapToScene(m_ghost->getLinkInPoint()));
    // The rectangle is mapped to a polygon and bounded again, so the tip sits at the upper left of
    // the ghost as it appears when rotated.
    m_toolTip->setPos(m_ghost->mapToScene(m_ghost->boundingRect()).boundingRect().topLeft());
    m_toolTip->setText(PositionUnitMapper::toString(m_ghostPos - m_halfPixelOffset));
}

void HalcyteFixturePainter::offsetGhostFixturePos(QPointF const& delta)
{
    setGhostFixturePos(m_ghostPos + delta);
}

void HalcyteFixturePainter::setGhostFixtureVisible(bool visible)
{
    if (visible == m_mouseInView)
        return;
    m_mouseInView = visible;
    refreshGhostFixtureVisibility();
}

void HalcyteFixturePainter::setVisible(bool visible)
{
    if (visible == m_painterVisible)
        return;
    m_painterVisible = visible;
    // Set when hiding too: m_painterVisible already keeps the ghost hidden, and it can appear
    // again as soon as the painter is shown.
    m_ghostWanted = true;
    refreshGhostFixtureVisibility();
    refreshGhostLink();
    if (!visible && m_association)
        m_association->setTargetFixture(nullptr);
}

void HalcyteFixturePainter::setRearView(bool rearView)
{
    if (rearView == m_rearView)
        return;
    m_rearView = rearView;
    refreshGhostFixtureToolTipCorner();
}

void HalcyteFixturePainter::refreshGhostFixtureVisibility()
{
    // All four conditions must hold: a state wants the ghost, the mouse is in the view, the
    // painter is shown and there is a type to draw.
    bool const visible = m_ghostWanted && m_mouseInView && m_painterVisible && isValidKey(m_activeKey);
    if (visible == m_ghost->isVisible())
        return;
    m_ghost->setVisible(visible);
    // Must follow the ghost's own change, because the link's visibility is derived from whether
    // the ghost is visible.
    refreshGhostLinkVisible();
    m_toolTip->setVisible(visible);
}

void HalcyteFixturePainter::refreshGhostFixtureToolTipCorner()
{
    CanvasToolTip::Corner corner = m_rearView ? CanvasToolTip::TopRight : CanvasToolTip::TopLeft;
    // Past a quarter turn either way the diagonally opposite corner is used: at 135 degrees in
    // front view it is BottomRight. At exactly 90 or -90 the corner stays as it was.
    if (m_newFixtureRotation > 90 || m_newFixtureRotation < -90)
        corner = m_rearView ? CanvasToolTip::BottomLeft : CanvasToolTip::BottomRight;
    m_toolTip->setCorner(corner);
}

// ---- Rotation ----------------------------------------------------------------

void HalcyteFixturePainter::setNewFixtureRotation(double rotation)
{
    if (rotation == m_newFixtureRotation)
        return;
    // Read before the turn and restored after it, so the ghost turns about its centre and not
    // about the item's origin.
    QPointF const centre = ghostCentre();
    m_newFixtureRotation = rotation;
    m_ghost->setRotation(rotation);
    keepGhostCentre(centre);
    if (m_ghostLinkVisible)
        emit ghostLinkChanged();
    refreshGhostFixtureToolTipCorner();
    emit newFixtureRotationChanged(rotation);
    // The array's grid turns with the new fixture.
    if (HalcyteArrayToolPropertyModel* const model = arrayModel())
        model->setValue(7, rotation);
}

void HalcyteFixturePainter::updateRotationValue(int id, QVariant const& value)
{
    if (id != 7)
        return;
    // A value that comes from the model is applied without emitting this object's own signals; the
    // ghost and its tip are still updated by direct calls. The earlier blocking state is put back,
    // so a caller that had blocked signals keeps them blocked.
    bool const blocked = blockSignals(true);
    setNewFixtureRotation(value.toDouble());
    blockSignals(blocked);
}

void HalcyteFixturePainter::offsetNewFixtureRotation(int degrees)
{
    // The wrapping is done here, as setNewFixtureRotation stores what it is given: 170 plus 20 is
    // passed on as -170.
    setNewFixtureRotation(painterWrapAngle(m_newFixtureRotation + degrees));
}

// Returns false for a wheel turn that is not for rotation, leaving it to the caller. Without Shift
// the angle lands on multiples of 5; with Shift it moves by one degree for every 120 units of
// delta.
bool HalcyteFixturePainter::handleWheelEvent(int delta, Qt::KeyboardModifiers modifiers)
{
    if (!modifiers.testFlag(Qt::AltModifier) || m_panelRotationMode == 0)
        return false;
    float d = static_cast<float>(delta) / 120.0f;
    double r = m_newFixtureRotation;
    if (m_panelRotationMode == 1) {
        d *= 90.0f;
    } else if (!modifiers.testFlag(Qt::ShiftModifier)) {
        // Snaps against the direction of travel before the step is added, so the result is the
        // next multiple of 5. From 12 degrees, forward gives 10 + 5 = 15 and backward gives 15 - 5
        // = 10.
        r = d >= 0 ? std::floor(r / 5.0) * 5.0 : std::ceil(r / 5.0) * 5.0;
        d = d >= 0 ? 5.0f : -5.0f;
    }
    double e = painterWrapAngle(r + static_cast<double>(d));
    // Cuts the angle to two decimals, towards zero: 0.125 becomes 0.12. This keeps fractions from
    // small wheel steps short.
    e = static_cast<int>(e * 100) / 100.0;
    setNewFixtureRotation(e);
    return true;
}

// ---- The ghost link ----------------------------------------------------------

void HalcyteFixturePainter::setGhostLinkStartPos(QPointF const& point)
{
    if (point == m_ghostLinkStart)
        return;
    m_ghostLinkStart = point;
    if (m_ghostLinkVisible)
        emit ghostLinkChanged();
}

void HalcyteFixturePainter::setGhostLinkEndPos(QPointF const& point)
{
    if (point == m_ghostLinkEnd)
        return;
    m_ghostLinkEnd = point;
    if (m_ghostLinkVisible)
        emit ghostLinkChanged();
}

void HalcyteFixturePainter::setGhostLinkStartPos(unsigned int fixtureId, quint8 port)
{
    // With no id, no such fixture or no template, the start point stays where it was.
    if (fixtureId == noId)
        return;
    Archive::ConstObjectPtr<Fixture> const fixture = CanvasArchiveLookup::fixture(fixtureId);
    if (!fixture)
        return;
    auto const fixtureTemplate = CanvasArchiveLookup::fixtureTemplate(fixture->templateId());
    if (fixtureTemplate)
        setGhostLinkStartPos(*fixtureTemplate, fixtureId, port);
}

void HalcyteFixturePainter::setGhostLinkStartPos(FixtureTemplate const& fixtureTemplate, unsigned int fixtureId,
                                                 quint8 port)
{
    GeometryCache* const cache = GeometryCache::get();
    if (!cache)
        return;
    QRectF const rect = cache->fixtureTemplateRect(fixtureId);
    // The port counts only for the current root node, which has a link point for each port. Any
    // other fixture uses the link-out point of its template and shape. The point is then mapped
    // from the template's rectangle through the fixture's transform.
    QPointF const point =
        fixtureId == m_currentRootNode && port != noPort
            ? FixtureTemplate::getTopologyLinkPoint(port, rect)
            : FixtureTemplate::getTopologyLinkPoint(fixtureTemplate.topologyLinks().linkOut, rect,
                                                    fixtureTemplate.shape(), fixtureTemplate.shapeOrientation());
    setGhostLinkStartPos(cache->fixtureTransform(fixtureId, true).map(point));
}

void HalcyteFixturePainter::linkFromPreviousFixture(quint8 port)
{
    std::pair<unsigned int, quint8> const previous = getPreviousFixture(port);
    if (previous.first != noId)
        setGhostLinkStartPos(previous.first, previous.second);
}

// Finds the link's new start for the present mode and then settles whether the link is shown.
// Anything that changes the record, the port, the join action or the type calls it afterwards.
void HalcyteFixturePainter::refreshGhostLink()
{
    if (m_state == 3) {
        if (m_currentRootNode != noId && m_currentPort != noPort)
            linkFromPreviousFixture(m_currentPort);
        refreshGhostLinkVisible();
        return;
    }
    if (m_chosenClass == static_cast<quint32>(FixtureClass::RootNode) && m_currentRootNodeTemplate != noId) {
        auto const rootTemplate = CanvasArchiveLookup::fixtureTemplate(m_currentRootNodeTemplate);
        if (rootTemplate && (m_state == 1 || m_state == 2)) {
            if (m_currentPort == noPort) {
                setGhostFixtureTemplate(m_activeKey);
            } else if (!isPortFull(m_currentRootNode, m_currentPort)) {
                // While an array is being laid out, the next link leaves from the end of the
                // array, not from a recorded fixture.
                if (m_arrayTool)
                    setGhostLinkStartPos(m_arrayTool->getArrayLinkOutPoint());
                else
                    linkFromPreviousFixture(m_currentPort);
                setGhostFixtureTemplate(m_activeKey);
                m_allPortsFull = false;
            } else {
                // Onwards to the next port with room.
                quint8 port = m_currentPort;
                // The search starts at the current port and hands its result back in the same
                // variable. The limit is capped at noPort, so the port count fits the 8-bit type.
                findAvailablePort(port, quint8(std::min<unsigned>(rootTemplate->portCount(), noPort)), false,
                                  !m_addingSubFixtures);
                bool const none = port == noPort;
                bool const found = !none && port != m_currentPort && !isPortFull(m_currentRootNode, port);
                unsigned int const i = port;
                if (none) {
                    setGhostFixtureTemplate(m_activeKey);
                } else if (!found) {
                    m_allPortsFull = true;
                } else {
                    linkFromPreviousFixture(quint8(i));
                    // With an array tool the selected port is left alone and just the link's start
                    // moves. Otherwise the painter moves on: if port 1 is full and port 2 has
                    // room, port 2 becomes the current one.
                    if (!m_arrayTool)
                        m_currentPort = quint8(i);
                    setGhostFixtureTemplate(m_activeKey);
                    m_allPortsFull = false;
                }
            }
        }
        refreshGhostLinkVisible();
        return;
    }
    if (joinChecked() && m_arrayTool)
        setGhostLinkStartPos(m_arrayTool->getArrayLinkOutPoint());
    else
        linkFromPreviousFixture(noPort);
    refreshGhostLinkVisible();
}

bool HalcyteFixturePainter::shouldShowGhostLink() const
{
    if (m_state == 3)
        return m_currentRootNode != noId && m_currentPort != noPort && !m_arrayTool;
    std::pair<unsigned int, quint8> const previous = getPreviousFixture(m_currentPort);
    bool const join = joinChecked();
    // Without an earlier fixture there is nothing to link from, so a link is shown only between
    // join and an array. With one, either join or a selected port is enough.
    bool shown = previous.first == noId ? join && hasArrayTool() : join || m_currentPort != noPort;
    // A root node starts a string and is not linked to what came before, so its ghost has no link
    // whatever the join action says.
    return shown && m_ghost->templateClass() != FixtureClass::RootNode && isValidKey(m_ghost->templateKey());
}

void HalcyteFixturePainter::refreshGhostLinkVisible()
{
    bool const visible = m_ghost->isVisible() && shouldShowGhostLink();
    if (visible == m_ghostLinkVisible)
        return;
    m_ghostLinkVisible = visible;
    emit ghostLinkChanged();
}

void HalcyteFixturePainter::joinFixtures()
{
    initialiseArrayToolGhostLink();
    refreshGhostLink();
}

// ---- The record of added fixtures -------------------------------------------

std::pair<unsigned int, quint8> HalcyteFixturePainter::getPreviousFixture(quint8 port) const
{
    std::pair<unsigned int, quint8> const none(noId, noPort);
    // In this mode the record is not consulted: the link always leaves from the current root node,
    // whose id may itself be noId.
    if (m_state == 3)
        return {m_currentRootNode, port};
    if (m_added.all().empty())
        return none;
    auto const subdevice = static_cast<quint32>(FixtureClass::Subdevice);
    auto const rootNode = static_cast<quint32>(FixtureClass::RootNode);
    if (m_currentRootNode != noId) {
        std::vector<AddedFixture> const& records = m_added.all();
        // Searching from the newest record finds the last fixture on the port, or the root node if
        // the port has none. With root 10, then 11 and 12 on port 0, port 0 gives 12 and port 1
        // gives root 10 with port 1.
        auto const found = std::find_if(records.rbegin(), records.rend(), [this, port](AddedFixture const& record) {
            return record.id == m_currentRootNode ||
                   (port != noPort && record.rootNode == m_currentRootNode && record.rootPort == port);
        });
        if (found == records.rend())
            return none;
        // A sub-device follows another sub-device or comes straight from a selected port; nothing
        // else can precede it.
        if (m_activeClass == subdevice) {
            if (found->fixtureClass == subdevice)
                return {found->id, noPort};
            if (found->fixtureClass == rootNode && m_currentPort != noPort)
                return {found->id, port};
            return none;
        }
        // The reverse also holds: a fixture of another class is not chained to a sub-device.
        if (found->fixtureClass == subdevice)
            return none;
        if (found->fixtureClass == rootNode)
            return {found->id, port};
        return {found->id, noPort};
    }
    // Without a current root node: the most recent record.
    AddedFixture const& last = m_added.all().back();
    // Sub-devices and other classes do not mix here either. A sub-device continues from the last
    // one only if that one was not tied to a recorded root node.
    if (m_activeClass == subdevice || last.fixtureClass == subdevice) {
        if (m_activeClass == subdevice && last.fixtureClass == subdevice && last.rootNode == noId)
            return {last.id, noPort};
        return none;
    }
    if (last.fixtureClass == static_cast<quint32>(FixtureClass::RootNode))
        return {last.id, port};
    return {last.id, noPort};
}

void HalcyteFixturePainter::onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change)
{
    // Changes outside the two offline adding modes are not recorded, so undo or edits elsewhere do
    // not affect the record.
    if (m_state != 1 && m_state != 2)
        return;
    for (Archive::ConstObjectPtr<Fixture> const& fixture : change.added)
        addFixture(*fixture);
    if (change.removed.empty())
        return;
    for (Archive::ConstObjectPtr<Fixture> const& fixture : change.removed)
        m_added.remove(fixture->getObjectId());
    refreshGhostLink();
    // When the current root node went, another one has to take its place. The latest record that
    // is not a sub-device decides: a root node becomes current, while any other class leaves no
    // current root. With roots 10 and 20 recorded, removing 20 returns to 10.
    if (change.removed.back()->getObjectId() != m_currentRootNode)
        return;
    std::vector<AddedFixture> const& records = m_added.all();
    auto const latest = std::find_if(records.rbegin(), records.rend(), [](AddedFixture const& record) {
        return record.fixtureClass != static_cast<quint32>(FixtureClass::Subdevice);
    });
    if (records.empty())
        setCurrentRootNodeIdOffline(noId);
    else if (latest != records.rend())
        setCurrentRootNodeIdOffline(latest->fixtureClass == static_cast<quint32>(FixtureClass::RootNode) ? latest->id
                                                                                                        : noId);
    refreshGhostLink();
}

// Records one fixture and then moves the painter on for the next one. An id already recorded is
// ignored, so the port totals are not counted twice.
void HalcyteFixturePainter::addFixture(Fixture const& fixture)
{
    unsigned int const id = fixture.getObjectId();
    if (m_added.find(id))
        return;
    AddedFixture record;
    record.id = id;
    auto const fixtureTemplate = CanvasArchiveLookup::fixtureTemplate(fixture.templateId());
    if (fixtureTemplate) {
        record.fixtureClass = static_cast<quint32>(fixtureTemplate->fixtureClass());
        record.pixelCount = fixtureTemplate->horizontalPixels() * fixtureTemplate->verticalPixels();
        if (fixtureTemplate->fixtureClass() == FixtureClass::RootNode) {
            record.portCount = fixtureTemplate->portCount();
            // One entry per port, all sized alike; the port index is compared with portCount
            // before any of them is used.
            record.subFixturesPerPort.assign(record.portCount, 0);
            record.pixelsPerPort.assign(record.portCount, 0);
            record.groupPerPort.assign(record.portCount, noId);
            if (HalcyteActions::showRootNodes)
                HalcyteActions::showRootNodes->setChecked(true);
        }
    }
    auto const subdevice = static_cast<quint32>(FixtureClass::Subdevice);
    auto const rootNode = static_cast<quint32>(FixtureClass::RootNode);
    if (record.fixtureClass == subdevice) {
        m_arrayLinkPoint = QPointF(0, 0);
        std::pair<quint32, quint8> const root =
            m_topology ? m_topology->getRootNodeForSubFixture(id) : std::make_pair(quint32(noId), quint8(noPort));
        // Totals are kept just for root nodes that are themselves in the record. A sub-device of
        // another root is recorded without a root, which getPreviousFixture treats as a free
        // string.
        AddedFixture* const rootRecord =
            root.first != noId && root.second != noPort ? m_added.find(root.first) : nullptr;
        if (rootRecord && root.second < rootRecord->portCount) {
            ++rootRecord->subFixtureCount;
            // For example, a sub-device of 50 pixels on port 2 adds 1 to that port's count and 50
            // to its pixels.
            ++rootRecord->subFixturesPerPort[root.second];
            rootRecord->pixelsPerPort[root.second] += record.pixelCount;
            Archive::ConstObjectPtr<Fixture> const rootFixture = CanvasArchiveLookup::fixture(root.first);
            Archive::ConstObjectPtr<FixtureTemplate> const rootTemplate =
                rootFixture ? CanvasArchiveLookup::fixtureTemplate(rootFixture->templateId())
                            : Archive::ConstObjectPtr<FixtureTemplate>();
            if (rootTemplate && fixtureTemplate)
                rootRecord->groupPerPort[root.second] = rootTemplate->subDeviceGroup(fixtureTemplate->key());
            record.rootNode = root.first;
            record.rootPort = root.second;
        }
    }
    // Copied out because the record is moved away in the next statement. The rootRecord pointer
    // must not be used after that either, since appending may relocate the records.
    quint32 const fixtureClass = record.fixtureClass;
    m_added.append(std::move(record));
    // In state 0 the fixture is only recorded. enteredAddOfflineFixtureState finds the record
    // filled later and enters state 2 instead of 1.
    if (m_state == 0)
        return;
    if (fixtureClass == subdevice) {
        if (m_currentRootNode == noId || m_currentPort == noPort) {
            setCurrentRootNodeIdOffline(noId);
            refreshGhostLink();
        } else if (isPortFull(m_currentRootNode, m_currentPort)) {
            // A full port passes the work to the next one. If there is none, adding ends by itself
            // in state 2, but not in state 1.
            if (!selectNeighbouringPort(false) && m_state == 2)
                endAddOfflineFixtures();
        } else {
            refreshGhostLink();
        }
        return;
    }
    // A new root node becomes the one that following sub-devices attach to, and a class 0 fixture
    // ends the current root. Other classes leave it in place.
    if (fixtureClass == rootNode)
        setCurrentRootNodeIdOffline(id);
    else if (fixtureClass == 0)
        setCurrentRootNodeIdOffline(noId);
    refreshGhostLink();
}

// ---- Creating ----------------------------------------------------------------

void HalcyteFixturePainter::createFixture()
{
    // A fixture needs a layer, so without a current one the call does nothing.
    if (!m_currentLayer)
        return;
    std::pair<unsigned int, quint8> previous(noId, noPort);
    // Left at noId and noPort, the new fixture is created unlinked. The source is the same one the
    // ghost link asks for, so the result matches what was shown.
    if (joinChecked() || m_currentPort != noPort)
        previous = getPreviousFixture(m_currentPort);
    // Nothing is recorded here: the record grows when the archive reports the new fixture to
    // onFixtureArrayChange.
    ArchiveCommand::execute(std::make_unique<CreateFixtureCommand>(m_activeKey, m_ghostPos - m_halfPixelOffset,
                                                                   m_newFixtureRotation, m_currentLayer->layerId(),
                                                                   previous.first, previous.second));
}

// ---- States ------------------------------------------------------------------

void HalcyteFixturePainter::enteredAddOfflineFixtureState()
{
    // With fixtures already recorded, the active type is kept so that adding goes on from them. A
    // fresh start brings back the chosen type.
    if (!m_added.all().empty()) {
        m_state = 2;
    } else {
        m_state = 1;
        setActiveFixtureTemplateKey(m_chosenKey);
    }
    m_ghostWanted = true;
    refreshGhostFixtureVisibility();
    refreshGhostLink();
}

void HalcyteFixturePainter::exitedAddOfflineFixtureState()
{
    // Reset before cleanup, because the calls made there test m_state and must no longer act as in
    // an adding mode.
    m_state = 0;
    cleanup();
}

void HalcyteFixturePainter::exitedAddOnlineFixtureState()
{
    cleanup();
}

void HalcyteFixturePainter::endAddOfflineFixtures()
{
    if (m_state != 1 && m_state != 2)
        return;
    dropArrayTool();
    // Only asks the machine to go idle. m_state is reset later, when the exit signal reaches
    // exitedAddOfflineFixtureState.
    if (m_stateMachine)
        m_stateMachine->postEvent(new QEvent(EnterIdleModeEventType));
}

void HalcyteFixturePainter::filterPropertyWidgetSignal(PropertyId id)
{
    auto const value = static_cast<unsigned int>(id);
    // The mask has one bit per panel id: id 5 is tested with 1u << 5. Ids of 32 and above are
    // ruled out first, since shifting a 32-bit value that far is undefined.
    if ((m_state == 1 || m_state == 2) && value < 32 && (endingPanelMask & (1u << value)))
        endAddOfflineFixtures();
}

void HalcyteFixturePainter::filterPropertyWidgetSignals(std::list<PropertyId> const& oldIds,
                                                        std::list<PropertyId> const& newIds)
{
    for (PropertyId id : oldIds)
        filterPropertyWidgetSignal(id);
    for (PropertyId id : newIds)
        filterPropertyWidgetSignal(id);
}

bool HalcyteFixturePainter::selectNextPort()
{
    return selectNeighbouringPort(false);
}

bool HalcyteFixturePainter::selectPreviousPort()
{
    return selectNeighbouringPort(true);
}

void HalcyteFixturePainter::cleanup()
{
    // Emptied first, so that the link refreshes set off by the following calls no longer find an
    // earlier fixture.
    m_added.clear();
    setActiveFixtureTemplateKey(FixTemplateKey());
    setCurrentRootNodeIdOffline(noId);
    if (isValidKey(m_subDeviceKey)) {
        m_subDeviceKey = FixTemplateKey();
        m_subDevicePixelCount = 0;
        if (m_currentPort != noPort)
            setActiveFixtureTemplateKey(m_subDeviceKey);
        refreshGhostLink();
    }
    m_ghostWanted = false;
    if (m_mouseInView) {
        // The view has to report the mouse again through setGhostFixtureVisible before a ghost can
        // appear in the next session.
        m_mouseInView = false;
        refreshGhostFixtureVisibility();
    }
    m_addingSubFixtures = false;
    m_allPortsFull = false;
    m_arrayLinkPoint = QPointF();
    m_ghostLinkStart = QPointF();
    m_ghostLinkEnd = QPointF();
    // Joining is a choice for one session. If it was on, unchecking runs joinFixtures once more,
    // by then against an empty record.
    if (HalcyteActions::joinFixtures)
        HalcyteActions::joinFixtures->setChecked(false);
}
