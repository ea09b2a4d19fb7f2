/*
 * Shows the selected groups' name, colour, offset, rotation, rotation centre and lock, and turns
 * edits into calls on the configuration's group model. Slots pass their property to sendSteps or
 * sendValue; setName talks to the model directly because it has to react to a refusal. Answers
 * return through updatePropertyValue and updatePropertyFlags, which refreshView also runs over a
 * fixed list of properties. m_lastName holds the text the name field last showed or sent and
 * decides whether a finished edit is a rename. m_colourPopover remembers the opened picker so that
 * it can follow colour changes.
 */
#include "group_properties_widget.h"

#include "object_panel_fields.h"
#include <widgets/controls/colour_picker_widget.h>
#include <widgets/position_units/position_spin_box.h>
#include <models/canvas/geometry/position_unit_mapper.h>
#include <widgets/position_units/rotation_spin_box.h>
#include <widgets/property_view/controlled_property_label.h>
#include <widgets/style/halcyte_style.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/colour/colour_button.h>
#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <QColor>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace {

// These numbers are passed to the model as they stand, so they must agree with the ids it uses.
// Changing one here alone would read and write a different property.
enum GroupPanelProperty {
    groupNameProperty = 0,
    groupColourProperty = 1,
    groupOffsetXProperty = 2,
    groupOffsetYProperty = 3,
    groupRotationProperty = 4,
    groupAnchorXProperty = 5,
    groupAnchorYProperty = 6,
    // This one is sent by the snap buttons and not read back: the resulting centre is shown
    // through the two anchor coordinates.
    groupAnchorPointProperty = 7,
    groupLockedProperty = 8,
};

// The name's flag: the value is the default name of an unnamed group.
constexpr unsigned int groupDefaultNameFlag = 0x100;
// The rotation takes right angles only.
constexpr unsigned int groupRightAnglesFlag = 0x1000;
// A live control drives the property; live control is running.
constexpr unsigned int groupDrivenFlag = 0x2000;
constexpr unsigned int groupLiveFlag = 0x4000;

constexpr double groupPositionLimit = 1000000.0;

} // namespace

