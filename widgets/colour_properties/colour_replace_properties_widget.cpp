/*
 * Runs the colour replacement panel: tolerances, softness and strength, the two colours, the
 * switches and the method. The constructor builds the form, sets up the fields, binds the model
 * and only then connects the signals. Edits pass through small handlers to sendValue, which writes
 * them to the model; updatePropertyValue brings model values back with signals blocked on the
 * fields, boxes and method list, so that showing a value is not taken for an edit. The colour
 * buttons open a popover picker, which the panel remembers in order to keep it in step with the
 * model.
 */
#include "colour_replace_properties_widget.h"

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <widgets/controls/colour_picker_widget.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/input/drag_val_widget.h>

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>

#include <iterator>
#include <utility>

namespace ColourReplacePanelIds {

// The property ids must stay consecutive and in this order. updatePropertyValue turns an id into
// an array index by subtracting the first of its group, and refreshView counts from
// colourTolerance to method.
constexpr int colourTolerance = 4;
constexpr int brightnessTolerance = 5;
constexpr int softness = 6;
constexpr int strength = 7;
constexpr int sourceColour = 8;
constexpr int targetColour = 9;
constexpr int changeHue = 10;
constexpr int changeSaturation = 11;
constexpr int changeBrightness = 12;
constexpr int viewMatte = 13;
constexpr int method = 14;
// Action ids are numbered apart from the property ids above: the constructor also asks the model
// for actions 2 to 5.
constexpr int resetAction = 1;

QString panelText(char const* text)
{
    return QCoreApplication::translate("ColourReplacePropertiesWidget", text);
}

void setUpPercentField(DragValWidget* field, int minimum)
{
    field->setDecimals(1);
    // The model counts in tenths of a percent, so 1000 reads as 100.0% and a minimum of 60 as
    // 6.0%.
    field->setRange(Range<int>(minimum, 1000), Range<double>(minimum / 10.0, 100.0));
    field->setSuffix(QStringLiteral("%"));
    // One edit per typed value, not one per keystroke.
    field->setFlag(DragValWidget::CommitWhileTyping, false);
}

} // namespace ColourReplacePanelIds

ColourReplacePropertiesWidget::ColourReplacePropertiesWidget(
    std::shared_ptr<PlatformConfiguration> const& configuration, QWidget* parent)
    : StackingPropertiesWidgetContainer(parent)
    , m_engine(configuration ? &configuration->engine() : nullptr)
{
    using namespace ColourReplacePanelIds;
    setupUiPayload<Ui::ColourReplacePropertiesWidget>(*this);

    setUpPercentField(colourToleranceEdit, 100);
    setUpPercentField(brightnessToleranceEdit, 100);
    setUpPercentField(softnessEdit, 60);
    setUpPercentField(strengthEdit, 0);
    // The number stored with an entry is what goes to the model, not its place in the list, so
    // entries can be moved without changing what a saved value means.
    methodEdit->addItem(panelText("Set To Colour"), 0);
    methodEdit->addItem(panelText("Transform To Colour"), 1);

    // Bound after the ranges and method entries exist, because incoming values need both, and
    // before the connections below, so that the first values cannot return as edits.
    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::ColourReplace) : nullptr);
    AbstractPropertyModel* const model = propertyModel();
    if (model) {
        if (QAction* const reset = model->action(resetAction))
            addAction(reset);
    }
    // Pairs a button with the id of its model action. A button whose action is absent gets no
    // default action, and nothing else in this constructor connects it.
    std::pair<QToolButton*, int> const buttons[] = {{pickSourceFromVideoButton, 2},
                                                    {pickTargetFromVideoButton, 3},
                                                    {sourceToTargetButton, 4},
                                                    {targetToSourceButton, 5}};
    for (auto const& [button, actionId] : buttons) {
        button->setAutoRaise(true);
        // The eyedroppers exist only once the application has made them.
        if (QAction* const action = model ? model->action(actionId) : nullptr)
            button->setDefaultAction(action);
    }

    connect(sourceColourButton, &ColourButton::clicked, this, [this] { showPicker(true); });
    connect(targetColourButton, &ColourButton::clicked, this, [this] { showPicker(false); });
    connect(colourToleranceEdit, &DragValWidget::valueChanged, this,
            &ColourReplacePropertiesWidget::colourToleranceChanged);
    connect(brightnessToleranceEdit, &DragValWidget::valueChanged, this,
            &ColourReplacePropertiesWidget::brightnessToleranceChanged);
    connect(softnessEdit, &DragValWidget::valueChanged, this, &ColourReplacePropertiesWidget::softnessChanged);
    connect(strengthEdit, &DragValWidget::valueChanged, this, &ColourReplacePropertiesWidget::strengthChanged);
    connect(hueEnableEdit, &QCheckBox::stateChanged, this, &ColourReplacePropertiesWidget::hueEnabledChanged);
    connect(saturationEnableEdit, &QCheckBox::stateChanged, this,
            &ColourReplacePropertiesWidget::saturationEnabledChanged);
    connect(brightnessEnableEdit, &QCheckBox::stateChanged, this,
            &ColourReplacePropertiesWidget::brightnessEnabledChanged);
    connect(viewMatteEdit, &QCheckBox::stateChanged, this, &ColourReplacePropertiesWidget::viewMatteChanged);
    // activated is raised by a user's choice only, not by setCurrentIndex, so a method shown from
    // the model does not come through here.
    connect(methodEdit, qOverload<int>(&QComboBox::activated), this, &ColourReplacePropertiesWidget::methodChanged);

    // View Matte is listed twice: the second pair moves it behind strength.
    QWidget* const chain[] = {sourceColourButton,      pickSourceFromVideoButton, sourceToTargetButton,
                              targetColourButton,      pickTargetFromVideoButton, targetToSourceButton,
                              colourToleranceEdit,     brightnessToleranceEdit,   softnessEdit,
                              viewMatteEdit,           hueEnableEdit,             saturationEnableEdit,
                              brightnessEnableEdit,    strengthEdit,              viewMatteEdit};
    // Links neighbours pair by pair: the 15 entries make 14 calls. The order of the calls matters,
    // as a later one can move a widget that an earlier one has placed.
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

