/*
 * Shows and edits the frame-rate multiplier next to the output rate that results from it. An edit
 * in the spin box goes to the bound model through onFactorValueChange; the model's values and
 * flags come back through the two update methods, which onPropertyModelChange also calls to fill
 * the widget after a new model is bound. The platform definition arrives separately and sets the
 * upper end of the spin box.
 */
#include "frm_properties_widget.h"

#include <widgets/style/halcyte_style.h>

#include <models/output/output_property_model.h>

#include <halcyte_objects/platform/platform_definition.h>

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

namespace FrmPropertiesWidgetParts {

constexpr int outputRateProperty = OutputPropertyModel::OutputFrameRateProperty;
constexpr int factorProperty = OutputPropertyModel::MultiplicationFactorProperty;
// A bit tested in the output rate's flags, beside the ordinary Editable and Visible flags.
constexpr unsigned int outOfRangeFlag = 0x1000;
constexpr unsigned int whiteLabelStyle = 2;
constexpr unsigned int redLabelStyle = 4;

} // namespace FrmPropertiesWidgetParts

FrmPropertiesWidget::FrmPropertiesWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
{
    // The widgets must exist before retranslate() sets their texts.
    setupWidgets();
    retranslate();
}

FrmPropertiesWidget::~FrmPropertiesWidget() = default;

void FrmPropertiesWidget::setupWidgets()
{
    m_factorLabel = new QLabel(this);
    m_factorLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_outputRateLabel = new QLabel(this);
    m_factorSpinBox = new QSpinBox(this);
    // A new spin box starts at 0, so this range lifts its value to 1. The connection is made
    // afterwards, which keeps that change from reaching the slot.
    m_factorSpinBox->setRange(1, 1);
    connect(m_factorSpinBox, qOverload<int>(&QSpinBox::valueChanged), this, &FrmPropertiesWidget::onFactorValueChange);

    auto* const layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_factorLabel, 0, 0);
    layout->addWidget(m_factorSpinBox, 0, 1);
    layout->addWidget(m_outputRateLabel, 0, 2);
    layout->setColumnStretch(2, 1);
}

void FrmPropertiesWidget::setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition)
{
    // The lower bound of 1 keeps the range from turning upside down: a multiplier of 4 gives 1 to
    // 4, while 0 or a missing definition gives 1 to 1. Until a larger range is set, the box cannot
    // hold a factor above 1.
    int const largest = definition ? int(std::max(1u, definition->getMaximumFrameMultiplier())) : 1;
    m_factorSpinBox->setRange(1, largest);
}

void FrmPropertiesWidget::onFactorValueChange(int factor)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(FrmPropertiesWidgetParts::factorProperty, factor);
}

void FrmPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    if (property == FrmPropertiesWidgetParts::factorProperty)
        updatePropertyControl(m_factorSpinBox, value);
    else if (property == FrmPropertiesWidgetParts::outputRateProperty)
        m_outputRateLabel->setText(QStringLiteral("= ") + QString::number(value.toDouble(), 'f', 2)
                                   + QStringLiteral("Hz"));
}

void FrmPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    using namespace FrmPropertiesWidgetParts;
    if (property == factorProperty) {
        // Disables the whole section, labels included, not just the spin box.
        setEnabled(flags.testFlag(AbstractPropertyModel::Editable));
    } else if (property == outputRateProperty) {
        m_outputRateLabel->setVisible(flags.testFlag(AbstractPropertyModel::Visible));
        // Polished first, so that the style's own label styling does not
        // overwrite this one later.
        m_outputRateLabel->ensurePolished();
        HalcyteStyle::get()->setLabelStyle(m_outputRateLabel,
                                           (unsigned(flags) & outOfRangeFlag) ? redLabelStyle : whiteLabelStyle);
    }
}

// Without a model, invalid values and empty flags are passed on, which disables the section and
// hides the rate.
void FrmPropertiesWidget::onPropertyModelChange()
{
    using namespace FrmPropertiesWidgetParts;
    AbstractPropertyModel* const model = propertyModel();
    for (int property : {outputRateProperty, factorProperty})
        updatePropertyValue(property, model ? model->value(property) : QVariant());
    for (int property : {outputRateProperty, factorProperty})
        updatePropertyFlags(property, model ? model->flags(property) : AbstractPropertyModel::Flags());
}

void FrmPropertiesWidget::retranslate()
{
    m_factorLabel->setText(tr("Multiplier"));
    // Qt shows this text in place of the number at the box's minimum, so "Off" stands for factor
    // 1. Changing the minimum would move "Off" to another factor.
    m_factorSpinBox->setSpecialValueText(tr("Off"));
}
