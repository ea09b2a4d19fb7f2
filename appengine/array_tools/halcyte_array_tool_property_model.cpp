/*
 * Holds the parameters of the array being drawn and announces changes by property id. Edits enter
 * through setValue or offsetValue; a new first count also renews the minimum radius, and both
 * counts and the pending fixtures feed the capacity check. The template key, array type and canvas
 * properties come in through their own setters, since setValue has no case for them. The
 * constructor also creates the actions and installs the two helpers that serve the fixture
 * commands.
 */
#include "halcyte_array_tool_property_model.h"

#include "array_topology_walk_source.h"
#include "fixture_grid_relayout.h"

#include <appengine/halcyte_state.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <commands/operations/capacity_operations.h>
#include <commands/operations/fixture_template_operations.h>
#include <commands/operations/template_rect_source.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/actions/state_action.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QState>

#include <cmath>
#include <limits>

namespace {

// Marks a count as not set. It fits in qint32 too, which lets the signed pending count use the
// same mark.
constexpr quint32 kArrayToolUnsetCount = 2147483647u;

// The table below is indexed by the ArrayTopology value, so its rows must keep the enum's order: a
// row added or moved alone would give other topologies the wrong icon and text. The text is the
// untranslated source string, looked up again on each retranslate.
struct ArrayToolTopologyRow {
    char const* icon;
    char const* text;
};

// Icons and texts of the topology actions, by value.
ArrayToolTopologyRow const kArrayToolTopologyRows[] = {
    {":/icons/topology_none_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "No Topology")},
    {":/icons/topology_row_ltr_ttb_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "LTR TTB Row Topology")},
    {":/icons/topology_row_rtl_ttb_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "RTL TTB Row Topology")},
    {":/icons/topology_row_ltr_btt_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "LTR BTT Row Topology")},
    {":/icons/topology_row_rtl_btt_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "RTL BTT Row Topology")},
    {":/icons/topology_col_ttb_ltr_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "TTB LTR Column Topology")},
    {":/icons/topology_col_ttb_rtl_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "TTB RTL Column Topology")},
    {":/icons/topology_col_btt_ltr_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "BTT LTR Column Topology")},
    {":/icons/topology_col_btt_rtl_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "BTT RTL Column Topology")},
    {":/icons/topology_snake_ltr_ttb_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "LTR TTB Snake Topology")},
    {":/icons/topology_snake_rtl_ttb_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "RTL TTB Snake Topology")},
    {":/icons/topology_snake_ltr_btt_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "LTR BTT Snake Topology")},
    {":/icons/topology_snake_rtl_btt_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "RTL BTT Snake Topology")},
    {":/icons/topology_snake_ttb_ltr_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "TTB LTR Snake Topology")},
    {":/icons/topology_snake_ttb_rtl_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "TTB RTL Snake Topology")},
    {":/icons/topology_snake_btt_ltr_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "BTT LTR Snake Topology")},
    {":/icons/topology_snake_btt_rtl_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "BTT RTL Snake Topology")},
    {":/icons/topology_circle_none_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "No Circle Topology")},
    {":/icons/topology_circle_clockwise_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "Clockwise Topology")},
    {":/icons/topology_circle_anticlockwise_32x32.png",
     QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "Anticlockwise Topology")},
    {":/icons/topology_radial_none_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "No Radial Topology")},
    {":/icons/topology_radial_in_clockwise_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "Inward Topology")},
    {":/icons/topology_radial_out_clockwise_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "Outward Topology")},
    {":/icons/topology_radial_clockwise_in_32x32.png", QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "Clockwise Topology")},
    {":/icons/topology_radial_anticlockwise_in_32x32.png",
     QT_TRANSLATE_NOOP("ArrayToolPropertyModel", "Anticlockwise Topology")},
};

// The context is spelled out because it must equal the one in the table's QT_TRANSLATE_NOOP marks;
// tr() would use this class's own name and miss those entries.
QString arrayToolTr(char const* text)
{
    return QCoreApplication::translate("ArrayToolPropertyModel", text);
}

// Positive infinity stands for a length that is not set and becomes an empty QVariant; finite
// values, negative ones included, are passed on.
QVariant arrayToolLength(double value)
{
    return value >= std::numeric_limits<double>::infinity() ? QVariant() : QVariant(value);
}

QVariant arrayToolCount(quint32 value)
{
    return value == kArrayToolUnsetCount ? QVariant() : QVariant(uint(value));
}

bool arrayToolKeyValid(FixTemplateKey const& key)
{
    return key.manufacturerId != 0xFFFF && key.familyId != 255 && key.productId != 255;
}

} // namespace

// Both counts start at 1, a single fixture. retranslate() writes to the actions without null
// checks, so createActions() has to come first. The install calls receive raw pointers while the
// unique_ptr members keep ownership.
HalcyteArrayToolPropertyModel::HalcyteArrayToolPropertyModel(StateMachine& stateMachine, QObject* parent)
    : AbstractPropertyModel(parent)
    , m_walks(std::make_unique<ArrayTopologyWalkSource>())
    , m_relayout(std::make_unique<FixtureGridRelayout>())
{
    qRegisterMetaType<ArrayTopology>("ArrayTopology");
    m_properties.firstCount = 1;
    m_properties.secondCount = 1;
    createActions(stateMachine);
    retranslate();
    TopologyIteratorSource::install(m_walks.get());
    FixtureGridRespacer::install(m_relayout.get());
}

// The walk source and the re-layout take themselves out when destroyed.
HalcyteArrayToolPropertyModel::~HalcyteArrayToolPropertyModel() = default;

void HalcyteArrayToolPropertyModel::createActions(StateMachine& stateMachine)
{
    m_commit = new QAction(this);
    m_commit->setIcon(Gorvik::getDpiScaledIcon({":/icons/done_16x16.png", ":/icons/done_22x22.png"}));
    m_commit->setEnabled(false);
    m_commit->setVisible(false);
    m_discard = new QAction(this);
    m_discard->setIcon(Gorvik::getDpiScaledIcon({":/icons/cancel_16x16.png", ":/icons/cancel_22x22.png"}));
    m_discard->setEnabled(false);
    m_discard->setVisible(false);

    auto shape = [&](QState* parentState, QEvent::Type event, bool checked) {
        auto* const action = new StateAction(new QState(parentState), this);
        action->setEvents(event, QEvent::Type(0));
        action->setCheckable(true);
        action->setChecked(checked);
        action->setEnabled(false);
        return action;
    };
    m_grid = shape(stateMachine.gridArrayState, EnterDrawingGridArrayEventType, true);
    m_circle = shape(stateMachine.circleArrayState, EnterDrawingCircleArrayEventType, false);
    m_radial = shape(stateMachine.radialArrayState, EnterDrawingRadialArrayEventType, false);

    m_gridGroup = new QActionGroup(this);
    m_circleGroup = new QActionGroup(this);
    m_radialGroup = new QActionGroup(this);
    // The comparisons split the enum into three consecutive ranges, so its order matters here as
    // well. Row 16 is the last grid topology, rows 17 to 19 are circles and 20 to 24 radials; row
    // 18 fails the first test, passes the second and lands in the circle group. A QActionGroup is
    // exclusive by default, so each group keeps its own checked action.
    for (int value = 0; value <= AnticlockwiseRingRadialTopology; ++value) {
        auto const topology = static_cast<ArrayTopology>(value);
        QActionGroup* const group = value <= SnakeBttRtlTopology ? m_gridGroup
            : value <= AnticlockwiseCircleTopology                ? m_circleGroup
                                                                   : m_radialGroup;
        auto* const action = new QAction(this);
        action->setIcon(Gorvik::getDpiScaledIcon({QString::fromLatin1(kArrayToolTopologyRows[value].icon)}));
        action->setData(QVariant::fromValue(topology));
        action->setCheckable(true);
        action->setChecked(false);
        group->addAction(action);
        m_topologyActions.emplace(topology, action);
    }
    auto topologyOf = [](QAction* action) {
        QVariant const data = action->data();
        return data.canConvert<ArrayTopology>() ? data.value<ArrayTopology>() : NoGridTopology;
    };
    // QActionGroup::triggered follows a user's choice or trigger(), not setChecked(), so code can
    // check an action to mirror a topology without sending the signal again.
    connect(m_gridGroup, &QActionGroup::triggered, this,
            [this, topologyOf](QAction* action) { emit gridTopologyChanged(topologyOf(action)); });
    connect(m_circleGroup, &QActionGroup::triggered, this,
            [this, topologyOf](QAction* action) { emit circleTopologyChanged(topologyOf(action)); });
    connect(m_radialGroup, &QActionGroup::triggered, this,
            [this, topologyOf](QAction* action) { emit radialTopologyChanged(topologyOf(action)); });
}

void HalcyteArrayToolPropertyModel::retranslate()
{
    m_commit->setText(arrayToolTr("Commit Array"));
    m_commit->setToolTip(arrayToolTr("Commit Array"));
    m_commit->setStatusTip(arrayToolTr("Commit the array of fixtures"));
    m_discard->setText(arrayToolTr("Discard Array"));
    m_discard->setToolTip(arrayToolTr("Discard Array"));
    m_discard->setStatusTip(arrayToolTr("Discard the array of fixtures"));
    m_grid->setText(arrayToolTr("Grid"));
    m_grid->setToolTip(arrayToolTr("Draw rectangular array of fixtures"));
    m_grid->setStatusTip(arrayToolTr("Draw rectangular array of fixtures"));
    m_circle->setText(arrayToolTr("Circle"));
    m_circle->setToolTip(arrayToolTr("Draw ring of fixtures"));
    m_circle->setStatusTip(arrayToolTr("Draw ring of fixtures"));
    m_radial->setText(arrayToolTr("Radial"));
    m_radial->setToolTip(arrayToolTr("Draw radial spokes of fixtures"));
    m_radial->setStatusTip(arrayToolTr("Draw radial spokes of fixtures"));
    for (auto const& entry : m_topologyActions)
        entry.second->setText(arrayToolTr(kArrayToolTopologyRows[entry.first].text));
}

QVariant HalcyteArrayToolPropertyModel::value(int propertyId) const
{
    FixtureArrayProperties const& p = m_properties;
    switch (propertyId) {
    case CanvasSizeProperty:
        return m_canvasSize;
    case PixelPitchProperty:
        return m_pixelPitch;
    case ColumnsProperty:
        return arrayToolCount(p.firstCount);
    case RowsProperty:
        return arrayToolCount(p.secondCount);
    case HorizontalSpacingProperty:
        return arrayToolLength(p.horizontalSpacing);
    case VerticalSpacingProperty:
        return arrayToolLength(p.verticalSpacing);
    case FixtureRotationProperty:
        return arrayToolLength(p.fixtureRotation);
    case GridRotationProperty:
        return arrayToolLength(p.arrayRotation);
    case CentreXProperty:
        return arrayToolLength(p.toolValues[0]);
    case CentreYProperty:
        return arrayToolLength(p.toolValues[1]);
    case PositionXProperty:
        return arrayToolLength(p.position.x());
    case PositionYProperty:
        return arrayToolLength(p.position.y());
    case RadiusProperty:
        return arrayToolLength(p.radius);
    case FixtureTemplateKeyProperty:
        return QVariant::fromValue(m_templateKey);
    case TemplateSizeProperty:
        return m_templateSize;
    case TemplateOriginProperty:
        return m_templateOrigin;
    case GroupFixturesProperty:
        return p.createGroup;
    case ValidProperty:
        return p.valid;
    case PendingFixturesProperty:
        return p.pendingFixtures == qint32(kArrayToolUnsetCount) ? QVariant() : QVariant(int(p.pendingFixtures));
    default:
        return QVariant();
    }
}

// The comparison is exact, so the smallest difference counts as a change, while an equal value
// emits nothing; that stops two bound views from setting each other in turn. The field is written
// before the signal goes out.
bool HalcyteArrayToolPropertyModel::storeDouble(int propertyId, double& field, double value)
{
    if (field == value)
        return false;
    field = value;
    emitValueChanged(propertyId);
    return true;
}

// Returns true only when a stored value changed. Ids without a case, such as the canvas size,
// pixel pitch and template ones, return false; those values change through
// refreshCanvasProperties() or setFixtureTemplateKey().
bool HalcyteArrayToolPropertyModel::setValue(int propertyId, QVariant const& value)
{
    FixtureArrayProperties& p = m_properties;
    switch (propertyId) {
    case ColumnsProperty: {
        // An empty or non-numeric QVariant converts to 0, so it stores a count of 0 and not the
        // unset mark.
        quint32 const count = value.toUInt();
        if (count == p.firstCount)
            return false;
        p.firstCount = count;
        emitValueChanged(ColumnsProperty);
        recomputeMinimumRadius();
        bool const ring = m_arrayType == 1 || m_arrayType == 2;
        bool const nearMinimum = p.radius > 0.99 * m_minimumRadius && p.radius < 1.01 * m_minimumRadius;
        // A grid takes the new minimum radius on every column change, so recomputeMinimumRadius()
        // has to run first; array types 3 and -1 leave the radius as it is.
        if (m_arrayType == 0 || (ring && nearMinimum)) {
            p.radius = m_minimumRadius;
            emitValueChanged(RadiusProperty);
        }
        testValid();
        return true;
    }
    case RowsProperty: {
        quint32 const count = value.toUInt();
        if (count == p.secondCount)
            return false;
        p.secondCount = count;
        emitValueChanged(RowsProperty);
        testValid();
        return true;
    }
    case HorizontalSpacingProperty:
        return storeDouble(propertyId, p.horizontalSpacing, value.toDouble());
    case VerticalSpacingProperty:
        return storeDouble(propertyId, p.verticalSpacing, value.toDouble());
    case FixtureRotationProperty:
        return storeDouble(propertyId, p.fixtureRotation, value.toDouble());
    case GridRotationProperty:
        return storeDouble(propertyId, p.arrayRotation, value.toDouble());
    case CentreXProperty:
        return storeDouble(propertyId, p.toolValues[0], value.toDouble());
    case CentreYProperty:
        return storeDouble(propertyId, p.toolValues[1], value.toDouble());
    case PositionXProperty: {
        double x = p.position.x();
        // QPointF returns its x by value, so storeDouble works on a copy and gets -1 in place of
        // the property id. The real id is emitted after setX, when a listener can already read the
        // new position.
        bool const changed = storeDouble(-1, x, value.toDouble());
        if (changed) {
            p.position.setX(x);
            emitValueChanged(propertyId);
        }
        return changed;
    }
    case PositionYProperty: {
        double y = p.position.y();
        bool const changed = storeDouble(-1, y, value.toDouble());
        if (changed) {
            p.position.setY(y);
            emitValueChanged(propertyId);
        }
        return changed;
    }
    case RadiusProperty: {
        double radius = value.toDouble();
        // Radii within one percent of the minimum snap to it: with a minimum of 100, 100.6 becomes
        // 100, while 102 stays. A minimum of 0 makes the range empty, so nothing snaps.
        if (radius > 0.99 * m_minimumRadius && radius < 1.01 * m_minimumRadius)
            radius = m_minimumRadius;
        if (radius == p.radius) {
            // Entering 100.6 when the radius is already 100 changes nothing, yet the signal is
            // still sent, so a view showing the entered number can read back the stored one.
            emitValueChanged(RadiusProperty);
            return false;
        }
        p.radius = radius;
        emitValueChanged(RadiusProperty);
        return true;
    }
    case GroupFixturesProperty: {
        bool const group = value.toBool();
        if (group == p.createGroup)
            return false;
        p.createGroup = group;
        emitValueChanged(propertyId);
        return true;
    }
    case ValidProperty: {
        bool const valid = value.toBool();
        if (valid == p.valid)
            return false;
        p.valid = valid;
        emitValueChanged(propertyId);
        return true;
    }
    case PendingFixturesProperty: {
        qint32 const pending = value.toInt();
        if (pending == p.pendingFixtures)
            return false;
        p.pendingFixtures = pending;
        emitValueChanged(propertyId);
        testValid();
        return true;
    }
    default:
        return false;
    }
}

// Lengths move by steps times the pixel pitch and angles by the steps themselves: at a pitch of
// 0.5, 4 steps add 2 to a spacing but 4 to a rotation.
bool HalcyteArrayToolPropertyModel::offsetValue(int propertyId, QVariant const& stepsValue)
{
    double const steps = stepsValue.toDouble();
    FixtureArrayProperties& p = m_properties;
    switch (propertyId) {
    case HorizontalSpacingProperty:
    case VerticalSpacingProperty: {
        double& field = propertyId == HorizontalSpacingProperty ? p.horizontalSpacing : p.verticalSpacing;
        double const limit =
            propertyId == HorizontalSpacingProperty ? m_templateSize.width() : m_templateSize.height();
        // With a template 10 wide and a pitch of 0.5, a spacing of -9.5 accepts one step down to
        // -10 and refuses the next. The negated comparison below refuses NaN too. An unset spacing
        // is infinite and stays so, since storeDouble finds it equal.
        double const spacing = steps * m_pixelPitch + field;
        // Fixtures may overlap by at most one whole fixture.
        if (!(spacing >= -limit))
            return false;
        return storeDouble(propertyId, field, spacing);
    }
    case FixtureRotationProperty:
    case GridRotationProperty: {
        double& field = propertyId == FixtureRotationProperty ? p.fixtureRotation : p.arrayRotation;
        // Whole steps wrap between -179 and 180: 180 plus 1 gives 181 and becomes -179, and -179
        // minus 1 gives -180 and becomes 180.
        double angle = field + steps;
        if (steps > 0 && angle > 180)
            angle -= 360;
        else if (steps < 0 && angle < -179)
            angle += 360;
        field = angle;
        emitValueChanged(propertyId);
        return true;
    }
    case CentreXProperty:
    case CentreYProperty:
    case PositionXProperty:
    case PositionYProperty:
        if (steps == 0)
            return false;
        return setValue(propertyId, steps * m_pixelPitch + value(propertyId).toDouble());
    case RadiusProperty: {
        double const radius = steps * m_pixelPitch + p.radius;
        if (radius > 1.01 * m_minimumRadius || radius < 0.99 * m_minimumRadius)
            p.radius = radius;
        emitValueChanged(RadiusProperty);
        return true;
    }
    default:
        return false;
    }
}

// Only the two rotations depend on the panel rotation mode. Modes other than 0 and 1, including
// the initial 2, fall through to the flags that the other properties have.
AbstractPropertyModel::Flags HalcyteArrayToolPropertyModel::flags(int propertyId) const
{
    if (propertyId == FixtureRotationProperty || propertyId == GridRotationProperty) {
        if (m_panelRotationMode == 0)
            return Flags(0x1);
        if (m_panelRotationMode == 1)
            return Flags(0x1003);
    }
    return Flags(0x3);
}

// The low byte picks the kind, and the bits above it count only for kind 5: 0x0305 gives the
// action of topology 3, while 0x0302 is simply the grid action.
QAction* HalcyteArrayToolPropertyModel::action(int id) const
{
    switch (id & 0xFF) {
    case 0:
        return m_commit;
    case 1:
        return m_discard;
    case 2:
        return m_grid;
    case 3:
        return m_circle;
    case 4:
        return m_radial;
    case 5:
        return getTopologyAction(static_cast<ArrayTopology>(id >> 8));
    default:
        return nullptr;
    }
}

QAction* HalcyteArrayToolPropertyModel::getTopologyAction(ArrayTopology topology) const
{
    auto const found = m_topologyActions.find(topology);
    return found == m_topologyActions.end() ? nullptr : found->second;
}

// The mode is stored before the flag signals go out, because flags() reads the stored mode when a
// listener asks again.
void HalcyteArrayToolPropertyModel::setPlatformDefinition(PlatformDefinition const& definition)
{
    auto const mode = static_cast<unsigned int>(definition.getPanelRotationMode());
    if (mode == m_panelRotationMode)
        return;
    m_panelRotationMode = mode;
    emitFlagsChanged(FixtureRotationProperty);
    emitFlagsChanged(GridRotationProperty);
}

// Gives the radius at which n fixtures stand edge to edge as the sides of a regular polygon: half
// the width over tan(pi / n) reaches a side, and half the height goes on to the fixture's centre.
// Four fixtures of 10 by 2 give (10 / 1 + 2) / 2 = 6. Below three there is no polygon, and the
// early return also keeps a count of 0 out of the division. It must run after a change of the
// first count or the template size.
void HalcyteArrayToolPropertyModel::recomputeMinimumRadius()
{
    unsigned int const n = m_properties.firstCount;
    if (n < 3) {
        m_minimumRadius = 0;
        return;
    }
    float const tangent = std::tan(3.1415927f / float(n));
    m_minimumRadius = (m_templateSize.width() / double(tangent) + m_templateSize.height()) / 2;
}

void HalcyteArrayToolPropertyModel::setFixtureTemplateKey(FixTemplateKey const& key)
{
    if (key == m_templateKey)
        return;
    m_templateKey = key;
    // Size and origin stay zero when the key is invalid, no rectangle source is installed or the
    // template is not found, so a former template's geometry does not linger.
    QSizeF size(0, 0);
    QPointF origin(0, 0);
    TemplateRectSource const* const rects = TemplateRectSource::installed();
    if (arrayToolKeyValid(key) && rects) {
        if (FixtureTemplate const* const fixtureTemplate = HalcyteOperations::getFixtureTemplate(key)) {
            QRectF const rect = rects->fixtureTemplateRect(*fixtureTemplate, false);
            size = rect.size();
            origin = rect.topLeft();
        }
    }
    m_templateSize = size;
    recomputeMinimumRadius();
    emitValueChanged(FixtureTemplateKeyProperty);
    if (!(origin == m_templateOrigin)) {
        m_templateOrigin = origin;
        emitValueChanged(TemplateOriginProperty);
    }
}

void HalcyteArrayToolPropertyModel::setArrayType(ArrayType type)
{
    if (type == m_arrayType)
        return;
    m_arrayType = type;
    // testValid() needs the new type, and emitAll() then reports the validity it found; the
    // reverse order would first send the old type's result.
    testValid();
    emitAll();
}

void HalcyteArrayToolPropertyModel::testValid()
{
    bool valid = true;
    FixtureArrayProperties const& p = m_properties;
    if (m_arrayType == 0 || m_arrayType == 1 || m_arrayType == 2) {
        // A circle uses the first count alone; grids and radials use the product. With counts 12
        // and 5 a circle asks for 12 and a radial for 60, and -4 pending fixtures make that 56.
        // Both factors are widened before the multiplication because 70000 times 70000 does not
        // fit in 32 bits.
        long long count = m_arrayType == 1 ? (long long)p.firstCount
                                           : (long long)p.firstCount * (long long)p.secondCount;
        count += p.pendingFixtures;
        if (count < 0)
            count = 0;
        valid = bool(HalcyteOperations::hasCapacityForFixtures((unsigned long)count, 0));
    }
    if (valid != p.valid)
        setValue(ValidProperty, valid);
}

void HalcyteArrayToolPropertyModel::refreshCanvasProperties(CanvasProperties const& canvas)
{
    QSize const size = canvas.capacity.size;
    // A pitch that is zero, negative, infinite or NaN is replaced by 1, so that steps in
    // offsetValue still move a length.
    double const pitch = canvas.pixelPitch > 0 && std::isfinite(canvas.pixelPitch) ? canvas.pixelPitch : 1.0;
    bool const sizeChanged = size != m_canvasSize;
    bool const pitchChanged = pitch != m_pixelPitch;
    if (!sizeChanged && !pitchChanged)
        return;
    m_canvasSize = size;
    m_pixelPitch = pitch;
    // Width in pixels times pitch: 1920 at 0.5 gives 960. All three fields are set before either
    // signal, so a listener does not see a new size with the old pitch.
    m_canvasWidth = size.width() * pitch;
    if (sizeChanged)
        emitValueChanged(CanvasSizeProperty);
    if (pitchChanged)
        emitValueChanged(PixelPitchProperty);
}

void HalcyteArrayToolPropertyModel::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& change)
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas(change.newObject);
    if (canvas)
        refreshCanvasProperties(*canvas);
}

// Sends no signals, so its callers follow it with emitAll(). The array type and the canvas values
// are kept; onProjectOpened() deals with those itself.
void HalcyteArrayToolPropertyModel::resetArray()
{
    FixtureArrayProperties& p = m_properties;
    p.firstCount = 1;
    p.secondCount = 1;
    p.horizontalSpacing = 0;
    p.verticalSpacing = 0;
    p.fixtureRotation = 0;
    p.arrayRotation = 0;
    p.toolValues[0] = 0;
    p.toolValues[1] = 0;
    p.position = QPointF();
    p.radius = 0;
    p.createGroup = false;
    p.valid = true;
    p.pendingFixtures = 0;
    m_templateKey = FixTemplateKey();
    m_templateOrigin = QPointF();
}

void HalcyteArrayToolPropertyModel::reset()
{
    resetArray();
    emitAll();
}

void HalcyteArrayToolPropertyModel::onProjectOpened()
{
    resetArray();
    emitAll();
    // With no type set, the next setArrayType() for a tool counts as a change even if the same
    // tool was used before, so the capacity check runs and the values are sent again.
    m_arrayType = -1;
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    if (canvas)
        refreshCanvasProperties(*canvas);
}

// The numbers are Property ids; canvas size and pitch are announced by refreshCanvasProperties()
// instead.
void HalcyteArrayToolPropertyModel::emitAll()
{
    for (int id : {2, 3, 4, 5, 6, 7, 10, 11, 12, 16, 17, 13, 18})
        emitValueChanged(id);
}
