/*
 * Runs the canvas properties panel between its form controls and the canvas property model of the
 * current platform configuration. setPlatformConfiguration swaps in the size list, the model and
 * the model's actions; after that, values and flags come in through updatePropertyValue and
 * updatePropertyFlags, while user input leaves through small slots that call setValue or
 * offsetValue. Controls whose change signal would write back to the model are filled with their
 * signals blocked. A custom canvas size is not written at once: it stays in the capacity editor
 * until Apply, and Cancel or hiding the panel brings back the stored size.
 */
#include "canvas_properties_widget.h"

#include <widgets/controls/canvas_capacity_widget.h>
#include <widgets/controls/colour_picker_widget.h>
#include <widgets/position_units/position_spin_box.h>
#include <models/canvas/geometry/position_unit_mapper.h>
#include <widgets/style/halcyte_style.h>
#include <widgets/style/layout_helpers.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/buttons/action_check_box.h>
#include <gorvik_widgets/colour/colour_button.h>
#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <models/canvas/canvas_capacity_model.h>
#include <models/project/canvas_property_model.h>
#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <set>

namespace {

// These numbers are the ids passed to the canvas property model, so they must agree with it. They
// also have to stay contiguous: refreshView counts from the first to canvasGridSpacingProperty,
// and a property added after that one is not read until the loop bounds are moved.
enum CanvasPanelProperty {
    canvasOfflineProperty = 0,
    canvasCapacityProperty = 1,
    canvasSizeWarningProperty = 2,
    canvasPixelPitchesProperty = 3,
    canvasPixelPitchProperty = 4,
    canvasInterpolatedProperty = 5,
    canvasUnitProperty = 6,
    canvasHdrProperty = 7,
    canvasBackgroundShownProperty = 8,
    canvasBackgroundScaleProperty = 9,
    canvasBackgroundXProperty = 10,
    canvasBackgroundYProperty = 11,
    canvasGridColourProperty = 12,
    canvasGridSpacingProperty = 13,
};

// A numbering of its own, used with the model's action(): 0 is the show-background action here but
// the offline state among the properties.
enum CanvasPanelAction {
    canvasShowBackgroundAction = 0,
    canvasBrowseAction = 1,
    canvasSnapshotAction = 2,
    canvasClearAction = 3,
    canvasEditScaleAction = 4,
    canvasEditsEnabledAction = 5,
};

// QDoubleSpinBox starts with the range 0 to 99.99 and clamps what it is given, so without a wide
// range on both sides of zero a background at -250 would be shown as 0.
constexpr double canvasPositionLimit = 1000000.0;

// The unit list's items; their data is the stored unit number.
char const* const canvasUnitNames[] = {
    QT_TRANSLATE_NOOP("CanvasPropertiesWidget", "Millimeters"),
    QT_TRANSLATE_NOOP("CanvasPropertiesWidget", "Inches"),
    QT_TRANSLATE_NOOP("CanvasPropertiesWidget", "Pixels"),
};

// An invalid value means there is no single number to show: the field goes to its mixed display
// and keeps the number it had.
void showCanvasField(PositionSpinBox* field, QVariant const& value)
{
    // The field's valueChanged is connected to a slot that writes to the model, so showing a value
    // unblocked would send it straight back.
    QSignalBlocker const blocker(field);
    if (value.isValid()) {
        field->setValue(value.toDouble());
        field->setEditMode(PositionSpinBox::SingleValue);
    } else {
        field->setEditMode(PositionSpinBox::MixedValues);
    }
}

void showCanvasCheck(QCheckBox* box, QVariant const& value)
{
    // stateChanged would otherwise write the shown state back. An invalid value converts to false
    // and clears the box.
    QSignalBlocker const blocker(box);
    box->setChecked(value.toBool());
}

// Replaces a tool button's default action, taking the previous one (of an
// earlier model) off the button.
void bindCanvasButton(QToolButton* button, QAction* action)
{
    // setDefaultAction adds the new action to the button's list but leaves the old one in it,
    // hence the removal below. The early return also covers a button that has no action and gets
    // none.
    QAction* const previous = button->defaultAction();
    if (previous == action)
        return;
    if (previous)
        button->removeAction(previous);
    button->setDefaultAction(action);
}

} // namespace

