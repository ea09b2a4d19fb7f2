/*
 * Carries colour adjustments between a property model and the rows of the form. A user's edit goes
 * from a slider helper or check box through a handler to send(), which writes it to the bound
 * model; news from the model arrives in updatePropertyValue and updatePropertyFlags and is passed
 * to the controls. Temperature, gamma and low-end boost are exchanged with the model as whole
 * slider positions, and their helpers tie those to the figures in the spin boxes. When the model
 * changes, onPropertyModelChange reads the rows anew, with empty values and flags if there is
 * none.
 */
#include "colour_properties_widget.h"

#include "colour_luminance_properties_widget.h"
#include "colour_properties_helpers.h"
#include "tab_order_chain.h"

#include <widgets/property_view/controlled_property_label.h>
#include <widgets/property_view/spin_box_without_zeros.h>
#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <appengine/parts/solvenor_support_data.h>

#include <models/colour_stages/colour_property_model.h>

#include <gorvik_widgets/buttons/action_check_box.h>
#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_double_spin_box_helper.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace ColourAdjustmentIds {

constexpr int temperature = ColourPropertyModel::TemperatureProperty;
constexpr int gammaProperty = ColourPropertyModel::GammaProperty;
constexpr int lowEndBoost = ColourPropertyModel::LowEndBoostProperty;
constexpr int nightveil = ColourPropertyModel::NightveilProperty;
constexpr int extendedBitDepth = ColourPropertyModel::ExtendedBitDepthProperty;
constexpr int solvenor = ColourPropertyModel::SolvenorProperty;
constexpr int solvenorSupport = ColourPropertyModel::SolvenorSupportProperty;

// The ends of the gamma slider and of the figure shown for it: position 819 reads as 0.20 and
// 16384 as 4.00. The tooltip and the helper's range both use these four constants, so the two
// readings stay in step when an end is changed.
constexpr int gammaMinimum = 819;
constexpr int gammaMaximum = 16384;
constexpr double gammaShownMinimum = 0.2;
constexpr double gammaShownMaximum = 4.0;

// The support record, whatever form the value came in; empty when it
// carries none.
Solvenor::ScopeSupportData readSupportData(QVariant const& value)
{
    if (!value.isValid())
        return std::nullopt;
    int const type = qMetaTypeId<Solvenor::ScopeSupportData>();
    if (value.userType() == type)
        return value.value<Solvenor::ScopeSupportData>();
    // convert() changes a variant in place, so it is given a copy and the caller's value stays as
    // it was.
    QVariant converted = value;
    if (!converted.convert(type))
        return std::nullopt;
    return converted.value<Solvenor::ScopeSupportData>();
}

} // namespace ColourAdjustmentIds

ColourPropertiesWidget::ColourPropertiesWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::ColourPropertiesWidget>(parent)
{
    // setupWidgets uses the form's sliders and boxes straight away, so the base class must have
    // built the form by this point.
    setupWidgets();
    setTabOrderChain(luminancePropertiesWidget, temperatureSlider, temperatureSpinBox, gammaSlider, gammaSpinBox,
                     lowEndBoostSlider, lowEndBoostSpinBox, nightveilEdit, extendedBitDepthEdit, solvenorEdit);
}

ColourPropertiesWidget::~ColourPropertiesWidget() = default;

