#include "halcyte_fixture_painter.h"

#include "canvas_fixture.h"
#include "canvas_layer.h"
#include "canvas_tool_tip.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_state.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>

#include <commands/archive_command.h>
#include <commands/create_fixture_command.h>
#include <commands/fixture_template_operations.h>
#include <widgets/canvas/geometry_cache.h>
#include <widgets/position_units/position_unit_mapper.h>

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
#include <QState>

#include <algorithm>
#include <cmath>

namespace {

constexpr quint32 painterNoTemplateClass = 4;

QString painterText(char const* text)
{
    return QCoreApplication::translate("FixturePainter", text);
}

Archive::ConstObjectPtr<FixtureTemplate> painterTemplateOf(unsigned int templateId)
{
    return Archive::ConstObjectPtr<FixtureTemplate>(
        Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::CurrentDatabase));
}

Archive::ConstObjectPtr<Fixture> painterFixture(unsigned int fixtureId)
{
    return Archive::ConstObjectPtr<Fixture>(Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
}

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
    while (angle <= -180.0)
        angle += 360.0;
    while (angle > 180.0)
        angle -= 360.0;
    return angle;
}

bool painterSameKey(FixTemplateKey const& a, FixTemplateKey const& b)
{
    return a.manufacturerId == b.manufacturerId && a.familyId == b.familyId && a.productId == b.productId;
}

} // namespace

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
    if (HalcyteArrayToolPropertyModel* const model = arrayModel())
        connect(model, &AbstractPropertyModel::valueChanged, this, &HalcyteFixturePainter::updateRotationValue);
}

HalcyteFixturePainter::~HalcyteFixturePainter()
{
    for (QPointer<QState> const& child : m_stateChildren)
        delete child.data();
    // The scene hands the ghost and its tip back before it goes.
    delete m_toolTip;
    delete m_ghost;
    for (QAction** action : {&HalcyteActions::joinFixtures, &HalcyteActions::endAddOfflineFixture,
                             &HalcyteActions::selectPreviousRootNodePort, &HalcyteActions::selectNextRootNodePort})
        if (*action && (*action)->parent() == this)
            *action = nullptr;
}

HalcyteArrayToolPropertyModel* HalcyteFixturePainter::arrayModel() const
{
    return dynamic_cast<HalcyteArrayToolPropertyModel*>(m_arrayModel);
}

bool HalcyteFixturePainter::isValidKey(FixTemplateKey const& key)
{
    return key.manufacturerId != 0xFFFF && key.familyId != 255 && key.productId != 255;
}

void HalcyteFixturePainter::createActions()
{
    auto make = [this](QAction*& action) {
        if (!action || action->parent() != this)
            action = new QAction(this);
        return action;
    };
    QAction* const join = make(HalcyteActions::joinFixtures);
    join->setCheckable(true);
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
    if (definition)
        m_panelRotationMode = static_cast<int>(definition->getPanelRotationMode());
}

void HalcyteFixturePainter::refreshCanvasProperties(CanvasProperties const& properties)
{
    m_pixelPitch = properties.interpolated ? properties.pixelPitch : 1.0;
    m_halfPixelOffset = QPointF(m_pixelPitch / 2, m_pixelPitch / 2);
    m_ghost->recacheGeometry();
}

void HalcyteFixturePainter::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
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
    // Ports of root nodes come with the root-node work; without a selected
    // port the chosen type is the active one.
    if (!painterSameKey(key, m_chosenKey)) {
        m_chosenKey = key;
        m_chosenClass = painterClassOfKey(key);
    }
    setActiveFixtureTemplateKey(m_chosenKey);
    refreshGhostLink();
}

void HalcyteFixturePainter::setActiveFixtureTemplateKey(FixTemplateKey const& key)
{
    if (painterSameKey(key, m_activeKey))
        return;
    m_activeKey = key;
    m_activeClass = painterSameKey(key, m_chosenKey) ? m_chosenClass : painterClassOfKey(key);
    setGhostFixtureTemplate(m_activeKey);
    refreshGhostFixtureVisibility();
    if (HalcyteArrayToolPropertyModel* const model = arrayModel())
        model->setFixtureTemplateKey(m_activeClass <= 2 ? m_activeKey : FixTemplateKey());
    refreshGhostLink();
    emit fixtureTemplateChanged(m_activeKey);
}

// ---- The ghost ---------------------------------------------------------------

QPointF HalcyteFixturePainter::ghostCentre() const
{
    return m_ghost->mapToScene(m_ghost->boundingRect().center());
}

void HalcyteFixturePainter::keepGhostCentre(QPointF const& centre)
{
    // Where the item's origin must be for its bounding centre to lie at the
    // remembered point.
    QPointF const origin = m_ghost->pos();
    QPointF const offset = m_ghost->mapToScene(m_ghost->boundingRect().center()) - origin;
    setGhostFixturePos(centre - offset);
}