CanvasPropertiesWidget::CanvasPropertiesWidget(QWidget* parent)
    : PropertiesWidgetContainer(parent)
    , m_customCapacityPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred)
    , m_platformCapacityPolicy(QSizePolicy::Preferred, QSizePolicy::Ignored)
{
    setupUiPayload<Ui::CanvasPropertiesWidget>(*this);
    setCloseable(false);
    backgroundLabel->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    gridLabel->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    // A hidden widget normally gives up its place in the layout. Retaining it keeps the editor's
    // width reserved, so the panel does not change width when the custom row is chosen, and the
    // Ignored vertical policy lets the reserved row shrink in height.
    m_platformCapacityPolicy.setRetainSizeWhenHidden(true);

    canvasSizeEdit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated comes from a choice by the user and not from setCurrentIndex, so refreshing the
    // list cannot end up in setCanvasSize.
    connect(canvasSizeEdit, QOverload<int>::of(&QComboBox::activated), this, &CanvasPropertiesWidget::setCanvasSize);
    canvasCapacityWidget->hide();
    connect(canvasCapacityWidget, &CanvasCapacityWidget::capacityChanged, this,
            &CanvasPropertiesWidget::validateCustomSettings);

    applyCustomCanvasSizeButton->setIcon(
        Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/done_16x16.png"), QStringLiteral(":/icons/done_22x22.png")}));
    cancelCustomCanvasSizeButton->setIcon(Gorvik::getDpiScaledIcon(
        {QStringLiteral(":/icons/cancel_16x16.png"), QStringLiteral(":/icons/cancel_22x22.png")}));
    for (QToolButton* button : {static_cast<QToolButton*>(applyCustomCanvasSizeButton),
                                static_cast<QToolButton*>(cancelCustomCanvasSizeButton)}) {
        button->setAutoRaise(true);
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Keeps the buttons' places free while they are hidden, so the size list beside them does
        // not jump when they appear.
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->hide();
    }
    connect(applyCustomCanvasSizeButton, &QToolButton::clicked, this, &CanvasPropertiesWidget::applyCustomSize);
    connect(cancelCustomCanvasSizeButton, &QToolButton::clicked, this, &CanvasPropertiesWidget::cancelCustomSize);

    connect(interpolatedEdit, &QCheckBox::stateChanged, this, &CanvasPropertiesWidget::setInterpolated);
    connect(pixelPitchEdit, QOverload<int>::of(&QComboBox::activated), this, &CanvasPropertiesWidget::setPixelPitch);
    connect(unitsEdit, QOverload<int>::of(&QComboBox::activated), this, &CanvasPropertiesWidget::setCanvasUnits);
    connect(enableHdrEdit, &QCheckBox::stateChanged, this, &CanvasPropertiesWidget::setHdrEnabled);
    // The unit number is stored as item data, and the rest of the panel finds rows by it and not
    // by position. The bound of 3 must match the length of canvasUnitNames, here and in
    // retranslateUnits.
    for (int unit = 0; unit < 3; ++unit)
        unitsEdit->addItem(tr(canvasUnitNames[unit]), unit);

    // The ranges are set before the signals are connected: narrowing a range can clamp the current
    // value and emit valueChanged.
    backgroundScaleEdit->setRange(CanvasPropertyModel::lowestBackgroundScale,
                                  CanvasPropertyModel::highestBackgroundScale);
    // Scale and X are converted with the horizontal mapper and Y with the vertical one, since the
    // two directions can have different pixel pitches.
    backgroundScaleEdit->setUnitMapper(PositionUnitMapper::horizontalInstance());
    backgroundXEdit->setRange(-canvasPositionLimit, canvasPositionLimit);
    backgroundXEdit->setUnitMapper(PositionUnitMapper::horizontalInstance());
    backgroundYEdit->setRange(-canvasPositionLimit, canvasPositionLimit);
    backgroundYEdit->setUnitMapper(PositionUnitMapper::verticalInstance());
    // The background fields have two ways to the model: steps go out as a relative count through
    // offsetValue, and a changed number goes out as an absolute value through setValue.
    connect(backgroundScaleEdit, &PositionSpinBox::valueStepped, this, &CanvasPropertiesWidget::offsetBackgroundScale);
    connect(backgroundScaleEdit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &CanvasPropertiesWidget::setBackgroundScale);
    connect(backgroundXEdit, &PositionSpinBox::valueStepped, this, &CanvasPropertiesWidget::offsetBackgroundX);
    connect(backgroundXEdit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &CanvasPropertiesWidget::setBackgroundX);
    connect(backgroundYEdit, &PositionSpinBox::valueStepped, this, &CanvasPropertiesWidget::offsetBackgroundY);
    connect(backgroundYEdit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &CanvasPropertiesWidget::setBackgroundY);

    connect(gridColourButton, &ColourButton::clicked, this, &CanvasPropertiesWidget::showGridColourPicker);
    connect(gridPixelsEdit, QOverload<int>::of(&QSpinBox::valueChanged), this, &CanvasPropertiesWidget::setGridPixels);

    // The labels of the size section, of the capacity editor and of the rows
    // below line up in one column.
    canvasSizeContainerLayout->setVerticalSpacing(0);
    canvasSizeLayout->setContentsMargins(0, 0, 0, 6);
    canvasCapacityWidget->gridLayout->setContentsMargins(0, 0, 0, 0);
    std::vector<QGridLayout*> const grids{topLayout, canvasSizeContainerLayout, canvasCapacityWidget->gridLayout};
    // Activating a layout makes it work out its geometry now; the columns can then be compared
    // before the panel is first shown.
    for (QGridLayout* grid : grids)
        grid->activate();
    Layout::alignGridColumns(grids, 0);

    setTabOrder(canvasSizeEdit, applyCustomCanvasSizeButton);
    setTabOrder(applyCustomCanvasSizeButton, cancelCustomCanvasSizeButton);
    // The capacity editor chains its own controls after the Cancel button and returns the last of
    // them, from which the rest of the panel continues.
    QWidget* const last = canvasCapacityWidget->setChildTabOrder(cancelCustomCanvasSizeButton);
    QWidget* const chain[] = {last,
                              interpolatedEdit,
                              pixelPitchEdit,
                              unitsEdit,
                              showBackground,
                              backgroundBrowseButton,
                              backgroundVideoFrameButton,
                              backgroundClearButton,
                              backgroundScaleEdit,
                              editBackgroundScaleButton,
                              backgroundXEdit,
                              backgroundYEdit,
                              gridColourButton,
                              gridPixelsEdit,
                              enableHdrEdit,
                              editsEnabledEdit};
    // Starts at 1 because each step links a control to the one before it; a control added to the
    // form takes its place in the tab order through this array.
    for (std::size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

CanvasPropertiesWidget::~CanvasPropertiesWidget()
{
    // Destroying the form moves the focus, and a field losing it reports a
    // finished edit; by then this panel is no longer one.
    for (QObject* control : std::initializer_list<QObject*>{
             canvasSizeEdit, canvasCapacityWidget, applyCustomCanvasSizeButton, cancelCustomCanvasSizeButton,
             interpolatedEdit, pixelPitchEdit, unitsEdit, enableHdrEdit, backgroundScaleEdit, backgroundXEdit,
             backgroundYEdit, gridColourButton, gridPixelsEdit})
        control->disconnect(this);
    // The capacity model goes next; the size list hears of it and lets go.
}

// The order matters: the size list is replaced first, so that the property model, bound next,
// finds its capacity in the list of the right platform. The actions come last because they are
// fetched from the bound model.
void CanvasPropertiesWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    m_configuration = configuration;
    if (!m_configuration)
        return;
    std::shared_ptr<PlatformDefinition const> const definition = m_configuration->platformDefinition();
    if (definition) {
        QSignalBlocker const blocker(canvasSizeEdit);
        auto model = std::make_unique<CanvasCapacityModel>(*definition);
        // The list moves to the new model while the old one still exists, so it never points at a
        // destroyed model.
        canvasSizeEdit->setModel(model.get());
        // The old model goes before the definition it reads.
        m_capacityModel = std::move(model);
        // The capacity model was built from a reference to the definition; holding the shared
        // pointer keeps that definition alive as long as the model needs it.
        m_capacityDefinition = definition;
        canvasCapacityWidget->setPlatformDefinition(*definition);
    }
    AbstractPropertyModel* const model = m_configuration->getPropertyModel(PropertyId::Canvas);
    // Has to be compared before setPropertyModel, after which the two would be equal in any case.
    bool const rebinding = model != propertyModel();
    setPropertyModel(model);
    // The same model again: the new size list still has to show it.
    if (!rebinding)
        refreshView();
    attachActions();
}

// Connects the buttons and check boxes to the actions of the bound model. Without a model the
// lambda yields null for each id, which takes the previous model's actions off the controls.
void CanvasPropertiesWidget::attachActions()
{
    AbstractPropertyModel* const model = propertyModel();
    auto const action = [model](int id) { return model ? model->action(id) : nullptr; };
    showBackground->setAction(action(canvasShowBackgroundAction));
    bindCanvasButton(backgroundBrowseButton, action(canvasBrowseAction));
    bindCanvasButton(backgroundVideoFrameButton, action(canvasSnapshotAction));
    bindCanvasButton(backgroundClearButton, action(canvasClearAction));
    bindCanvasButton(editBackgroundScaleButton, action(canvasEditScaleAction));
    editsEnabledEdit->setAction(action(canvasEditsEnabledAction));
    // The snapshot button follows its action's visibility; offline it stays
    // hidden whatever the action says.
    if (model)
        updatePropertyValue(canvasOfflineProperty, model->value(canvasOfflineProperty));
}

// Shows one property in its control. It is called for changes in the model and also by the panel
// itself, to put a stored value back after a refused or cancelled entry.
void CanvasPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    switch (property) {
    case canvasOfflineProperty: {
        QAction* const snapshot = backgroundVideoFrameButton->defaultAction();
        // Shown when online and the action, if there is one, is visible. Online with a hidden
        // action gives hidden, offline gives hidden in any case, and online with no action yet
        // gives shown.
        backgroundVideoFrameButton->setVisible(!value.toBool() && (!snapshot || snapshot->isVisible()));
        break;
    }
    case canvasCapacityProperty:
        refreshCapacityWidgets(value.value<CanvasCapacity>());
        // Comes after the refresh, because filling the capacity editor may report a changed
        // capacity, and that would bring the buttons up for a size that is already stored.
        hideCustomSizeButtons();
        break;
    case canvasSizeWarningProperty:
        canvasSizeWarningLabel->setText(value.toString());
        break;
    case canvasPixelPitchesProperty: {
        QSignalBlocker const blocker(pixelPitchEdit);
        pixelPitchEdit->clear();
        // The set gives the pitches in ascending order without duplicates. The text is rounded and
        // the item data is not: 2.604 reads 2.60mm but is written to the model as 2.604.
        for (double const pitch : value.value<std::set<double>>())
            pixelPitchEdit->addItem(QString::number(pitch, 'f', 2) + QStringLiteral("mm"), pitch);
        AbstractPropertyModel* const model = propertyModel();
        QVariant const current = model ? model->value(canvasPixelPitchProperty) : QVariant();
        // Clearing the list lost the selection, so it is looked up again in the model. A pitch
        // that is not in the new list gives -1 from findData, which leaves the box without a
        // selection.
        pixelPitchEdit->setCurrentIndex(current.isValid() ? pixelPitchEdit->findData(current) : -1);
        break;
    }
    case canvasPixelPitchProperty: {
        QSignalBlocker const blocker(pixelPitchEdit);
        pixelPitchEdit->setCurrentIndex(value.isValid() ? pixelPitchEdit->findData(value) : -1);
        break;
    }
    case canvasInterpolatedProperty:
        showCanvasCheck(interpolatedEdit, value);
        break;
    case canvasUnitProperty: {
        QSignalBlocker const blocker(unitsEdit);
        // An invalid unit must not go through toInt, which would turn it into 0 and select
        // Millimeters.
        unitsEdit->setCurrentIndex(value.isValid() ? unitsEdit->findData(value.toInt()) : -1);
        break;
    }
    case canvasHdrProperty:
        showCanvasCheck(enableHdrEdit, value);
        break;
    case canvasBackgroundScaleProperty:
        showCanvasField(backgroundScaleEdit, value);
        break;
    case canvasBackgroundXProperty:
        showCanvasField(backgroundXEdit, value);
        break;
    case canvasBackgroundYProperty:
        showCanvasField(backgroundYEdit, value);
        break;
    case canvasGridColourProperty: {
        QColor const colour = value.value<QColor>();
        ColourData const shown = ColourData::fromQColor(colour);
        {
            QSignalBlocker const blocker(gridColourButton);
            gridColourButton->setColour(shown);
        }
        // An open picker follows the model too, so that a colour changed elsewhere does not leave
        // it showing the old one.
        if (m_colourPopover.isVisible())
            if (auto* const picker = qobject_cast<ColourPickerWidget*>(m_colourPopover.get()))
                picker->setColour(shown);
        break;
    }
    case canvasGridSpacingProperty: {
        QSignalBlocker const blocker(gridPixelsEdit);
        gridPixelsEdit->setValue(value.toInt());
        break;
    }
    // canvasBackgroundShownProperty ends here on purpose of design: its check box is bound to an
    // action in attachActions, which carries the checked state.
    default:
        break;
    }
}

// Turns a property's flags into enabled and visible states. Properties differ in which of the two
// they use: HDR takes visibility alone, and the background fields and the grid take editability
// alone.
void CanvasPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    bool const enabled = flags.testFlag(AbstractPropertyModel::Editable);
    bool const visible = flags.testFlag(AbstractPropertyModel::Visible);
    switch (property) {
    case canvasSizeWarningProperty:
        canvasSizeWarningLabel->setVisible(visible);
        break;
    case canvasPixelPitchProperty:
        pixelPitchEdit->setVisible(visible);
        pixelPitchEdit->setEnabled(enabled);
        break;
    // This property's visibility governs the whole pixel pitch row, caption and container
    // included, while canvasPixelPitchProperty shows or hides just the pitch list inside it. The
    // list therefore appears when both are visible.
    case canvasInterpolatedProperty:
        pixelPitchLabel->setVisible(visible);
        pixelPitchContainer->setVisible(visible);
        interpolatedEdit->setEnabled(enabled);
        break;
    case canvasUnitProperty:
        unitsLabel->setVisible(visible);
        unitsContainer->setVisible(visible);
        unitsEdit->setEnabled(enabled);
        break;
    case canvasHdrProperty:
        enableHdrEdit->setVisible(visible);
        break;
    case canvasBackgroundShownProperty:
        showBackground->setEnabled(enabled);
        break;
    case canvasBackgroundScaleProperty:
        backgroundScaleEdit->setEnabled(enabled);
        break;
    case canvasBackgroundXProperty:
        backgroundXEdit->setEnabled(enabled);
        break;
    case canvasBackgroundYProperty:
        backgroundYEdit->setEnabled(enabled);
        break;
    case canvasGridColourProperty:
        gridColourButton->setEnabled(enabled);
        break;
    case canvasGridSpacingProperty:
        gridPixelsEdit->setEnabled(enabled);
        break;
    default:
        break;
    }
}

