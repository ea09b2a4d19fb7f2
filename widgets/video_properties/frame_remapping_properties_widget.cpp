/*
 * Lets the user switch frame remapping on and hosts the rows that edit the single slots. The check
 * box is this widget's only editable property; the rows are handed the same model and work on it
 * themselves. Values drive the check box, while the visible flags of two other properties decide
 * whether the rows and the warning are shown. A model change replays that one value and those two
 * flags, so the section is right before any change arrives.
 */
#include "frame_remapping_properties_widget.h"

#include <widgets/controls/frame_remapping_widget_array.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <models/output/output_property_model.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>

namespace FrameRemappingPropertiesWidgetParts {

constexpr int enabledProperty = OutputPropertyModel::FrameRemappingEnabledProperty;
constexpr int warningProperty = OutputPropertyModel::FrameRemappingShownProperty;
// The first slot's type property stands for the whole array: its visible flag alone shows or hides
// all rows.
constexpr int firstSlotTypeProperty = OutputPropertyModel::RemappingTypeFamily;

} // namespace FrameRemappingPropertiesWidgetParts

FrameRemappingPropertiesWidget::FrameRemappingPropertiesWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
{
    // The widgets have to exist first, since retranslate writes straight to the labels.
    setupWidgets();
    retranslate();
}

FrameRemappingPropertiesWidget::~FrameRemappingPropertiesWidget() = default;

void FrameRemappingPropertiesWidget::setupWidgets()
{
    m_enableLabel = new QLabel(this);
    m_enableLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_enableBox = new QCheckBox(this);
    connect(m_enableBox, &QCheckBox::stateChanged, this, &FrameRemappingPropertiesWidget::onEnableStateChange);
    m_slotArray = new FrameRemappingWidgetArray(this);
    // Its visibility follows the model's flags, never its row count.
    m_slotArray->setAlwaysVisible(true);
    m_warningLabel = new QLabel(this);
    m_warningLabel->setWordWrap(true);
    QPalette palette = m_warningLabel->palette();
    // All colour groups are set, so the text stays red when the section is disabled or its window
    // is inactive.
    palette.setBrush(QPalette::All, QPalette::WindowText, HalcyteColours::red);
    m_warningLabel->setPalette(palette);

    auto* const layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_enableLabel, 0, 0);
    layout->addWidget(m_enableBox, 0, 1);
    // The rows and the warning span both columns, which leaves the enable label as the only item
    // in column 0 alone. The empty row 3 takes the spare height and keeps the rest at the top.
    layout->addWidget(m_slotArray, 1, 0, 1, 2);
    layout->addWidget(m_warningLabel, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(1, 1);
    setTabOrder(m_enableBox, m_slotArray);
}

void FrameRemappingPropertiesWidget::setPropertyModel(AbstractPropertyModel* model)
{
    TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>::setPropertyModel(model);
    // The rows need the model directly, because updatePropertyValue here handles nothing but the
    // enabled property and passes nothing on.
    m_slotArray->setPropertyModel(model);
}

void FrameRemappingPropertiesWidget::onEnableStateChange(int state)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(FrameRemappingPropertiesWidgetParts::enabledProperty, state == Qt::Checked);
}

void FrameRemappingPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    if (property == FrameRemappingPropertiesWidgetParts::enabledProperty)
        updatePropertyControl(m_enableBox, value);
}

// Only visibility is taken from the flags; the editable flag has no effect in this method.
void FrameRemappingPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    bool const visible = flags.testFlag(AbstractPropertyModel::Visible);
    if (property == FrameRemappingPropertiesWidgetParts::warningProperty)
        m_warningLabel->setVisible(visible);
    else if (property == FrameRemappingPropertiesWidgetParts::firstSlotTypeProperty)
        m_slotArray->setVisible(visible);
}

void FrameRemappingPropertiesWidget::onPropertyModelChange()
{
    using namespace FrameRemappingPropertiesWidgetParts;
    AbstractPropertyModel* const model = propertyModel();
    updatePropertyValue(enabledProperty, model ? model->value(enabledProperty) : QVariant());
    // Without a model the empty flags hide both the rows and the warning.
    for (int property : {firstSlotTypeProperty, warningProperty})
        updatePropertyFlags(property, model ? model->flags(property) : AbstractPropertyModel::Flags());
}

void FrameRemappingPropertiesWidget::retranslate()
{
    m_enableLabel->setText(tr("Enable"));
    m_warningLabel->setText(
        tr("Frame Remapping could be used to create flashing or flickering effects, with potential to cause "
           "disorientation or discomfort, or to be a risk factor for photosensitive epilepsy"));
}