GroupPropertiesWidget::GroupPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                             QWidget* parent)
    : PropertiesWidgetContainer(parent)
{
    setupUiPayload<Ui::GroupPropertiesWidget>(*this);
    setCloseable(false);
    positionLabel->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    anchorLabel->setProperty(HalcyteStyle::LabelStyleProperty, 1);

    // The range must be set before the model is bound, since a spin box clamps each value it is
    // given to the range in force at that moment.
    for (PositionSpinBox* field : {offsetXEdit, offsetYEdit, anchorXEdit, anchorYEdit})
        field->setRange(-groupPositionLimit, groupPositionLimit);
    offsetXEdit->setUnitMapper(PositionUnitMapper::horizontalInstance());
    anchorXEdit->setUnitMapper(PositionUnitMapper::horizontalInstance());
    offsetYEdit->setUnitMapper(PositionUnitMapper::verticalInstance());
    anchorYEdit->setUnitMapper(PositionUnitMapper::verticalInstance());

    lockButton->setIcon(ObjectPanelFields::lockIcon());

    // Each snap button, with the edges of the point it puts the centre on.
    std::pair<QToolButton*, unsigned int> const snaps[] = {
        {snapTopLeftButton, 3},    {snapTopButton, 1},    {snapTopRightButton, 9},
        {snapLeftButton, 2},       {snapCenterButton, 0}, {snapRightButton, 8},
        {snapBottomLeftButton, 6}, {snapBottomButton, 4}, {snapBottomRightButton, 12},
    };
    // The edges are bits: 1 top, 2 left, 4 bottom, 8 right. Top left is 1 + 2 = 3, bottom right 4
    // + 8 = 12, and the centre has none. Pictures are numbered by position in the table, from 1 at
    // the top left through 5 for the centre to 9 at the bottom right, so reordering the entries
    // would swap the icons.
    int picture = 1;
    for (auto const& snap : snaps) {
        snap.first->setIconSize(QSize(32, 32));
        snap.first->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/origin_%1_32x32.png").arg(picture++)}));
        snap.first->setAutoRaise(true);
    }

    // Binding comes before the connections, so that values filled in by it cannot run the edit
    // handlers and go back to the model.
    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::Group) : nullptr);

    connect(nameEdit, &QLineEdit::editingFinished, this, &GroupPropertiesWidget::setName);
    connect(colourButton, &ColourButton::clicked, this, &GroupPropertiesWidget::showColourPicker);
    connect(offsetXEdit, &PositionSpinBox::valueStepped, this, &GroupPropertiesWidget::offsetOffsetX);
    connect(offsetXEdit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &GroupPropertiesWidget::setOffsetX);
    connect(offsetYEdit, &PositionSpinBox::valueStepped, this, &GroupPropertiesWidget::offsetOffsetY);
    connect(offsetYEdit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &GroupPropertiesWidget::setOffsetY);
    connect(rotationEdit, &RotationSpinBox::valueStepped, this, &GroupPropertiesWidget::offsetRotation);
    connect(rotationEdit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &GroupPropertiesWidget::setRotation);
    connect(anchorXEdit, &PositionSpinBox::valueStepped, this, &GroupPropertiesWidget::offsetAnchorX);
    connect(anchorXEdit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &GroupPropertiesWidget::setAnchorX);
    connect(anchorYEdit, &PositionSpinBox::valueStepped, this, &GroupPropertiesWidget::offsetAnchorY);
    connect(anchorYEdit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &GroupPropertiesWidget::setAnchorY);
    for (auto const& snap : snaps) {
        // The lambda needs its own copy: the table is local to the constructor and is gone by the
        // time a button is clicked.
        unsigned int const edges = snap.second;
        connect(snap.first, &QToolButton::clicked, this,
                [this, edges] { setAnchorPoint(Gorvik::Edges(static_cast<int>(edges))); });
    }
    connect(lockButton, &QToolButton::toggled, this, &GroupPropertiesWidget::setLocked);

    // The captions of the rotation-centre section line up with those above.
    for (QGridLayout* grid : {rotationCenterContainerLayout, gridLayout}) {
        // The panel has not been shown yet, so its cells may have no geometry. update marks the
        // grid as out of date and activate lays it out at once, which the width measurement below
        // depends on.
        grid->update();
        grid->activate();
    }
    // Both caption columns get the wider of the two widths: with 60 and 84 pixels, each becomes at
    // least 84. It is measured once, here.
    int const captions = std::max(rotationCenterContainerLayout->cellRect(1, 0).width(), gridLayout->cellRect(0, 0).width());
    rotationCenterContainerLayout->setColumnMinimumWidth(0, captions);
    gridLayout->setColumnMinimumWidth(0, captions);

    // Each call puts its second widget directly after its first, so the chain has to be built from
    // the front.
    setTabOrder(nameEdit, colourButton);
    setTabOrder(colourButton, lockButton);
    setTabOrder(lockButton, offsetXEdit);
    setTabOrder(offsetXEdit, offsetYEdit);
    setTabOrder(offsetYEdit, rotationEdit);
    setTabOrder(rotationEdit, anchorXEdit);
    setTabOrder(anchorXEdit, anchorYEdit);
}

// The snap buttons are not in the list: they report clicks, which a moving focus does not cause.
GroupPropertiesWidget::~GroupPropertiesWidget()
{
    // Destroying the form moves the focus, and a field losing it reports a
    // finished edit; by then this panel is no longer one.
    for (QObject* control : std::initializer_list<QObject*>{nameEdit, colourButton, offsetXEdit, offsetYEdit,
                                                           rotationEdit, anchorXEdit, anchorYEdit, lockButton})
        control->disconnect(this);
}

void GroupPropertiesWidget::showColourPicker()
{
    // The picker is shared and outlives panels: its callback must not reach
    // a deleted one.
    QPointer<GroupPropertiesWidget> const self(this);
    // The returned handle is kept so that updatePropertyValue can pass a changed colour on to the
    // picker while it is open.
    m_colourPopover = ColourPickerWidget::show(
        colourButton, Qt::BottomEdge,
        [self](ColourData const& colour) {
            if (self)
                self->setGroupColour(colour);
        },
        {}, {});
}

void GroupPropertiesWidget::sendSteps(int property, int steps)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->offsetValue(property, QVariant(steps));
}