// Reads the whole model again, values first and flags second. If the model disappears on the way,
// the remaining properties get invalid values and empty flags, which blanks, hides or disables
// their controls.
void CanvasPropertiesWidget::refreshView()
{
    if (!propertyModel())
        return;
    // The model is asked again before each read: showing a value may run
    // code that drops it.
    for (int property = canvasOfflineProperty; property <= canvasGridSpacingProperty; ++property) {
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyValue(property, model ? model->value(property) : QVariant());
    }
    // Starts at the size warning because the offline state and the capacity have no case in
    // updatePropertyFlags. The list of pitches has none either; the pitch property sets the state
    // of their shared control.
    for (int property = canvasSizeWarningProperty; property <= canvasGridSpacingProperty; ++property) {
        if (property == canvasPixelPitchesProperty)
            continue;
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyFlags(property, model ? model->flags(property) : AbstractPropertyModel::Flags());
    }
}

void CanvasPropertiesWidget::retranslate()
{
    PropertiesWidgetContainer::retranslate();
    // The unit names were added in code, so the form's own retranslation does not reach them.
    retranslateUnits();
    // The size names come from the capacity model, and dataChanged makes the list read them again.
    // With five rows the range is 0 to 4; an empty model is skipped, as its last index would be
    // -1.
    if (m_capacityModel && m_capacityModel->rowCount() > 0)
        emit m_capacityModel->dataChanged(m_capacityModel->index(0, 0),
                                          m_capacityModel->index(m_capacityModel->rowCount() - 1, 0),
                                          {Qt::DisplayRole});
}

