/*
 * Carries dark-time edits from the controls to the property model and shows the model's values in
 * the controls. One spin box serves two properties, a duration and a percentage, and the mode held
 * by the model decides which of them it reads and writes. Values come back through
 * updatePropertyValue, which refreshView also calls for each property after a model change. Code
 * that writes to the spin box blocks its signals first, so a shown value does not return to the
 * model as an edit.
 */
#include "blinkward_eye_widget.h"

#include "label_column_width.h"

#include <models/output/output_meta_types.h>
#include <models/output/output_property_model.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>

#include <initializer_list>
#include <optional>

namespace BlinkwardEyeWidgetDetail {

using Output = OutputPropertyModel;
using Settings = BlinkwardSettings;

} // namespace BlinkwardEyeWidgetDetail

BlinkwardEyeWidget::BlinkwardEyeWidget(QWidget* parent)
    : TranslatableWidget(parent)
{
    OutputMetaTypes::registerAll();
    // Filled before the connections exist: adding the first item moves the combo box from index -1
    // to 0, which would otherwise be heard as a choice of mode.
    setupEditors();
    makeConnections();
    setTabOrder(insertDarkTime, darkTimeMode);
    setTabOrder(darkTimeMode, darkTimeSpinBox);
}

BlinkwardEyeWidget::~BlinkwardEyeWidget() = default;

void BlinkwardEyeWidget::setupEditors()
{
    using BlinkwardEyeWidgetDetail::Settings;
    // The items start without text, and retranslate later finds them by their data. The number is
    // cast back to the enum so that the stored type is the one the findData calls there use.
    for (quint32 const mode : {Settings::DarkTimeAsTime, Settings::DarkTimeAsPercentage})
        darkTimeMode->addItem(QIcon(), QString(), QVariant::fromValue(Settings::DarkTimeMode(mode)));
    // With tracking off, typing 12.5 gives one valueChanged when the entry is finished, not one
    // for each of 1, 12 and 12.5.
    darkTimeSpinBox->setKeyboardTracking(false);
    refreshDarkTimeSpinBox(Settings::DarkTimeAsTime);
}

void BlinkwardEyeWidget::makeConnections()
{
    using namespace BlinkwardEyeWidgetDetail;
    connect(insertDarkTime, &QCheckBox::toggled, this, [this](bool checked) {
        if (AbstractPropertyModel* const model = propertyModel())
            model->setValue(Output::InsertDarkTimeProperty, checked);
    });
    connect(darkTimeMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) {
        // The item's data is sent, not its index, so the order of the items carries no meaning.
        if (AbstractPropertyModel* const model = propertyModel())
            model->setValue(Output::DarkTimeModeProperty, darkTimeMode->currentData());
    });
    connect(darkTimeSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this](double value) {
        AbstractPropertyModel* const model = propertyModel();
        if (!model)
            return;
        // The model's mode picks the target: 5.0 becomes a duration of 5 ms in one mode and a
        // plain 5.0 percent in the other. The property of the other mode keeps its value.
        switch (currentMode()) {
        case Settings::DarkTimeAsTime:
            model->setValue(Output::DarkFrameTimeProperty, QVariant::fromValue(Settings::MsAsDouble(value)));
            break;
        case Settings::DarkTimeAsPercentage:
            model->setValue(Output::DarkFrameTimePercentProperty, value);
            break;
        }
    });
}

// Asks the model and not the combo box, so the answer does not depend on whether the combo box has
// been updated yet. Without a model it falls back to time, the mode the constructor sets up.
BlinkwardSettings::DarkTimeMode BlinkwardEyeWidget::currentMode() const
{
    using namespace BlinkwardEyeWidgetDetail;
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return Settings::DarkTimeAsTime;
    return OutputMetaTypes::enumFrom<Settings::DarkTimeMode>(model->value(Output::DarkTimeModeProperty));
}

void BlinkwardEyeWidget::refreshDarkTimeSpinBox(BlinkwardSettings::DarkTimeMode mode)
{
    using namespace BlinkwardEyeWidgetDetail;
    // Changing range or decimals can change the value and emit valueChanged. With 12.345 ms in the
    // box, going to one decimal rounds it to 12.3, which without the blocker could be stored as a
    // percentage.
    QSignalBlocker const blocker(darkTimeSpinBox);
    AbstractPropertyModel* const model = propertyModel();
    switch (mode) {
    case Settings::DarkTimeAsTime:
        darkTimeSpinBox->setRange(0.0, 100.0);
        darkTimeSpinBox->setSingleStep(0.1);
        darkTimeSpinBox->setDecimals(3);
        darkTimeSpinBox->setSuffix(QStringLiteral("ms"));
        // Set last, because setValue clamps to the range and rounds to the decimals in force at
        // that moment.
        darkTimeSpinBox->setValue(
            model ? OutputMetaTypes::durationFrom(model->value(Output::DarkFrameTimeProperty)).count() : 0.0);
        break;
    case Settings::DarkTimeAsPercentage:
        darkTimeSpinBox->setRange(0.0, 100.0);
        darkTimeSpinBox->setSingleStep(0.1);
        darkTimeSpinBox->setDecimals(1);
        darkTimeSpinBox->setSuffix(QStringLiteral("%"));
        darkTimeSpinBox->setValue(model ? model->value(Output::DarkFrameTimePercentProperty).toDouble() : 0.0);
        break;
    }
}