void HalcyteFixturePainter::setGhostFixtureTemplate(FixTemplateKey const& key)
{
    QPointF const centre = ghostCentre();
    bool const hadTemplate = isValidKey(m_ghost->templateKey()) && !m_ghost->boundingRect().isEmpty();
    m_ghost->setFixtureTemplateKey(key);
    if (!isValidKey(key))
        return;
    m_ghost->setRotation(m_newFixtureRotation);
    if (hadTemplate)
        keepGhostCentre(centre);
    else
        setGhostFixturePos(m_ghostPos);
    if (m_ghostLinkVisible)
        emit ghostLinkChanged();
}

void HalcyteFixturePainter::setGhostFixturePos(QPointF const& point)
{
    m_ghostPos = point;
    m_ghost->setPos(point);
    setGhostLinkEndPos(m_ghost->mapToScene(m_ghost->getLinkInPoint()));
    m_toolTip->setPos(m_ghost->mapToScene(m_ghost->boundingRect()).boundingRect().topLeft());
    m_toolTip->setText(PositionUnitMapper::toString(m_ghostPos - m_halfPixelOffset));
}

QPointF HalcyteFixturePainter::getGhostFixturePos() const
{
    return m_ghost->scenePos() - m_halfPixelOffset;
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
    m_ghostWanted = true;
    refreshGhostFixtureVisibility();
    refreshGhostLink();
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
    bool const visible = m_ghostWanted && m_mouseInView && m_painterVisible && isValidKey(m_activeKey);
    if (visible == m_ghost->isVisible())
        return;
    m_ghost->setVisible(visible);
    refreshGhostLinkVisible();
    m_toolTip->setVisible(visible);
}

void HalcyteFixturePainter::refreshGhostFixtureToolTipCorner()
{
    CanvasToolTip::Corner corner = m_rearView ? CanvasToolTip::TopRight : CanvasToolTip::TopLeft;
    if (m_newFixtureRotation > 90 || m_newFixtureRotation < -90)
        corner = m_rearView ? CanvasToolTip::BottomLeft : CanvasToolTip::BottomRight;
    m_toolTip->setCorner(corner);
}

// ---- Rotation ----------------------------------------------------------------

void HalcyteFixturePainter::setNewFixtureRotation(double rotation)
{
    if (rotation == m_newFixtureRotation)
        return;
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
    bool const blocked = blockSignals(true);
    setNewFixtureRotation(value.toDouble());
    blockSignals(blocked);
}

void HalcyteFixturePainter::offsetNewFixtureRotation(int degrees)
{
    setNewFixtureRotation(painterWrapAngle(m_newFixtureRotation + degrees));
}

bool HalcyteFixturePainter::handleWheelEvent(int delta, Qt::KeyboardModifiers modifiers)
{
    if (!modifiers.testFlag(Qt::AltModifier) || m_panelRotationMode == 0)
        return false;
    float d = static_cast<float>(delta) / 120.0f;
    double r = m_newFixtureRotation;
    if (m_panelRotationMode == 1) {
        d *= 90.0f;
    } else if (!modifiers.testFlag(Qt::ShiftModifier)) {
        r = d >= 0 ? std::floor(r / 5.0) * 5.0 : std::ceil(r / 5.0) * 5.0;
        d = d >= 0 ? 5.0f : -5.0f;
    }
    double e = painterWrapAngle(r + static_cast<double>(d));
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

void HalcyteFixturePainter::setGhostLinkStartPos(unsigned int fixtureId, quint8)
{
    if (fixtureId == noId)
        return;
    Archive::ConstObjectPtr<Fixture> const fixture = painterFixture(fixtureId);
    if (!fixture)
        return;
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate = painterTemplateOf(fixture->templateId());
    GeometryCache* const cache = GeometryCache::get();
    if (!fixtureTemplate || !cache)
        return;
    QRectF const rect = cache->fixtureTemplateRect(fixtureId);
    QPointF const point = FixtureTemplate::getTopologyLinkPoint(
        fixtureTemplate->topologyLinks().linkOut, rect, fixtureTemplate->shape(), fixtureTemplate->shapeOrientation());
    setGhostLinkStartPos(cache->fixtureTransform(fixtureId, true).map(point));
}

void HalcyteFixturePainter::linkFromPreviousFixture(quint8 port)
{
    std::pair<unsigned int, quint8> const previous = getPreviousFixture(port);
    if (previous.first != noId)
        setGhostLinkStartPos(previous.first, previous.second);
}

void HalcyteFixturePainter::refreshGhostLink()
{
    // Arrays and root-node ports come with their own work: the link starts
    // at the previous fixture's own output.
    linkFromPreviousFixture(noPort);
    refreshGhostLinkVisible();
}

bool HalcyteFixturePainter::shouldShowGhostLink() const
{
    std::pair<unsigned int, quint8> const previous = getPreviousFixture(m_currentPort);
    bool const join = joinChecked();
    bool shown = previous.first == noId ? join && hasArrayTool() : join || m_currentPort != noPort;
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
    refreshGhostLink();
}

// ---- The record of added fixtures -------------------------------------------

HalcyteFixturePainter::AddedFixture const* HalcyteFixturePainter::findRecord(unsigned int fixtureId) const
{
    auto const it = std::find_if(m_added.begin(), m_added.end(),
                                 [fixtureId](AddedFixture const& record) { return record.id == fixtureId; });
    return it == m_added.end() ? nullptr : &*it;
}

std::pair<unsigned int, quint8> HalcyteFixturePainter::getPreviousFixture(quint8 port) const
{
    std::pair<unsigned int, quint8> const none(noId, noPort);
    if (m_added.empty())
        return none;
    // Without a current root node: the most recent record.
    AddedFixture const& last = m_added.back();
    auto const subdevice = static_cast<quint32>(FixtureClass::Subdevice);
    if (m_activeClass == subdevice || last.fixtureClass == subdevice) {
        if (m_activeClass == subdevice && last.fixtureClass == subdevice && last.rootNode == noId)
            return {last.id, noPort};
        return none;
    }
    if (last.fixtureClass == static_cast<quint32>(FixtureClass::RootNode))
        return {last.id, port};
    return {last.id, noPort};
}

bool HalcyteFixturePainter::canLinkToLastAddedFixture(AddedFixture const& record) const
{
    auto const subdevice = static_cast<quint32>(FixtureClass::Subdevice);
    if (m_activeClass == subdevice)
        return record.fixtureClass == subdevice ||
               (record.fixtureClass == static_cast<quint32>(FixtureClass::RootNode) && m_currentPort != noPort);
    return record.fixtureClass != subdevice;
}

void HalcyteFixturePainter::onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change)
{
    if (m_state != 1 && m_state != 2)
        return;
    for (Archive::ConstObjectPtr<Fixture> const& fixture : change.added)
        addFixture(*fixture);
    if (change.removed.empty())
        return;
    for (Archive::ConstObjectPtr<Fixture> const& fixture : change.removed)
        removeFixture(fixture->getObjectId());
    refreshGhostLink();
}