// Changes the texts in place, which keeps the item data and the selection; clearing and refilling
// the list would lose the selected unit.
void CanvasPropertiesWidget::retranslateUnits()
{
    for (int unit = 0; unit < 3; ++unit) {
        int const row = unitsEdit->findData(unit);
        if (row >= 0)
            unitsEdit->setItemText(row, tr(canvasUnitNames[unit]));
    }
}

void CanvasPropertiesWidget::refreshCapacityWidgets(CanvasCapacity const& capacity)
{
    {
        QSignalBlocker const blocker(canvasSizeEdit);
        // A custom capacity has the one row without data; a size the platform
        // does not offer has none.
        int const row = capacity.custom
                            ? (m_capacityModel ? m_capacityModel->customRow() : -1)
                            : canvasSizeEdit->findData(QVariant::fromValue(capacity), CanvasCapacityModel::CapacityRole);
        canvasSizeEdit->setCurrentIndex(row);
    }
    // The editor is filled for platform sizes as well, although it is hidden then. A user on 1920
    // x 1080 who picks the custom row thus starts from 1920 x 1080, because setCanvasSize takes
    // its starting size from the editor.
    canvasCapacityWidget->setCanvasCapacity(capacity);
    canvasCapacityWidget->setVisible(capacity.custom);
    canvasCapacityWidget->setSizePolicy(capacity.custom ? m_customCapacityPolicy : m_platformCapacityPolicy);
}