ColourReplacePropertiesWidget::~ColourReplacePropertiesWidget() = default;

// With no model bound, the edit is dropped without a word to the caller.
void ColourReplacePropertiesWidget::sendValue(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

// Opens the picker at the source or target button. The property id is worked out beforehand and
// captured by value, so a colour chosen later still goes to the side the picker was opened for.
void ColourReplacePropertiesWidget::showPicker(bool source)
{
    int const property = source ? ColourReplacePanelIds::sourceColour : ColourReplacePanelIds::targetColour;
    // The picker is shared and outlives panels: its callback must not reach
    // a deleted one.
    QPointer<ColourReplacePropertiesWidget> const self(this);
    PopoverPointer const shown = ColourPickerWidget::show(
        source ? sourceColourButton : targetColourButton, Qt::BottomEdge,
        [self, property](ColourData const& colour) {
            if (self)
                self->sendValue(property, QVariant(colour.toQColor()));
        },
        {}, {});
    (source ? m_sourcePopover : m_targetPopover) = shown;
}

void ColourReplacePropertiesWidget::viewMatteChanged(int state)
{
    sendValue(ColourReplacePanelIds::viewMatte, QVariant(state == Qt::Checked));
}

// Takes the same route as a colour from the picker. The button is not repainted here but in
// updatePropertyValue, once the new value comes back from the model.
void ColourReplacePropertiesWidget::setSourceColour(ColourData colour)
{
    sendValue(ColourReplacePanelIds::sourceColour, QVariant(colour.toQColor()));
}

void ColourReplacePropertiesWidget::setTargetColour(ColourData colour)
{
    sendValue(ColourReplacePanelIds::targetColour, QVariant(colour.toQColor()));
}

void ColourReplacePropertiesWidget::methodChanged(int index)
{
    // An index with no entry, such as -1, gives an invalid variant, and nothing is sent.
    QVariant const data = methodEdit->itemData(index, Qt::UserRole);
    if (data.isValid())
        sendValue(ColourReplacePanelIds::method, QVariant(data.toInt()));
}

void ColourReplacePropertiesWidget::hueEnabledChanged(int state)
{
    sendValue(ColourReplacePanelIds::changeHue, QVariant(state == Qt::Checked));
}

void ColourReplacePropertiesWidget::saturationEnabledChanged(int state)
{
    sendValue(ColourReplacePanelIds::changeSaturation, QVariant(state == Qt::Checked));
}

void ColourReplacePropertiesWidget::brightnessEnabledChanged(int state)
{
    sendValue(ColourReplacePanelIds::changeBrightness, QVariant(state == Qt::Checked));
}

void ColourReplacePropertiesWidget::colourToleranceChanged(int value)
{
    sendValue(ColourReplacePanelIds::colourTolerance, QVariant(value));
}

void ColourReplacePropertiesWidget::brightnessToleranceChanged(int value)
{
    sendValue(ColourReplacePanelIds::brightnessTolerance, QVariant(value));
}

void ColourReplacePropertiesWidget::softnessChanged(int value)
{
    sendValue(ColourReplacePanelIds::softness, QVariant(value));
}

void ColourReplacePropertiesWidget::strengthChanged(int value)
{
    sendValue(ColourReplacePanelIds::strength, QVariant(value));
}

void ColourReplacePropertiesWidget::hideEvent(QHideEvent*)
{
    // Whatever hides the panel ends a running eyedropper pick, whichever
    // side started it.
    if (m_engine && m_engine->processorUiCore && m_engine->processorUiCore->stateMachine)
        m_engine->processorUiCore->stateMachine->postEvent(new QEvent(ExitColourPickerEventType));
}

// Shows one model value, after the base class has had its turn. For fields, switches and the
// method an invalid value leaves the control as it is. The blockers last until the end of their
// case, so the new value raises no signal that a handler would send back.
void ColourReplacePropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace ColourReplacePanelIds;
    StackingPropertiesWidgetContainer::updatePropertyValue(property, value);
    switch (property) {
    case colourTolerance:
    case brightnessTolerance:
    case softness:
    case strength: {
        DragValWidget* const fields[] = {colourToleranceEdit, brightnessToleranceEdit, softnessEdit, strengthEdit};
        // The offset from the first id picks the field: softness is 6 - 4 = 2, the third entry.
        // The array must keep the order of the ids.
        DragValWidget* const field = fields[property - colourTolerance];
        if (!value.isValid())
            return;
        QSignalBlocker const blocker(field);
        field->setValue(value.toInt());
        return;
    }
    case changeHue:
    case changeSaturation:
    case changeBrightness:
    case viewMatte: {
        QCheckBox* const boxes[] = {hueEnableEdit, saturationEnableEdit, brightnessEnableEdit, viewMatteEdit};
        // The same scheme counted from changeHue: viewMatte is 13 - 10 = 3, the last entry.
        QCheckBox* const box = boxes[property - changeHue];
        if (!value.isValid())
            return;
        QSignalBlocker const blocker(box);
        box->setChecked(value.toInt() != 0);
        return;
    }
    case method: {
        if (!value.isValid())
            return;
        QSignalBlocker const blocker(methodEdit);
        // A number that no entry carries makes findData return -1, which leaves the list with
        // nothing selected.
        methodEdit->setCurrentIndex(methodEdit->findData(value.toInt(), Qt::UserRole, Qt::MatchExactly));
        return;
    }
    case sourceColour:
    case targetColour: {
        bool const source = property == sourceColour;
        // The colour buttons need no blocker, because the panel listens only to their clicked
        // signal.
        ColourData const colour = ColourData::fromQColor(value.value<QColor>());
        (source ? sourceColourButton : targetColourButton)->setColour(colour);
        // An open picker follows changes made elsewhere: the eyedropper, the
        // copy buttons, undo.
        PopoverPointer const& popover = source ? m_sourcePopover : m_targetPopover;
        // Only a visible popover is updated, and the cast makes sure that it really holds a colour
        // picker before it is given the colour.
        if (popover.isVisible()) {
            if (auto* const picker = qobject_cast<ColourPickerWidget*>(popover.get()))
                picker->setColour(colour);
        }
        return;
    }
    default:
        return;
    }
}

void ColourReplacePropertiesWidget::retranslate()
{
    using namespace ColourReplacePanelIds;
    StackingPropertiesWidgetContainer::retranslate();
    char const* const texts[] = {"Set To Colour", "Transform To Colour"};
    // Entries are found by their stored number, which is also the index into texts, and renamed in
    // place. The selection therefore survives a change of language.
    for (int data = 0; data < 2; ++data) {
        int const index = methodEdit->findData(data);
        if (index >= 0)
            methodEdit->setItemText(index, panelText(texts[data]));
    }
}

int ColourReplacePropertiesWidget::toggleActionId() const
{
    return 0;
}

// Shows properties 4 to 14 again, both ends included, in the order of their ids. It stops at once
// when no model is bound, leaving the controls as they were.
void ColourReplacePropertiesWidget::refreshView()
{
    for (int property = ColourReplacePanelIds::colourTolerance; property <= ColourReplacePanelIds::method; ++property) {
        AbstractPropertyModel* const model = propertyModel();
        if (!model)
            return;
        updatePropertyValue(property, model->value(property));
    }
}