void ColourPropertiesWidget::setupWidgets()
{
    using namespace ColourAdjustmentIds;
    // A helper joins one slider to its spin box and reports a change of either through one
    // valueChanged signal. The helpers come first because the ranges, page steps and connections
    // below all go through them.
    m_temperatureHelper = new SliderSpinBoxHelper(temperatureSlider, temperatureSpinBox, this);
    m_gammaHelper = new SliderDoubleSpinBoxHelper(gammaSlider, gammaSpinBox, this);
    m_lowEndBoostHelper = new SliderDoubleSpinBoxHelper(lowEndBoostSlider, lowEndBoostSpinBox, this);

    for (GorvikSlider* const slider : {temperatureSlider, gammaSlider, lowEndBoostSlider})
        slider->setPalette(ColourPropertiesHelpers::makeColourSliderPalette(slider, HalcyteColours::nearWhite));
    // A typed value is sent once, when it is finished: the numbers on the
    // way to it ("2000" on the way to "20000") would each become an edit.
    for (QAbstractSpinBox* const box : std::initializer_list<QAbstractSpinBox*>{temperatureSpinBox, gammaSpinBox,
                                                                              lowEndBoostSpinBox})
        box->setKeyboardTracking(false);

    // Slider positions are whole kelvins here, so the default position 6504 has the tooltip 6504K
    // and needs no conversion.
    temperatureSlider->setDefaultValue(6504);
    temperatureSlider->setSnapToolTipFunction(
        [](QVariant const& data) { return QStringLiteral("%1K").arg(data.toInt()); });
    temperatureSpinBox->setSuffix(QStringLiteral("K"));
    m_temperatureHelper->setRange(Range<int>(2000, 11000));
    m_temperatureHelper->setPageStep(100);

    gammaSlider->setDefaultValue(9625);
    gammaSlider->setSnapToolTipFunction([](QVariant const& data) {
        double const a = gammaMinimum, b = gammaMaximum;
        double const c = gammaShownMinimum, d = gammaShownMaximum;
        // A straight line from position to shown figure. The default 9625 gives 0.2 + 8806 * 3.8 /
        // 15565, which reads as 2.35. The test b > a avoids a division by zero if both ends are
        // ever made equal.
        double const shown = b > a ? c + (data.toInt() - a) * (d - c) / (b - a) : c;
        return QString::number(shown, 'f', 2);
    });
    m_gammaHelper->setRange(Range<int>(gammaMinimum, gammaMaximum),
                            Range<double>(gammaShownMinimum, gammaShownMaximum));
    m_gammaHelper->setPageStep(0.1);

    lowEndBoostSlider->setDefaultValue(0);
    lowEndBoostSpinBox->setSuffix(QStringLiteral("%"));
    // A hundred positions make one percent, so a model value of 2550 reads as 25.5%.
    m_lowEndBoostHelper->setRange(Range<int>(0, 10000), Range<double>(0.0, 100.0));
    m_lowEndBoostHelper->setIncrement(0.5);
    m_lowEndBoostHelper->setPageStep(1.0);

    layout()->setContentsMargins(0, 0, 0, 0);

    // Connected after the ranges and defaults are set, so that no signal raised by the setup above
    // reaches a handler.
    connect(m_temperatureHelper, &AbstractSliderSpinBoxHelper::valueChanged, this,
            &ColourPropertiesWidget::onTemperatureChange);
    connect(m_gammaHelper, &AbstractSliderSpinBoxHelper::valueChanged, this, &ColourPropertiesWidget::onGammaChange);
    connect(m_lowEndBoostHelper, &AbstractSliderSpinBoxHelper::valueChanged, this,
            &ColourPropertiesWidget::onLowEndBoostChange);
    connect(nightveilEdit, &QCheckBox::stateChanged, this, &ColourPropertiesWidget::onNightveilStateChange);
    connect(solvenorEdit, &QCheckBox::stateChanged, this, &ColourPropertiesWidget::onSolvenorStateChange);
    connect(extendedBitDepthEdit, &QCheckBox::stateChanged, this,
            [this](int state) { send(extendedBitDepth, QVariant(state == Qt::Checked)); });
}

// The one way from the controls of this block to the model. With no model bound the edit is
// dropped.
void ColourPropertiesWidget::send(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

void ColourPropertiesWidget::onTemperatureChange(int value)
{
    send(ColourAdjustmentIds::temperature, QVariant(value));
}

void ColourPropertiesWidget::onGammaChange(int value)
{
    send(ColourAdjustmentIds::gammaProperty, QVariant(value));
}

void ColourPropertiesWidget::onLowEndBoostChange(int value)
{
    send(ColourAdjustmentIds::lowEndBoost, QVariant(value));
}

// Only a full check counts as on: Qt::PartiallyChecked would be sent as false.
void ColourPropertiesWidget::onNightveilStateChange(int state)
{
    send(ColourAdjustmentIds::nightveil, QVariant(state == Qt::Checked));
}

void ColourPropertiesWidget::onSolvenorStateChange(int state)
{
    send(ColourAdjustmentIds::solvenor, QVariant(state == Qt::Checked));
}

void ColourPropertiesWidget::setPropertyModel(AbstractPropertyModel* model)
{
    TranslatableWidget<AbstractPropertyWidget, Ui::ColourPropertiesWidget>::setPropertyModel(model);
    // The brightness block shares this block's model. A null model is passed on too, so the inner
    // block does not go on holding one that this block has let go.
    luminancePropertiesWidget->setPropertyModel(model);
}

// Shows one model value in its control. The three numbers pass through sliderPosition with scale
// 1.0, since the model already counts in slider positions: a temperature of 20000 is shown as the
// slider's maximum, and NaN reaches updatePropertyControl as an invalid variant. Switches are
// handed on unchanged.
void ColourPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace ColourAdjustmentIds;
    switch (property) {
    case temperature: {
        std::optional<int> const position =
            ColourPropertiesHelpers::sliderPosition(value, 1.0, temperatureSlider->minimum(), temperatureSlider->maximum());
        updatePropertyControl(m_temperatureHelper, position ? QVariant(*position) : QVariant());
        break;
    }
    case gammaProperty: {
        std::optional<int> const position =
            ColourPropertiesHelpers::sliderPosition(value, 1.0, gammaSlider->minimum(), gammaSlider->maximum());
        updatePropertyControl(m_gammaHelper, position ? QVariant(*position) : QVariant());
        break;
    }
    case lowEndBoost: {
        std::optional<int> const position = ColourPropertiesHelpers::sliderPosition(
            value, 1.0, lowEndBoostSlider->minimum(), lowEndBoostSlider->maximum());
        updatePropertyControl(m_lowEndBoostHelper, position ? QVariant(*position) : QVariant());
        break;
    }
    case nightveil:
        updatePropertyControl(nightveilEdit, value);
        break;
    case extendedBitDepth:
        updatePropertyControl(extendedBitDepthEdit, value);
        break;
    case solvenor:
        updatePropertyControl(solvenorEdit, value);
        break;
    // This property only travels from the model to the label; no handler here writes it.
    case solvenorSupport:
        updateSolvenorSupportLabel(value);
        break;
    default:
        break;
    }
}