// Handles a row picked by the user. A row with capacity data is written to the model at once; the
// custom row has none and just opens the editor.
void CanvasPropertiesWidget::setCanvasSize(int row)
{
    QVariant const data = canvasSizeEdit->itemData(row, CanvasCapacityModel::CapacityRole);
    if (data.isValid()) {
        AbstractPropertyModel* const model = propertyModel();
        if (!model)
            return;
        // A refused size (the user may cancel its confirmation) leaves the
        // list on the stored one.
        if (!model->setValue(canvasCapacityProperty, data))
            if (AbstractPropertyModel* const still = propertyModel())
                updatePropertyValue(canvasCapacityProperty, still->value(canvasCapacityProperty));
        return;
    }
    // The custom row: the size is entered in place and written by Apply.
    CanvasCapacity capacity = canvasCapacityWidget->canvasCapacity();
    // Marks the capacity as custom at its present size. Without the mark refreshCapacityWidgets
    // would look for a platform row and keep the editor hidden.
    capacity.setCustomSize(capacity.size);
    // Lets the platform adjust the size to its own rules before it is shown.
    if (m_capacityDefinition)
        m_capacityDefinition->fixUpCustomCanvasCapacity(capacity);
    refreshCapacityWidgets(capacity);
    canvasCapacityWidget->setFocus();
    showCustomSizeButtons();
}