// The model's answer is dropped here. A caller that must undo a refused edit has to check the
// result itself, as setName does.
void GroupPropertiesWidget::sendValue(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

void GroupPropertiesWidget::setName()
{
    // The field reports a finished edit on Return and whenever it loses the
    // focus; only a text other than the one shown renames.
    QString const text = nameEdit->text();
    // For a group with a default name both sides are empty, so passing through the untouched field
    // does not turn the default into a real name.
    if (text == m_lastName)
        return;
    // Stored before the model is called, so that a second report of the same edit, such as Return
    // followed by a loss of focus, stops at the comparison above.
    m_lastName = text;
    // setValue may run code that unbinds the model, so this pointer is not used after the call;
    // the refusal path fetches it again. Showing the old name there also resets m_lastName, so
    // typing the refused name again makes a new attempt.
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    // A refused name shows what the groups are called again.
    if (!model->setValue(groupNameProperty, QVariant(text)))
        if (AbstractPropertyModel* const still = propertyModel())
            updatePropertyValue(groupNameProperty, still->value(groupNameProperty));
}

void GroupPropertiesWidget::setGroupColour(ColourData colour)
{
    sendValue(groupColourProperty, QVariant(colour.toQColor()));
}

void GroupPropertiesWidget::offsetOffsetX(int steps)
{
    sendSteps(groupOffsetXProperty, steps);
}

void GroupPropertiesWidget::setOffsetX(double x)
{
    sendValue(groupOffsetXProperty, QVariant(x));
}

void GroupPropertiesWidget::offsetOffsetY(int steps)
{
    sendSteps(groupOffsetYProperty, steps);
}

void GroupPropertiesWidget::setOffsetY(double y)
{
    sendValue(groupOffsetYProperty, QVariant(y));
}

void GroupPropertiesWidget::offsetRotation(int steps)
{
    sendSteps(groupRotationProperty, steps);
}

void GroupPropertiesWidget::setRotation(double degrees)
{
    sendValue(groupRotationProperty, QVariant(degrees));
}

void GroupPropertiesWidget::offsetAnchorX(int steps)
{
    sendSteps(groupAnchorXProperty, steps);
}

void GroupPropertiesWidget::setAnchorX(double x)
{
    sendValue(groupAnchorXProperty, QVariant(x));
}

void GroupPropertiesWidget::offsetAnchorY(int steps)
{
    sendSteps(groupAnchorYProperty, steps);
}

void GroupPropertiesWidget::setAnchorY(double y)
{
    sendValue(groupAnchorYProperty, QVariant(y));
}

// Sends the chosen point as edge bits, for example 9 for the top right, and works out no
// coordinates. The anchor fields change when the model reports the new centre.
void GroupPropertiesWidget::setAnchorPoint(Gorvik::Edges edges)
{
    sendValue(groupAnchorPointProperty, QVariant(static_cast<unsigned int>(edges)));
}

void GroupPropertiesWidget::setLocked(bool locked)
{
    sendValue(groupLockedProperty, QVariant(locked));
}

void GroupPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    switch (property) {
    case groupNameProperty: {
        QSignalBlocker const blocker(nameEdit);
        AbstractPropertyModel* const model = propertyModel();
        // The value alone does not tell a default name from one the user typed, so the model's
        // flags are asked too. A default name appears as placeholder text in an empty field, ready
        // to be typed over, while a real name becomes the field's text.
        if (model && (unsigned(model->flags(groupNameProperty)) & groupDefaultNameFlag)) {
            m_lastName.clear();
            nameEdit->setText(QString());
            nameEdit->setPlaceholderText(value.toString());
        } else {
            // m_lastName has to change together with the field's text. If it kept an older name,
            // merely leaving the field would count as a rename.
            m_lastName = value.toString();
            nameEdit->setText(m_lastName);
            nameEdit->setPlaceholderText(QString());
        }
        break;
    }
    case groupColourProperty: {
        // Groups of different colours show no swatch.
        std::optional<ColourData> shown;
        // The optional stays empty for an invalid value or one that is no colour, and the button
        // is then given no colour.
        if (value.isValid() && value.canConvert<QColor>())
            shown = ColourData::fromQColor(value.value<QColor>());
        colourButton->setColour(shown);
        // An open picker follows the model, for instance after an undo. It keeps its colour when
        // the groups have no common one, as there is nothing to show in its place.
        if (shown && m_colourPopover.isVisible())
            if (auto* const picker = qobject_cast<ColourPickerWidget*>(m_colourPopover.get()))
                picker->setColour(*shown);
        break;
    }
    case groupOffsetXProperty:
        ObjectPanelFields::showNumber(offsetXEdit, value);
        break;
    case groupOffsetYProperty:
        ObjectPanelFields::showNumber(offsetYEdit, value);
        break;
    case groupAnchorXProperty:
        ObjectPanelFields::showNumber(anchorXEdit, value);
        break;
    case groupAnchorYProperty:
        ObjectPanelFields::showNumber(anchorYEdit, value);
        break;
    case groupRotationProperty: {
        // Setting the value emits valueChanged, which would send the shown rotation back to the
        // model through setRotation.
        QSignalBlocker const blocker(rotationEdit);
        if (value.isValid()) {
            rotationEdit->setValue(value.toDouble());
            rotationEdit->setEditMode(RotationSpinBox::SingleValue);
        } else {
            // Groups with different rotations have no single number to show, so the field just
            // changes its mode and is given no new value.
            rotationEdit->setEditMode(RotationSpinBox::MixedValues);
        }
        break;
    }
    case groupLockedProperty: {
        // Without a valid value the button keeps its state and text.
        if (!value.isValid())
            break;
        QSignalBlocker const blocker(lockButton);
        bool const locked = value.toBool();
        lockButton->setChecked(locked);
        lockButton->setText(locked ? tr("Unlock to edit") : tr("Lock to prevent edits"));
        break;
    }
    default:
        break;
    }
}

void GroupPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    unsigned int const bits = unsigned(flags);
    bool const enabled = flags.testFlag(AbstractPropertyModel::Editable);
    bool const driven = bits & groupDrivenFlag;
    bool const live = bits & groupLiveFlag;
    switch (property) {
    case groupOffsetXProperty:
        offsetXLabel->setControlled(driven, live);
        offsetXEdit->setEnabled(enabled);
        break;
    case groupOffsetYProperty:
        offsetYLabel->setControlled(driven, live);
        offsetYEdit->setEnabled(enabled);
        break;
    case groupRotationProperty: {
        // A platform without panel rotation has no rotation centre either.
        bool const visible = flags.testFlag(AbstractPropertyModel::Visible);
        rotationContainer->setVisible(visible);
        rotationCenterContainer->setVisible(visible);
        rotationLabel->setVisible(visible);
        rotationLabel->setControlled(driven, live);
        rotationEdit->setEnabled(enabled);
        // Switching to right angles may change the number in the field; blocked, that change is
        // shown and not sent as an edit.
        QSignalBlocker const blocker(rotationEdit);
        rotationEdit->setAxisAligned(bits & groupRightAnglesFlag);
        break;
    }
    case groupAnchorXProperty:
        // The X coordinate's flags speak for the whole rotation centre: both fields and the snap
        // buttons are switched together. Flags reported for Y are ignored, which is why
        // refreshView asks for X alone.
        anchorXEdit->setEnabled(enabled);
        anchorYEdit->setEnabled(enabled);
        anchorSnapContainer->setEnabled(enabled);
        break;
    default:
        break;
    }
}

// Without a model the controls stay as they are. Values are shown first and flags afterwards, so
// the right-angle restriction is applied to the rotation just read.
void GroupPropertiesWidget::refreshView()
{
    if (!propertyModel())
        return;
    int const values[] = {groupNameProperty,     groupColourProperty,  groupOffsetXProperty,
                          groupOffsetYProperty,  groupRotationProperty, groupAnchorXProperty,
                          groupAnchorYProperty,  groupLockedProperty};
    // The model is asked again before each read: showing a value may run
    // code that drops it.
    for (int const property : values) {
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyValue(property, model ? model->value(property) : QVariant());
    }
    // The rotation centre's flags too: a panel made for a locked selection
    // must not offer its fields until the model next reports them.
    for (int const property : {groupOffsetXProperty, groupOffsetYProperty, groupRotationProperty, groupAnchorXProperty}) {
        AbstractPropertyModel* const model = propertyModel();
        // Should the model go away during the loop, empty flags disable the remaining fields and
        // hide the rotation rows, so nothing is offered that could not be sent.
        updatePropertyFlags(property, model ? model->flags(property) : AbstractPropertyModel::Flags());
    }
}
