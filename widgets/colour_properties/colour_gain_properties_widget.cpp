/*
 * Ties four slider and spin box pairs to properties 21 to 24 of the bound property model. A helper
 * joins each pair and sits in m_helpers at index property - 21; its valueChanged carries an edit
 * to the model. Values and flags travel the other way through the two update methods, which
 * onPropertyModelChange calls for all four rows when the model changes. setupWidgets has to fill
 * m_helpers before any of these updates arrive.
 */
#include "colour_gain_properties_widget.h"

#include "colour_properties_helpers.h"
#include "tab_order_chain.h"

#include <widgets/property_view/controlled_property_label.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_double_spin_box_helper.h>

#include <QColor>
#include <QDoubleSpinBox>
#include <QLayout>

namespace ColourGainIds {

constexpr int firstGain = 21;
constexpr int lastGain = 24;
constexpr int fullGain = 65535;

} // namespace ColourGainIds

ColourGainPropertiesWidget::ColourGainPropertiesWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::ColourGainPropertiesWidget>(parent)
{
    setupWidgets();
    setTabOrderChain(intensityGainSlider, intensityGainSpinBox, redGainSlider, redGainSpinBox, greenGainSlider,
                     greenGainSpinBox, blueGainSlider, blueGainSpinBox);
}

ColourGainPropertiesWidget::~ColourGainPropertiesWidget() = default;

void ColourGainPropertiesWidget::setupWidgets()
{
    using namespace ColourGainIds;
    struct Row
    {
        GorvikSlider* slider;
        QDoubleSpinBox* spinBox;
        QColor colour;
    };
    // The order must follow the property numbers, because row i is bound to firstGain + i: green
    // is row 2 and so property 23. The label array in updatePropertyFlags relies on the same
    // order.
    Row const rows[] = {
        {intensityGainSlider, intensityGainSpinBox, HalcyteColours::nearWhite},
        {redGainSlider, redGainSpinBox, QColor(Qt::red)},
        {greenGainSlider, greenGainSpinBox, HalcyteColours::dullGreen},
        {blueGainSlider, blueGainSpinBox, QColor(Qt::blue)},
    };
    for (int i = 0; i < 4; ++i) {
        Row const& row = rows[i];
        row.slider->setPalette(ColourPropertiesHelpers::makeColourSliderPalette(row.slider, row.colour));
        row.slider->setDefaultValue(fullGain);
        row.spinBox->setSuffix(QStringLiteral("%"));
        // Steps of 0.05 need two decimals, so this replaces the single decimal set by the form.
        row.spinBox->setDecimals(2);
        // Typing sends once, when the edit is finished.
        row.spinBox->setKeyboardTracking(false);
        auto* const helper = new SliderDoubleSpinBoxHelper(row.slider, row.spinBox, this);
        // 65535 raw units cover 100 %, so 0.01 % in the spin box is about 6.55 raw units.
        helper->setRange(Range<int>(0, fullGain), Range<double>(0.0, 100.0));
        helper->setIncrement(0.05);
        helper->setPageStep(0.05);
        int const property = firstGain + i;
        // The property number is captured by value, one per row. The model is looked up at the
        // time of the edit, so a later binding takes effect and an edit without a model is
        // dropped.
        connect(helper, &AbstractSliderSpinBoxHelper::valueChanged, this, [this, property](int value) {
            if (AbstractPropertyModel* const model = propertyModel())
                model->setValue(property, QVariant(value));
        });
        m_helpers[static_cast<std::size_t>(i)] = helper;
    }
    layout()->setContentsMargins(0, 0, 0, 0);
}

void ColourGainPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace ColourGainIds;
    // Must precede the index calculation: property 20 would give -1, which becomes a huge index as
    // std::size_t.
    if (property < firstGain || property > lastGain)
        return;
    std::optional<int> const position = ColourPropertiesHelpers::sliderPosition(value, 1.0, 0, fullGain);
    // A missing position is passed on as an invalid QVariant, which keeps it distinct from a gain
    // of 0.
    updatePropertyControl(m_helpers[static_cast<std::size_t>(property - firstGain)],
                          position ? QVariant(*position) : QVariant());
}

void ColourGainPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    using namespace ColourGainIds;
    ControlledPropertyLabel* const labels[] = {intensityGainLabel, redGainLabel, greenGainLabel, blueGainLabel};
    if (property < firstGain || property > lastGain)
        return;
    std::size_t const row = static_cast<std::size_t>(property - firstGain);
    ColourPropertiesHelpers::updateColourSliderFlags(labels[row], m_helpers[row], flags);
}

void ColourGainPropertiesWidget::onPropertyModelChange()
{
    using namespace ColourGainIds;
    // Without a model the rows receive invalid values here and empty flags in the second loop.
    for (int property = firstGain; property <= lastGain; ++property) {
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyValue(property, model ? model->value(property) : QVariant());
    }
    for (int property = firstGain; property <= lastGain; ++property) {
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyFlags(property, model ? model->flags(property) : AbstractPropertyModel::Flags());
    }
}