void HalcyteFixturePainter::addFixture(Fixture const& fixture)
{
    unsigned int const id = fixture.getObjectId();
    if (findRecord(id))
        return;
    AddedFixture record;
    record.id = id;
    if (Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate = painterTemplateOf(fixture.templateId())) {
        record.fixtureClass = static_cast<quint32>(fixtureTemplate->fixtureClass());
        record.pixelCount = fixtureTemplate->horizontalPixels() * fixtureTemplate->verticalPixels();
        if (fixtureTemplate->fixtureClass() == FixtureClass::RootNode) {
            record.portCount = fixtureTemplate->portCount();
            record.subFixturesPerPort.assign(record.portCount, 0);
            record.pixelsPerPort.assign(record.portCount, 0);
            record.groupPerPort.assign(record.portCount, noId);
        }
    }
    m_added.push_back(std::move(record));
    refreshGhostLink();
}

void HalcyteFixturePainter::removeFixture(unsigned int fixtureId)
{
    m_added.erase(std::remove_if(m_added.begin(), m_added.end(),
                                 [fixtureId](AddedFixture const& record) { return record.id == fixtureId; }),
                  m_added.end());
}

// ---- Creating ----------------------------------------------------------------

void HalcyteFixturePainter::createFixture()
{
    if (!m_currentLayer)
        return;
    std::pair<unsigned int, quint8> previous(noId, noPort);
    if (joinChecked() || m_currentPort != noPort)
        previous = getPreviousFixture(m_currentPort);
    ArchiveCommand::execute(std::make_unique<CreateFixtureCommand>(m_activeKey, m_ghostPos - m_halfPixelOffset,
                                                                   m_newFixtureRotation, m_currentLayer->layerId(),
                                                                   previous.first, previous.second));
}

// ---- States ------------------------------------------------------------------

void HalcyteFixturePainter::enteredAddOfflineFixtureState()
{
    if (!m_added.empty()) {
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
    if (m_stateMachine)
        m_stateMachine->postEvent(new QEvent(EnterIdleModeEventType));
}

void HalcyteFixturePainter::filterPropertyWidgetSignal(PropertyId id)
{
    auto const value = static_cast<unsigned int>(id);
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
    return false;
}

bool HalcyteFixturePainter::selectPreviousPort()
{
    return false;
}

void HalcyteFixturePainter::cleanup()
{
    m_added.clear();
    setActiveFixtureTemplateKey(FixTemplateKey());
    m_ghostWanted = false;
    if (m_mouseInView) {
        m_mouseInView = false;
        refreshGhostFixtureVisibility();
    }
    m_allPortsFull = false;
    m_ghostLinkStart = QPointF();
    m_ghostLinkEnd = QPointF();
    if (HalcyteActions::joinFixtures)
        HalcyteActions::joinFixtures->setChecked(false);
}