void CanvasPropertiesWidget::validateCustomSettings()
{
    showCustomSizeButtons();
}

// Also runs on each change in the editor, so Apply follows the validity of the entry as the user
// types, while Cancel stays available throughout.
void CanvasPropertiesWidget::showCustomSizeButtons()
{
    applyCustomCanvasSizeButton->show();
    cancelCustomCanvasSizeButton->show();
    applyCustomCanvasSizeButton->setEnabled(canvasCapacityWidget->isCanvasCapacityValid());
}

void CanvasPropertiesWidget::hideCustomSizeButtons()
{
    applyCustomCanvasSizeButton->hide();
    cancelCustomCanvasSizeButton->hide();
}

void CanvasPropertiesWidget::applyCustomSize()
{
    // Apply is disabled while the entry is beyond what the processor takes.
    if (!canvasCapacityWidget->isCanvasCapacityValid())
        return;
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    // Hidden before the write, since setValue can open a confirmation and the buttons should not
    // be usable meanwhile. If the model refuses the size, cancelCustomSize shows the stored one
    // again.
    hideCustomSizeButtons();
    if (!model->setValue(canvasCapacityProperty, QVariant::fromValue(canvasCapacityWidget->canvasCapacity())))
        cancelCustomSize();
}

// Drops the entry by showing the stored capacity, which also puts the size list back on its row.
// Without a model just the buttons go.
void CanvasPropertiesWidget::cancelCustomSize()
{
    hideCustomSizeButtons();
    if (AbstractPropertyModel* const model = propertyModel())
        updatePropertyValue(canvasCapacityProperty, model->value(canvasCapacityProperty));
}

