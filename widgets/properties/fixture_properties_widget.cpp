/*
 * Fills the panel of the selected fixtures from the configuration's fixture model and sends the
 * user's edits back to it. Values come in through updatePropertyValue and permissions through
 * updatePropertyFlags; refreshView runs both over the properties they handle. Edits leave through
 * small slots that pass a property id to offsetProperty or setProperty, which drop the edit when
 * no model is bound. The constructor relies on its order: controls are created, ranges set, the
 * model bound, and the handlers connected after that.
 */
#include "fixture_properties_widget.h"

#include "object_panel_fields.h"
#include <widgets/position_units/position_spin_box.h>
#include <models/canvas/geometry/position_unit_mapper.h>
#include <widgets/position_units/rotation_spin_box.h>
#include <widgets/style/halcyte_style.h>

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <models/project/fixture_property_model.h>

#include <halcyte_objects/canvas/group.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/display/elided_label.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QLabel>
#include <QSignalBlocker>
#include <QSize>
#include <QToolButton>

#include <initializer_list>

namespace {

// Plain int copies of the model's ids: properties arrive as int, and the case labels below need
// constant expressions. Ids used in the same switch must differ, or it will not compile.
constexpr int fixtureManufacturerProperty = FixturePropertyModel::ManufacturerProperty;
constexpr int fixtureTypeProperty = FixturePropertyModel::TypeNameProperty;
constexpr int fixtureResolutionProperty = FixturePropertyModel::ResolutionProperty;
constexpr int fixtureMaxFrameRateProperty = FixturePropertyModel::MaxFrameRateProperty;
constexpr int fixtureGroupProperty = FixturePropertyModel::GroupProperty;
constexpr int fixtureXProperty = FixturePropertyModel::XProperty;
constexpr int fixtureYProperty = FixturePropertyModel::YProperty;
constexpr int fixtureRotationProperty = FixturePropertyModel::RotationProperty;
constexpr int fixtureLockedProperty = FixturePropertyModel::LockedProperty;
// The rotation's flag: the fixtures turn only in right angles.
constexpr unsigned int fixtureAxisAlignedFlag = FixturePropertyModel::axisAlignedRotationFlag;
// Group ids of the group property: none, and fixtures in different groups.
constexpr unsigned int fixtureNoGroup = 0xFFFFFFFF;
constexpr unsigned int fixtureMixedGroups = 0xFFFFFFFE;
// Millimetres either way from the canvas origin.
constexpr double fixturePositionLimit = 1000000.0;

QString fixturePanelText(char const* text)
{
    return QCoreApplication::translate("FixturePropertiesWidget", text);
}


} // namespace

