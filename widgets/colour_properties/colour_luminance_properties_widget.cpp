/*
 * Shows luminance, overdrive and the brightness limit of a bound property model and sends edits
 * back to it. The constructor builds the rows in code, sets the starting ranges and then connects
 * the controls to the on... handlers, which all end in send(). In the other direction
 * updatePropertyValue and updatePropertyFlags sort the model's data by property number, and
 * onPropertyModelChange replays them for a new or removed model. The visibility of the limit spin
 * box depends on both the model's value and the embedder's choice, held in
 * m_brightnessLimitVisible.
 */
#include "colour_luminance_properties_widget.h"

#include "colour_properties_helpers.h"

#include <widgets/property_view/controlled_property_label.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_widgets/buttons/action_check_box.h>
#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

namespace LuminanceWidgetIds {

// These numbers are the keys passed to the model's value, flags, setValue and metaData, so they
// must agree with the model's own numbering.
constexpr int luminance = 4;
constexpr int maxLuminance = 5;
constexpr int effectiveMaxLuminance = 6;
constexpr int commonMaxLuminance = 7;
constexpr int overdrive = 8;
constexpr int brightnessLimitEnabled = 9;
constexpr int brightnessLimitValue = 10;

ControlledPropertyLabel* makeRowLabel(QWidget* parent)
{
    auto* const label = new ControlledPropertyLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace LuminanceWidgetIds

ColourLuminancePropertiesWidget::ColourLuminancePropertiesWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
{
    using namespace LuminanceWidgetIds;
    m_brightnessLabel = makeRowLabel(this);
    m_luminanceSlider = new GorvikSlider(Qt::Horizontal, this);
    m_luminanceSlider->setObjectName(QStringLiteral("luminanceSlider"));
    m_luminanceSpinBox = new QSpinBox(this);
    m_luminanceSpinBox->setObjectName(QStringLiteral("luminanceSpinBox"));
    // Edits of the slider and of the spin box are both taken from this helper's valueChanged;
    // neither control is connected to the model directly.
    m_luminanceHelper = new SliderSpinBoxHelper(m_luminanceSlider, m_luminanceSpinBox, this);
    m_overdriveLabel = makeRowLabel(this);
    m_overdriveEdit = new ActionCheckBox(this);
    m_overdriveEdit->setObjectName(QStringLiteral("overdriveEdit"));
    m_brightnessLimitLabel = makeRowLabel(this);
    m_brightnessLimitEdit = new ActionCheckBox(this);
    m_brightnessLimitEdit->setObjectName(QStringLiteral("brightnessLimitEdit"));
    m_brightnessLimitSpinBox = new QSpinBox(this);
    m_brightnessLimitSpinBox->setObjectName(QStringLiteral("brightnessLimitSpinBox"));

    auto* const grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_brightnessLabel, 0, 0);
    grid->addWidget(m_luminanceSlider, 0, 1);
    grid->addWidget(m_luminanceSpinBox, 0, 2);
    grid->addWidget(m_overdriveLabel, 1, 0);
    grid->addWidget(m_overdriveEdit, 1, 1);
    grid->addWidget(m_brightnessLimitLabel, 2, 0);
    // Made without a parent; addLayout hands it to the grid. The check box and spin box in it
    // remain children of this widget.
    auto* const limitRow = new QHBoxLayout;
    limitRow->addWidget(m_brightnessLimitEdit);
    limitRow->addWidget(m_brightnessLimitSpinBox);
    grid->addLayout(limitRow, 2, 1);

    m_luminanceSlider->setPalette(
        ColourPropertiesHelpers::makeColourSliderPalette(m_luminanceSlider, HalcyteColours::nearWhite));
    m_luminanceSpinBox->setSuffix(QStringLiteral("Nits"));
    // A starting range only: effectiveMaxLuminance replaces the upper end when its value arrives.
    // The limit spin box below keeps its fixed range of 0 to 10000.
    m_luminanceHelper->setRange(Range<int>(0, 4000));
    m_luminanceHelper->setPageStep(100);
    // The data handed in is what addSnapValue stored with the snap point, a property number.
    m_luminanceSlider->setSnapToolTipFunction([this](QVariant const& data) { return snapToolTip(data); });
    m_brightnessLimitSpinBox->setSuffix(QStringLiteral("Nits"));
    m_brightnessLimitSpinBox->setRange(0, 10000);

    connect(m_luminanceHelper, &AbstractSliderSpinBoxHelper::valueChanged, this,
            &ColourLuminancePropertiesWidget::onLuminanceChange);
    connect(m_overdriveEdit, &QCheckBox::stateChanged, this, &ColourLuminancePropertiesWidget::onOverdriveStateChange);
    connect(m_brightnessLimitEdit, &QCheckBox::stateChanged, this,
            &ColourLuminancePropertiesWidget::onBrightnessLimitStateChange);
    // qOverload names the int signal, since QSpinBox::valueChanged can also have a string
    // overload.
    connect(m_brightnessLimitSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &ColourLuminancePropertiesWidget::onBrightnessLimitValueChange);

    // Each call places its second widget after its first, so the pairs must overlap and run in
    // this order to form one chain.
    setTabOrder(m_luminanceSlider, m_luminanceSpinBox);
    setTabOrder(m_luminanceSpinBox, m_overdriveEdit);
    setTabOrder(m_overdriveEdit, m_brightnessLimitEdit);
    setTabOrder(m_brightnessLimitEdit, m_brightnessLimitSpinBox);
}

ColourLuminancePropertiesWidget::~ColourLuminancePropertiesWidget() = default;

QString ColourLuminancePropertiesWidget::snapToolTip(QVariant const& data) const
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return QString();
    // For the snap point of maxLuminance the data is 5, so this asks for metaData(5, 0).
    return model->metaData(data.toInt(), 0).toString();
}