void CanvasPropertiesWidget::hideEvent(QHideEvent* event)
{
    // Closing the panel counts as Cancel, so an entry that was not applied is gone when it opens
    // again. With nothing pending this merely shows the stored size once more.
    cancelCustomSize();
    PropertiesWidgetContainer::hideEvent(event);
}

void CanvasPropertiesWidget::setInterpolated(int state)
{
    // Compared with Qt::Checked because the state has three values; a partially checked box counts
    // as off.
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(canvasInterpolatedProperty, QVariant(state == Qt::Checked));
}

void CanvasPropertiesWidget::setPixelPitch(int row)
{
    // Writes the unrounded pitch from the item data, not the two-decimal text.
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(canvasPixelPitchProperty, pixelPitchEdit->itemData(row));
}

void CanvasPropertiesWidget::setCanvasUnits(int row)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(canvasUnitProperty, QVariant(unitsEdit->itemData(row).toInt()));
}

void CanvasPropertiesWidget::setHdrEnabled(int state)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(canvasHdrProperty, QVariant(state == Qt::Checked));
}

void CanvasPropertiesWidget::offsetBackgroundScale(int steps)
{
    // Passes a signed number of steps, such as -1 for one step down; how far a step goes is left
    // to the model.
    if (AbstractPropertyModel* const model = propertyModel())
        model->offsetValue(canvasBackgroundScaleProperty, QVariant(steps));
}

void CanvasPropertiesWidget::setBackgroundScale(double scale)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(canvasBackgroundScaleProperty, QVariant(scale));
}

void CanvasPropertiesWidget::offsetBackgroundX(int steps)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->offsetValue(canvasBackgroundXProperty, QVariant(steps));
}

void CanvasPropertiesWidget::setBackgroundX(double x)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(canvasBackgroundXProperty, QVariant(x));
}

void CanvasPropertiesWidget::offsetBackgroundY(int steps)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->offsetValue(canvasBackgroundYProperty, QVariant(steps));
}

void CanvasPropertiesWidget::setBackgroundY(double y)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(canvasBackgroundYProperty, QVariant(y));
}

void CanvasPropertiesWidget::setGridPixels(int pixels)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(canvasGridSpacingProperty, QVariant(pixels));
}

void CanvasPropertiesWidget::setGridColour(ColourData const& colour)
{
    // The button is not recoloured here; it takes the colour when updatePropertyValue is called
    // with it.
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(canvasGridColourProperty, QVariant(colour.toQColor()));
}

void CanvasPropertiesWidget::showGridColourPicker()
{
    // The picker is shared and outlives panels: its callback must not reach
    // a deleted one.
    QPointer<CanvasPropertiesWidget> const self(this);
    // The popover is remembered so that updatePropertyValue can pass later colour changes to the
    // open picker.
    m_colourPopover = ColourPickerWidget::show(
        gridColourButton, Qt::BottomEdge,
        [self](ColourData const& colour) {
            // The QPointer turns null when the panel is destroyed, so a colour picked after that
            // is dropped.
            if (self)
                self->setGridColour(colour);
        },
        {}, {});
}