FixturePropertiesWidget::FixturePropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                                 QWidget* parent)
    : PropertiesWidgetContainer(parent)
{
    setupUiPayload<Ui::FixturePropertiesWidget>(*this);
    setCloseable(false);

    positionLabel->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    // The list type is spelled out because the displays are of different classes, QLabel and
    // ElidedLabel, and a bare brace list could not deduce a common one.
    for (QWidget* display : std::initializer_list<QWidget*>{manufacturerDisplay, typeDisplay, resolutionDisplay,
                                                            maxFrameRateDisplay, groupDisplay})
        display->setProperty(HalcyteStyle::LabelStyleProperty, 2);
    lockButton->setIcon(ObjectPanelFields::lockIcon());
    // Cutting in the middle keeps both ends of a long name, so groups that differ just in a
    // trailing number can still be told apart.
    groupDisplay->setElideMode(Qt::ElideMiddle);

    // A spin box clamps what it is given to the range in force, so the range must stand before the
    // model is bound. With QDoubleSpinBox's default of 0 to 99.99, a fixture at -250 would show as
    // 0.
    xPositionEdit->setRange(-fixturePositionLimit, fixturePositionLimit);
    yPositionEdit->setRange(-fixturePositionLimit, fixturePositionLimit);
    xPositionEdit->setUnitMapper(PositionUnitMapper::horizontalInstance());
    yPositionEdit->setUnitMapper(PositionUnitMapper::verticalInstance());

    reorientButton->setAutoRaise(true);
    reorientButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    changeTypeButton->setAutoRaise(true);

    // Binding fills the controls before any handler is connected, so the
    // first fill sends nothing back.
    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::Fixture) : nullptr);
    AbstractPropertyModel* const model = propertyModel();
    // The actions are fetched here once, by number: 1 for the reorient button, 0 for the change
    // button. refreshView does not fetch them again.
    reorientButton->setDefaultAction(model ? model->action(1) : nullptr);
    changeTypeButton->setDefaultAction(model ? model->action(0) : nullptr);

    // Each number field has two ways out. A step count of 3 reaches the model as offsetValue(id,
    // 3), while a changed value of 250 goes out as setValue(id, 250.0).
    connect(xPositionEdit, &PositionSpinBox::valueStepped, this, &FixturePropertiesWidget::offsetXPosition);
    connect(xPositionEdit, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &FixturePropertiesWidget::setXPosition);
    connect(yPositionEdit, &PositionSpinBox::valueStepped, this, &FixturePropertiesWidget::offsetYPosition);
    connect(yPositionEdit, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &FixturePropertiesWidget::setYPosition);
    connect(rotationEdit, &RotationSpinBox::valueStepped, this, &FixturePropertiesWidget::offsetRotation);
    connect(rotationEdit, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &FixturePropertiesWidget::setRotation);
    connect(lockButton, &QToolButton::toggled, this, &FixturePropertiesWidget::setLocked);

    // Each call places its second widget right after its first, so the calls must follow the chain
    // from start to end.
    setTabOrder(changeTypeButton, lockButton);
    setTabOrder(lockButton, xPositionEdit);
    setTabOrder(xPositionEdit, yPositionEdit);
    setTabOrder(yPositionEdit, rotationEdit);
    setTabOrder(rotationEdit, reorientButton);
}

FixturePropertiesWidget::~FixturePropertiesWidget()
{
    // Destroying the form moves the focus, and a field losing it reports a
    // finished edit; by then this panel is no longer one.
    xPositionEdit->disconnect(this);
    yPositionEdit->disconnect(this);
    rotationEdit->disconnect(this);
    lockButton->disconnect(this);
}

// Leaves the field alone: the new number appears when the model's value comes back through
// updatePropertyValue.
void FixturePropertiesWidget::offsetProperty(int property, int steps)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->offsetValue(property, QVariant(steps));
}

// Hides QObject::setProperty inside this class, so setting a Qt dynamic property on the panel
// itself needs the qualified name. The labels in the constructor are other objects and still use
// Qt's.
void FixturePropertiesWidget::setProperty(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

void FixturePropertiesWidget::offsetXPosition(int steps)
{
    offsetProperty(fixtureXProperty, steps);
}

void FixturePropertiesWidget::setXPosition(double x)
{
    setProperty(fixtureXProperty, QVariant(x));
}

void FixturePropertiesWidget::offsetYPosition(int steps)
{
    offsetProperty(fixtureYProperty, steps);
}

void FixturePropertiesWidget::setYPosition(double y)
{
    setProperty(fixtureYProperty, QVariant(y));
}

void FixturePropertiesWidget::offsetRotation(int steps)
{
    offsetProperty(fixtureRotationProperty, steps);
}

void FixturePropertiesWidget::setRotation(double degrees)
{
    setProperty(fixtureRotationProperty, QVariant(degrees));
}

void FixturePropertiesWidget::setLocked(bool locked)
{
    setProperty(fixtureLockedProperty, QVariant(locked));
}

void FixturePropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    switch (property) {
    case fixtureManufacturerProperty:
        manufacturerDisplay->setText(value.isValid() ? value.toString() : QStringLiteral("-"));
        break;
    case fixtureTypeProperty:
        typeDisplay->setText(value.isValid() ? value.toString() : QStringLiteral("-"));
        break;
    case fixtureResolutionProperty: {
        QSize const size = value.toSize();
        // An invalid value converts to a size of -1 by -1, and a zero side is no usable resolution
        // either, so both show a dash. A size of 128 by 64 shows as "128x64 pixels" in the
        // untranslated text.
        if (value.isValid() && size.width() > 0 && size.height() > 0)
            resolutionDisplay->setText(fixturePanelText("%1x%2 pixels").arg(size.width()).arg(size.height()));
        else
            resolutionDisplay->setText(QStringLiteral("-"));
        break;
    }
    case fixtureMaxFrameRateProperty:
        // Zero counts as unknown and shows a dash. Two decimals are kept whatever the rate: 60
        // gives "Up to 60.00Hz".
        if (value.isValid() && value.toDouble() != 0)
            maxFrameRateDisplay->setText(fixturePanelText("Up to %1Hz").arg(value.toDouble(), 0, 'f', 2));
        else
            maxFrameRateDisplay->setText(QStringLiteral("-"));
        break;
    case fixtureGroupProperty: {
        unsigned int const group = value.toUInt();
        // The two reserved ids are tested before the lookup, so groupName is not asked to name
        // them. Fixtures in different groups leave the field blank.
        if (group == fixtureNoGroup)
            groupDisplay->setText(fixturePanelText("Ungrouped"));
        else if (group == fixtureMixedGroups)
            groupDisplay->setText(QString());
        else
            groupDisplay->setText(Halcyte::groupName(group));
        break;
    }
    case fixtureXProperty:
        ObjectPanelFields::showNumber(xPositionEdit, value);
        break;
    case fixtureYProperty:
        ObjectPanelFields::showNumber(yPositionEdit, value);
        break;
    case fixtureRotationProperty:
        ObjectPanelFields::showNumber(rotationEdit, value);
        break;
    case fixtureLockedProperty:
        if (value.isValid()) {
            // setChecked emits toggled when the state changes, which would run setLocked and send
            // the model's own answer back as an edit. An invalid value does not get here and
            // leaves the button as it was.
            QSignalBlocker const blocker(lockButton);
            bool const locked = value.toBool();
            lockButton->setChecked(locked);
            lockButton->setText(locked ? fixturePanelText("Unlock to edit") : fixturePanelText("Lock to prevent edits"));
        }
        break;
    default:
        break;
    }
}