// The single way out for edits. The model is fetched for each edit, and without one the edit is
// dropped.
void ColourLuminancePropertiesWidget::send(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

void ColourLuminancePropertiesWidget::onLuminanceChange(int value)
{
    send(LuminanceWidgetIds::luminance, QVariant(value));
}

void ColourLuminancePropertiesWidget::onOverdriveStateChange(int state)
{
    // Anything other than fully checked counts as off, including a partially checked state.
    send(LuminanceWidgetIds::overdrive, QVariant(state == Qt::Checked));
}

void ColourLuminancePropertiesWidget::onBrightnessLimitStateChange(int state)
{
    send(LuminanceWidgetIds::brightnessLimitEnabled, QVariant(state == Qt::Checked));
}

void ColourLuminancePropertiesWidget::onBrightnessLimitValueChange(int value)
{
    send(LuminanceWidgetIds::brightnessLimitValue, QVariant(value));
}

void ColourLuminancePropertiesWidget::setOverdriveVisible(bool visible)
{
    m_overdriveLabel->setVisible(visible);
    m_overdriveEdit->setVisible(visible);
}

// The flag is stored first because the spin box update reads it. The limit state is then read back
// from the model, with false as the fallback, so showing the row doesn't reveal the spin box of a
// limit that is off.
void ColourLuminancePropertiesWidget::setBrightnessLimitVisible(bool visible)
{
    m_brightnessLimitVisible = visible;
    m_brightnessLimitLabel->setVisible(visible);
    m_brightnessLimitEdit->setVisible(visible);
    updateBrightnessLimitSpinBoxVisibility(readModelValue<bool>(LuminanceWidgetIds::brightnessLimitEnabled, false));
}

// Both conditions must hold: a limit that is on stays without its spin box while the embedder
// hides the row.
void ColourLuminancePropertiesWidget::updateBrightnessLimitSpinBoxVisibility(bool limitOn)
{
    m_brightnessLimitSpinBox->setVisible(limitOn && m_brightnessLimitVisible);
}

void ColourLuminancePropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace LuminanceWidgetIds;
    switch (property) {
    case luminance: {
        // A live control hands a double; keep it within the slider so the
        // conversion is defined whatever the number.
        std::optional<int> const position = ColourPropertiesHelpers::sliderPosition(
            value, 1.0, m_luminanceSlider->minimum(), m_luminanceSlider->maximum());
        // Having no position is passed on as an invalid QVariant, not as a luminance of 0.
        updatePropertyControl(m_luminanceHelper, position ? QVariant(*position) : QVariant());
        break;
    }
    case maxLuminance:
    case commonMaxLuminance: {
        // The property number tags the snap point. Removing by tag first lets a new value replace
        // the old mark, and leaves the mark of the other property alone. With no position the mark
        // goes to 0.
        QVariant const data(property);
        m_luminanceSlider->removeSnapValue(data);
        std::optional<int> const position = ColourPropertiesHelpers::sliderPosition(value, 1.0, 0, 0xFFFF);
        m_luminanceSlider->addSnapValue(position.value_or(0), data);
        break;
    }
    case effectiveMaxLuminance: {
        // A smaller range may pull the current value down, for instance from 3000 to a new maximum
        // of 2000. Blocking the helper keeps that from reaching onLuminanceChange and being sent
        // as an edit.
        QSignalBlocker const blocker(m_luminanceHelper);
        std::optional<int> const maximum = ColourPropertiesHelpers::sliderPosition(value, 1.0, 0, 0x1FFFF);
        // With no position the range shrinks to 0 to 0.
        m_luminanceHelper->setRange(Range<int>(0, maximum.value_or(0)));
        break;
    }
    case overdrive:
        updatePropertyControl(m_overdriveEdit, value);
        break;
    case brightnessLimitEnabled:
        updatePropertyControl(m_brightnessLimitEdit, value);
        // Follows the value just shown; an invalid one converts to false and hides the spin box.
        updateBrightnessLimitSpinBoxVisibility(value.toBool());
        break;
    case brightnessLimitValue:
        // The cast selects the updatePropertyControl overload for QAbstractSpinBox.
        updatePropertyControl(static_cast<QAbstractSpinBox*>(m_brightnessLimitSpinBox), value);
        break;
    default:
        break;
    }
}

void ColourLuminancePropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    using namespace LuminanceWidgetIds;
    // The flags are tested as plain bits. With 0x1001, for example, the luminance controls are
    // enabled and the label gets setControlled(true, false).
    unsigned int const bits = static_cast<unsigned int>(flags);
    switch (property) {
    case luminance:
        m_luminanceHelper->setEnabled((bits & 0x1u) != 0);
        m_brightnessLabel->setControlled((bits & 0x1000u) != 0, (bits & 0x2000u) != 0);
        break;
    case overdrive:
        m_overdriveEdit->setEnabled((bits & 0x1u) != 0);
        break;
    default:
        break;
    }
}

void ColourLuminancePropertiesWidget::onPropertyModelChange()
{
    using namespace LuminanceWidgetIds;
    for (int const property : {luminance, maxLuminance, effectiveMaxLuminance, commonMaxLuminance, overdrive,
                               brightnessLimitEnabled, brightnessLimitValue}) {
        // Asked again each time: showing a value may run code that drops it.
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyValue(property, model ? model->value(property) : QVariant());
    }
    // Only the properties that updatePropertyFlags handles are listed, so a new case there needs
    // an entry here. Without a model the empty flags disable the luminance controls and the
    // overdrive box.
    for (int const property : {luminance, overdrive}) {
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyFlags(property, model ? model->flags(property) : AbstractPropertyModel::Flags());
    }
}

void ColourLuminancePropertiesWidget::retranslate()
{
    m_brightnessLabel->setText(tr("Brightness"));
    m_overdriveLabel->setText(tr("Enable Overdrive"));
    m_brightnessLimitLabel->setText(tr("Enable Brightness Limit"));
}