void BlinkwardEyeWidget::refreshLightTimeDisplay()
{
    using namespace BlinkwardEyeWidgetDetail;
    // Stays empty when there is no model, when the optional holds nothing, or when the value has
    // neither of the two types tested below.
    std::optional<Settings::MsAsDouble> light;
    if (AbstractPropertyModel* const model = propertyModel()) {
        QVariant const value = model->value(Output::LightTimeProperty);
        if (value.userType() == qMetaTypeId<std::optional<Settings::MsAsDouble>>())
            light = value.value<std::optional<Settings::MsAsDouble>>();
        else if (value.userType() == qMetaTypeId<Settings::MsAsDouble>())
            light = value.value<Settings::MsAsDouble>();
    }
    // The percentage mode hides the light time even when it is known. The test for a value comes
    // first and also guards the dereference below; 12.5 is shown as 12.500ms, with the decimal
    // sign of the locale.
    bool const shown = light && currentMode() != Settings::DarkTimeAsPercentage;
    if (shown)
        lightTime->setText(QLocale().toString(light->count(), 'f', 3) + QStringLiteral("ms"));
    else
        lightTime->clear();
    lightTimeLabel->setVisible(shown);
    lightTime->setVisible(shown);
}

void BlinkwardEyeWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace BlinkwardEyeWidgetDetail;
    switch (property) {
    case Output::InsertDarkTimeProperty:
        updatePropertyControl(insertDarkTime, value);
        // An invalid value hides the dark-time rows just as false does.
        darkTimeContainer->setVisible(value.isValid() && value.toBool());
        break;
    case Output::DarkTimeModeProperty:
        updatePropertyControl(darkTimeMode, value, Qt::UserRole);
        // The spin box follows the mode passed in, but the light time display asks the model for
        // it, so the model must already hold the new mode when this runs.
        refreshDarkTimeSpinBox(OutputMetaTypes::enumFrom<Settings::DarkTimeMode>(value));
        refreshLightTimeDisplay();
        break;
    case Output::DarkFrameTimeProperty:
        // A time that arrives in percentage mode is dropped here; nothing is lost, since
        // refreshDarkTimeSpinBox reads it from the model when the mode changes back. The
        // percentage case below mirrors this.
        if (currentMode() == Settings::DarkTimeAsTime) {
            QSignalBlocker const blocker(darkTimeSpinBox);
            darkTimeSpinBox->setValue(OutputMetaTypes::durationFrom(value).count());
        }
        break;
    case Output::LightTimeProperty:
        refreshLightTimeDisplay();
        break;
    case Output::DarkFrameTimePercentProperty:
        if (currentMode() == Settings::DarkTimeAsPercentage) {
            QSignalBlocker const blocker(darkTimeSpinBox);
            darkTimeSpinBox->setValue(value.toDouble());
        }
        break;
    default:
        break;
    }
}

void BlinkwardEyeWidget::onPropertyModelChange()
{
    refreshView();
}

void BlinkwardEyeWidget::refreshView()
{
    using namespace BlinkwardEyeWidgetDetail;
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    // The mode goes before the two values, so that the spin box already has the matching range and
    // decimals when they are set.
    for (int const property : {Output::InsertDarkTimeProperty, Output::DarkTimeModeProperty,
                               Output::DarkFrameTimeProperty, Output::DarkFrameTimePercentProperty,
                               Output::LightTimeProperty})
        updatePropertyValue(property, model->value(property));
}

void BlinkwardEyeWidget::retranslate()
{
    using BlinkwardEyeWidgetDetail::Settings;
    // findData gives -1 when no item carries the value, and the item is then left alone.
    int const time = darkTimeMode->findData(QVariant::fromValue(Settings::DarkTimeMode(Settings::DarkTimeAsTime)));
    if (time >= 0)
        darkTimeMode->setItemText(time, tr("Time"));
    int const percentage =
        darkTimeMode->findData(QVariant::fromValue(Settings::DarkTimeMode(Settings::DarkTimeAsPercentage)));
    if (percentage >= 0)
        darkTimeMode->setItemText(percentage, tr("Percentage"));
}

int BlinkwardEyeWidget::getLabelColumnWidth()
{
    // Both grids are passed because the label columns of separate layouts do not line up by
    // themselves.
    return LabelColumnWidth::measure({insertDarkTimeLayout, darkTimeLayout});
}

void BlinkwardEyeWidget::setLabelColumnWidth(int width)
{
    LabelColumnWidth::apply({insertDarkTimeLayout, darkTimeLayout}, width);
}