// Editable decides whether a field can be used, Visible whether a row is there at all. Positions
// follow the first, the frame rate row the second, and the rotation row both.
void FixturePropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    bool const enabled = flags.testFlag(AbstractPropertyModel::Editable);
    bool const visible = flags.testFlag(AbstractPropertyModel::Visible);
    switch (property) {
    case fixtureMaxFrameRateProperty:
        maxFrameRateLabel->setVisible(visible);
        maxFrameRateDisplay->setVisible(visible);
        break;
    case fixtureXProperty:
        xPositionEdit->setEnabled(enabled);
        break;
    case fixtureYProperty:
        yPositionEdit->setEnabled(enabled);
        break;
    case fixtureRotationProperty: {
        // The container also holds the hint text and the reorient button, so they disappear with
        // the field. The caption sits outside it in the grid and has to be hidden separately.
        rotationContainer->setVisible(visible);
        rotationLabel->setVisible(visible);
        rotationEdit->setEnabled(enabled);
        // A rotation rounded to a right angle here is shown, not sent.
        QSignalBlocker const blocker(rotationEdit);
        rotationEdit->setAxisAligned((unsigned(flags) & fixtureAxisAlignedFlag) != 0);
        break;
    }
    default:
        break;
    }
}

// With no model bound the controls keep what they last showed. A property newly handled by one of
// the update methods also needs an entry in the matching list here.
void FixturePropertiesWidget::refreshView()
{
    if (!propertyModel())
        return;
    int const values[] = {fixtureManufacturerProperty, fixtureTypeProperty, fixtureResolutionProperty,
                          fixtureMaxFrameRateProperty, fixtureXProperty,   fixtureYProperty,
                          fixtureRotationProperty,     fixtureLockedProperty, fixtureGroupProperty};
    // The model is asked again before each read: showing a value may run
    // code that drops it.
    for (int const property : values) {
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyValue(property, model ? model->value(property) : QVariant());
    }
    for (int const property : {fixtureXProperty, fixtureYProperty, fixtureRotationProperty,
                               fixtureMaxFrameRateProperty}) {
        // If the model goes away part-way, the remaining properties get an empty set of flags:
        // fields are disabled, and the rotation and frame rate rows are hidden.
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyFlags(property, model ? model->flags(property) : AbstractPropertyModel::Flags());
    }
}