void ColourPropertiesWidget::updateSolvenorSupportLabel(QVariant const& value) const
{
    Solvenor::ScopeSupportData const support = ColourAdjustmentIds::readSupportData(value);
    // Without a record the old text is cleared as well as hidden, so a stale note cannot reappear
    // later.
    if (!support) {
        solvenorSupportLabel->clear();
        solvenorSupportLabel->hide();
        return;
    }
    std::size_t const count = support->panels.count();
    QString text;
    unsigned int style = 0;
    // State 0 needs at least one listed panel to give a note, while state 2 puts the number of
    // panels into its text: three panels fill %n with 3. Other cases leave the text empty and the
    // style at 0, which also replaces a style left by an earlier record.
    if (support->state == 0 && count >= 1) {
        text = tr("Not supported by all panels");
        style = 5;
    } else if (support->state == 2) {
        text = tr("Not supported by %n panel(s)", nullptr, static_cast<int>(count));
        style = 4;
    }
    solvenorSupportLabel->setText(text);
    solvenorSupportLabel->show();
    // Polishing is completed first, so that the label style goes onto a label that the widget
    // style has already prepared.
    solvenorSupportLabel->ensurePolished();
    HalcyteStyle::get()->setLabelStyle(solvenorSupportLabel, style);
}

void ColourPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    using namespace ColourAdjustmentIds;
    unsigned int const bits = static_cast<unsigned int>(flags);
    switch (property) {
    case temperature:
        ColourPropertiesHelpers::updateColourSliderFlags(temperatureLabel, m_temperatureHelper, flags);
        break;
    case gammaProperty:
        ColourPropertiesHelpers::updateColourSliderFlags(gammaLabel, m_gammaHelper, flags);
        break;
    case lowEndBoost: {
        // Bit 1 decides whether the low-end boost row is seen, bit 0 whether it can be used. Flags
        // of 0x3 show it ready for use, 0x2 shows it greyed out and 0x1 hides it. Label, slider
        // and spin box switch together so that no part of the row is left behind.
        bool const visible = (bits & 0x2u) != 0;
        lowEndBoostLabel->setVisible(visible);
        lowEndBoostSlider->setVisible(visible);
        lowEndBoostSpinBox->setVisible(visible);
        ColourPropertiesHelpers::updateColourSliderFlags(lowEndBoostLabel, m_lowEndBoostHelper, flags);
        break;
    }
    case nightveil:
        nightveilEdit->setEnabled((bits & 0x1u) != 0);
        break;
    case solvenor:
        solvenorEdit->setEnabled((bits & 0x1u) != 0);
        break;
    default:
        break;
    }
}

// Fills the block from the current model, values first and flags second. Without a model the flags
// are zero, which disables the slider rows and both action check boxes and hides the low-end boost
// row.
void ColourPropertiesWidget::onPropertyModelChange()
{
    using namespace ColourAdjustmentIds;
    for (int const property : {temperature, gammaProperty, lowEndBoost, nightveil, extendedBitDepth, solvenor, solvenorSupport}) {
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyValue(property, model ? model->value(property) : QVariant());
    }
    // Shorter than the list above: extended bit depth and the support record have no case in
    // updatePropertyFlags. A property that gains a case there has to be added here too.
    for (int const property : {temperature, gammaProperty, lowEndBoost, nightveil, solvenor}) {
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyFlags(property, model ? model->flags(property) : AbstractPropertyModel::Flags());
    }
}

// The support note is put together at run time with tr(), so a change of language has to build it
// again from the model's record.
void ColourPropertiesWidget::retranslate()
{
    AbstractPropertyModel* const model = propertyModel();
    updatePropertyValue(ColourAdjustmentIds::solvenorSupport,
                        model ? model->value(ColourAdjustmentIds::solvenorSupport) : QVariant());
}
