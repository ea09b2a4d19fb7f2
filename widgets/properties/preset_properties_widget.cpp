#include "preset_properties_widget.h"

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <models/project/preset_property_model.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <cmath>

namespace {

constexpr int presetNameProperty = PresetPropertyModel::NameProperty;
constexpr int presetFadeTimeProperty = PresetPropertyModel::FadeTimeProperty;
constexpr int presetTransitionProperty = PresetPropertyModel::TransitionProperty;
// The name's flag: the value is the generated name of an unnamed preset.
constexpr unsigned int presetDefaultNameFlag = PresetPropertyModel::defaultNameFlag;
constexpr unsigned int fadeThroughBlack = 1;

} // namespace

PresetPropertiesWidget::PresetPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                               QWidget* parent)
    : PropertiesWidgetContainer(parent)
{
    setupUiPayload<Ui::PresetPropertiesWidget>(*this);
    setCloseable(false);
    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::Preset) : nullptr);
    connect(nameEdit, &QLineEdit::editingFinished, this, &PresetPropertiesWidget::setName);
    connect(fadeTimeEdit, &QDoubleSpinBox::editingFinished, this, &PresetPropertiesWidget::setFadeTime);
    // Shown values arrive with the field's signals blocked, so only typing
    // and stepping mark it.
    connect(fadeTimeEdit, &QDoubleSpinBox::textChanged, this, [this] { m_fadeTimeEdited = true; });
    connect(fadeThroughBlackEdit, &QCheckBox::stateChanged, this, &PresetPropertiesWidget::setFadeThroughBlack);
    setTabOrder(nameEdit, fadeTimeEdit);
    setTabOrder(fadeTimeEdit, fadeThroughBlackEdit);
}

PresetPropertiesWidget::~PresetPropertiesWidget()
{
    // Destroying the form moves the focus, and a field losing it reports a
    // finished edit; by then this panel is no longer one.
    nameEdit->disconnect(this);
    fadeTimeEdit->disconnect(this);
    fadeThroughBlackEdit->disconnect(this);
}

unsigned int PresetPropertiesWidget::fadeTimeMilliseconds(double seconds)
{
    if (!(seconds > 0))
        return 0;
    return static_cast<unsigned int>(std::lround(seconds * 1000.0));
}

void PresetPropertiesWidget::setName()
{
    // The field reports a finished edit whenever it loses the focus; only
    // text the user changed is an edit. Otherwise passing through the empty
    // field of differently named presets would rename them all to nothing.
    if (!nameEdit->isModified())
        return;
    nameEdit->setModified(false);
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(presetNameProperty, QVariant(nameEdit->text()));
}

void PresetPropertiesWidget::setFadeTime()
{
    // Like the name: the focus passing through the empty field of presets
    // with different fade times must not send the field's stale value.
    if (!m_fadeTimeEdited)
        return;
    m_fadeTimeEdited = false;
    unsigned int const milliseconds = fadeTimeMilliseconds(fadeTimeEdit->value());
    AbstractPropertyModel* const model = propertyModel();
    if (model && model->setValue(presetFadeTimeProperty, QVariant(milliseconds)))
        return;
    // Refused (an unchanged value included) or nowhere to send it: show what
    // the model holds rather than the user's entry.
    updatePropertyValue(presetFadeTimeProperty, model ? model->value(presetFadeTimeProperty) : QVariant());
}

void PresetPropertiesWidget::setFadeThroughBlack()
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(presetTransitionProperty,
                        QVariant(fadeThroughBlackEdit->isChecked() ? fadeThroughBlack : 0u));
}

void PresetPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    switch (property) {
    case presetNameProperty: {
        QSignalBlocker const blocker(nameEdit);
        AbstractPropertyModel* const model = propertyModel();
        if (model && (model->flags(presetNameProperty) & presetDefaultNameFlag)) {
            nameEdit->setText(QString());
            nameEdit->setPlaceholderText(value.toString());
        } else {
            nameEdit->setText(value.toString());
            nameEdit->setPlaceholderText(QString());
        }
        break;
    }
    case presetFadeTimeProperty: {
        QSignalBlocker const blocker(fadeTimeEdit);
        m_fadeTimeEdited = false;
        if (value.isValid())
            fadeTimeEdit->setValue(value.toUInt() / 1000.0);
        else
            fadeTimeEdit->clear();
        break;
    }
    case presetTransitionProperty: {
        QSignalBlocker const blocker(fadeThroughBlackEdit);
        // Partial only shows mixed presets; a click always chooses on or off.
        fadeThroughBlackEdit->setTristate(!value.isValid());
        if (value.isValid())
            fadeThroughBlackEdit->setChecked(value.toUInt() == fadeThroughBlack);
        else
            fadeThroughBlackEdit->setCheckState(Qt::PartiallyChecked);
        break;
    }
    default:
        break;
    }
}

void PresetPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    bool const enabled = flags.testFlag(AbstractPropertyModel::Editable);
    bool const visible = flags.testFlag(AbstractPropertyModel::Visible);
    switch (property) {
    case presetFadeTimeProperty:
        fadeTimeEdit->setEnabled(enabled);
        fadeTimeContainer->setVisible(visible);
        fadeTimeLabel->setVisible(visible);
        break;
    case presetTransitionProperty:
        fadeThroughBlackEdit->setEnabled(enabled);
        fadeThroughBlackLabel->setVisible(visible);
        fadeThroughBlackEdit->setVisible(visible);
        break;
    default:
        break;
    }
}

void PresetPropertiesWidget::refreshView()
{
    if (!propertyModel())
        return;
    int const properties[] = {presetNameProperty, presetFadeTimeProperty, presetTransitionProperty};
    // The model is asked again before each read: showing a value may run
    // code that drops it.
    for (int const property : properties) {
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyValue(property, model ? model->value(property) : QVariant());
    }
    for (int const property : properties) {
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyFlags(property, model ? model->flags(property) : AbstractPropertyModel::Flags());
    }
}
