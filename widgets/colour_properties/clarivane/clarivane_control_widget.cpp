/*
 * Ties the form's sliders, spin boxes, check boxes and combo to a property model in both
 * directions. An edit fires a signal handler that passes a property id and a value to send(),
 * which writes them to the model if there is one. Values coming back enter through
 * updatePropertyValue(), which routes them by id to the matching control, container or plot. A
 * change of model replays the values first and the flags second through the two update methods.
 * The slider pairs are looked up by index, so Pair, pairProperties and the local slider and label
 * arrays must keep one order.
 */
#include "clarivane_control_widget.h"

#include "clarivane_plot_widget.h"

#include "../colour_properties_helpers.h"
#include "../tab_order_chain.h"

#include <widgets/property_view/controlled_property_label.h>
#include <widgets/property_view/spin_box_without_zeros.h>
#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/layout_helpers.h>

#include <halcyte_objects/colour/clarivane_simulation.h>
#include <halcyte_objects/colour/clarivane_spectra.h>

#include <gorvik_widgets/buttons/action_check_box.h>
#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_double_spin_box_helper.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

namespace ClarivaneControlIds {

// onPropertyModelChange() walks these ids as numeric runs, 11 to 19 for values and 11 to 17 for
// flags. A new id inside a run is picked up there; one outside needs its own call, as 32 has.
constexpr int enabled = 11;
constexpr int preference = 12;
constexpr int boost = 13;
constexpr int balanceEnabled = 14;
constexpr int redBalance = 15;
constexpr int greenBalance = 16;
constexpr int blueBalance = 17;
constexpr int previewTemperature = 18;
constexpr int previewPanelInfos = 19;
constexpr int previewBatchHash = 20;
constexpr int previewGains = 32;

// The property of each double pair, in pair order.
constexpr int pairProperties[] = {preference, boost, redBalance, greenBalance, blueBalance};

// Turns a property id into its index in pairProperties, which is also its Pair: 15 gives 2,
// RedBalance. An id without a slider pair gives -1, and the callers then go on to their other
// cases.
int pairOf(int property)
{
    for (int i = 0; i < ClarivaneControlWidget::PairCount; ++i)
        if (pairProperties[i] == property)
            return i;
    return -1;
}

} // namespace ClarivaneControlIds

ClarivaneControlWidget::ClarivaneControlWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::ClarivaneControlWidget>(parent)
{
    // The controls used from here on are form members that start as null, so the base must have
    // run setupUi() by now. previewWidget must also have a layout of its own, as its margins are
    // cleared below.
    setupWidgets();
    clarivaneControlLayout->setColumnStretch(1, 1);
    for (QLayout* const layout : {static_cast<QLayout*>(clarivaneControlLayout), static_cast<QLayout*>(containerGridLayout),
                                  static_cast<QLayout*>(spectralBalanceLayout),
                                  static_cast<QLayout*>(spectralPreferenceSublayout), previewWidget->layout()})
        layout->setContentsMargins(0, 0, 0, 0);
    setTabOrderChain(clarivaneEdit, spectralPreferenceSlider, spectralPreferenceSpinBox, spectralBoostSlider,
                     spectralBoostSpinBox, spectralBalanceEdit, redSpectralSlider, redSpectralSpinBox,
                     greenSpectralSlider, greenSpectralSpinBox, blueSpectralSlider, blueSpectralSpinBox);
}

ClarivaneControlWidget::~ClarivaneControlWidget() = default;

void ClarivaneControlWidget::setupWidgets()
{
    using namespace ClarivaneControlIds;
    m_pairs[Preference] = new SliderDoubleSpinBoxHelper(spectralPreferenceSlider, spectralPreferenceSpinBox, this);
    spectralPreferenceSpinBox->setDecimals(2);
    spectralPreferenceSpinBox->setSuffix(QStringLiteral("%"));
    // Slider positions are hundredths of the shown value, so position 5025 is 50.25%. The
    // valueChanged handlers divide by the same 100, so a different scale here would send wrong
    // values.
    m_pairs[Preference]->setRange(Range<int>(0, 10000), Range<double>(0.0, 100.0));
    // Defaults are given in slider positions, not in shown units: 10000 is 100%.
    spectralPreferenceSlider->setDefaultValue(10000);

    m_pairs[Boost] = new SliderDoubleSpinBoxHelper(spectralBoostSlider, spectralBoostSpinBox, this);
    spectralBoostSpinBox->setDecimals(2);
    spectralBoostSpinBox->setPrefix(QStringLiteral("x"));
    // Position 250 is x2.50, and the default of 100 is x1.00, the lower end.
    m_pairs[Boost]->setRange(Range<int>(100, 500), Range<double>(1.0, 5.0));
    spectralBoostSlider->setDefaultValue(100);

    struct Balance
    {
        Pair pair;
        GorvikSlider* slider;
        QDoubleSpinBox* spinBox;
        QColor colour;
    };
    Balance const balances[] = {
        {RedBalance, redSpectralSlider, redSpectralSpinBox, QColor(255, 0, 0)},
        {GreenBalance, greenSpectralSlider, greenSpectralSpinBox, HalcyteColours::dullGreen},
        {BlueBalance, blueSpectralSlider, blueSpectralSpinBox, QColor(0, 0, 255)},
    };
    for (Balance const& balance : balances) {
        auto* const helper = new SliderDoubleSpinBoxHelper(balance.slider, balance.spinBox, this);
        balance.spinBox->setDecimals(2);
        balance.spinBox->setSuffix(QStringLiteral("%"));
        // Without keyboard tracking the spin box reports a typed number once editing ends, not
        // after each digit, so typing 25 does not send 2 first.
        balance.spinBox->setKeyboardTracking(false);
        // A balance runs both ways around 0: position -2550 is -25.50%.
        helper->setRange(Range<int>(-10000, 10000), Range<double>(-100.0, 100.0));
        helper->setIncrement(0.05);
        helper->setPageStep(0.1);
        balance.slider->setDefaultValue(0);
        balance.slider->setPalette(ColourPropertiesHelpers::makeColourSliderPalette(balance.slider, balance.colour));
        // Stored by Pair and not by loop position, so the row order in balances does not matter.
        m_pairs[balance.pair] = helper;
    }

    // Connected only after the ranges are set, so nothing the setup above changes reaches send().
    // Each lambda copies its property id because the loop variable is gone when the signal fires.
    for (int i = 0; i < PairCount; ++i) {
        int const property = pairProperties[i];
        connect(m_pairs[static_cast<std::size_t>(i)], &AbstractSliderSpinBoxHelper::valueChanged, this,
                [this, property](int position) { send(property, QVariant(position / 100.0)); });
    }
    // A partially checked state counts as off, both here and for the balance switch.
    connect(clarivaneEdit, &QCheckBox::stateChanged, this,
            [this](int state) { send(enabled, QVariant(state == Qt::Checked)); });
    connect(spectralBalanceEdit, &QCheckBox::stateChanged, this,
            [this](int state) { send(balanceEnabled, QVariant(state == Qt::Checked)); });
    setupPreviewWidgets();
}

void ClarivaneControlWidget::setupPreviewWidgets()
{
    using namespace ClarivaneControlIds;
    m_temperatureHelper = new SliderSpinBoxHelper(previewTemperatureSlider, previewTemperatureSpinBox, this);
    // Positions are kelvin with no scaling, so the handler sends them as they are, as an unsigned
    // int.
    m_temperatureHelper->setRange(Range<int>(2000, 11000));
    previewTemperatureSpinBox->setSuffix(QStringLiteral("K"));
    previewTemperatureSpinBox->setSingleStep(100);
    previewTemperatureSlider->setSingleStep(100);
    previewTemperatureSlider->setDefaultValue(6504);
    previewTemperatureSlider->setSnapToolTipFunction(
        [](QVariant const& data) { return QStringLiteral("%1K").arg(data.toInt()); });
    QPalette palette = this->palette();
    // Set for all three groups, so the highlight keeps its colour when the window loses focus or
    // the slider is disabled.
    for (QPalette::ColorGroup const group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Highlight, HalcyteColours::nearWhite);
    previewTemperatureSlider->setPalette(palette);

    connect(m_temperatureHelper, &AbstractSliderSpinBoxHelper::valueChanged, this,
            [this](int position) { send(previewTemperature, QVariant(static_cast<unsigned int>(position))); });
    connect(previewTypeEdit, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        // The index is -1 when nothing is selected, as in an empty combo, and there is no hash to
        // send then.
        if (index >= 0)
            send(previewBatchHash, previewTypeEdit->itemData(index, Qt::UserRole));
    });
    {
        // The handler above is already connected; the blocker keeps this starting value from being
        // sent as if the user had chosen it.
        QSignalBlocker const blocker(m_temperatureHelper);
        m_temperatureHelper->setValue(6504);
    }
}

// The handlers' one way out to the model. With no model bound the edit is dropped.
void ClarivaneControlWidget::send(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

void ClarivaneControlWidget::fillPreviewTypes(QVariant const& value)
{
    using namespace ClarivaneControlIds;
    {
        // Clearing the combo and adding the first item both change the current index. Unblocked,
        // each refill would send a hash to the model and overwrite the stored choice.
        QSignalBlocker const blocker(previewTypeEdit);
        previewTypeEdit->clear();
        BatchHashToRgbfParamsMap const types = value.value<BatchHashToRgbfParamsMap>();
        for (auto entry = types.cbegin(); entry != types.cend(); ++entry) {
            // An entry with a null params pointer is still listed, with an empty name, so its hash
            // can be found.
            QString const name = entry.value() ? entry.value()->name : QString();
            previewTypeEdit->addItem(name, QVariant(static_cast<unsigned int>(entry.key())));
        }
        // The choice is read back from the model because clear() has just lost it. This also makes
        // the list and the hash independent of the order in which they arrive.
        AbstractPropertyModel* const model = propertyModel();
        QVariant const chosen = model ? model->value(previewBatchHash) : QVariant();
        if (chosen.isValid()) {
            // Searched as an unsigned int, the type the item data was stored with above.
            int const index = previewTypeEdit->findData(QVariant(chosen.toUInt()), Qt::UserRole);
            if (index >= 0)
                previewTypeEdit->setCurrentIndex(index);
        }
    }
    // The combo's new width moves the columns.
    retranslate();
}

void ClarivaneControlWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace ClarivaneControlIds;
    int const pair = pairOf(property);
    if (pair >= 0) {
        GorvikSlider* const sliders[] = {spectralPreferenceSlider, spectralBoostSlider, redSpectralSlider,
                                         greenSpectralSlider, blueSpectralSlider};
        GorvikSlider* const slider = sliders[pair];
        // The stored value is scaled by 100 to a slider position, the reverse of the handlers'
        // division: a boost of 2.5 belongs at 250. Without a position the control gets an invalid
        // QVariant.
        std::optional<int> const position =
            ColourPropertiesHelpers::sliderPosition(value, 100.0, slider->minimum(), slider->maximum());
        updatePropertyControl(m_pairs[static_cast<std::size_t>(pair)], position ? QVariant(*position) : QVariant());
        return;
    }
    switch (property) {
    case enabled:
        updatePropertyControl(clarivaneEdit, value);
        // The switch itself lies outside the container, so it stays in view to turn the block on
        // again. An invalid value counts as false and hides the container.
        clarivaneContainer->setVisible(value.toBool());
        break;
    case balanceEnabled:
        updatePropertyControl(spectralBalanceEdit, value);
        spectralBalanceContainer->setEnabled(value.toBool());
        break;
    case previewTemperature: {
        std::optional<int> const position = ColourPropertiesHelpers::sliderPosition(
            value, 1.0, previewTemperatureSlider->minimum(), previewTemperatureSlider->maximum());
        updatePropertyControl(m_temperatureHelper, position ? QVariant(*position) : QVariant());
        break;
    }
    case previewPanelInfos:
        fillPreviewTypes(value);
        break;
    case previewBatchHash: {
        if (!value.isValid())
            break;
        int const index = previewTypeEdit->findData(QVariant(value.toUInt()), Qt::UserRole);
        // A hash that is not in the list leaves the selection alone; fillPreviewTypes() looks it
        // up again when the list arrives.
        if (index >= 0) {
            QSignalBlocker const blocker(previewTypeEdit);
            previewTypeEdit->setCurrentIndex(index);
        }
        break;
    }
    case previewGains: {
        Clarivane::Gains gains;
        // The gains start at zero, so a missing or unconvertible value still redraws the plot,
        // with each emitter at zero, and no old gains stay on show.
        gains.fill(0.0);
        if (value.canConvert<Clarivane::Gains>())
            gains = value.value<Clarivane::Gains>();
        Clarivane::Spectra spectra = Clarivane::simulatedSpectra();
        updatePreview(spectra, gains);
        break;
    }
    default:
        break;
    }
}

void ClarivaneControlWidget::updatePreview(Clarivane::Spectra& spectra, Clarivane::Gains& gains)
{
    previewWidget->updatePlot(spectra, gains);
}

void ClarivaneControlWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    using namespace ClarivaneControlIds;
    ControlledPropertyLabel* const labels[] = {spectralPreferenceLabel, spectralBoostLabel, redSpectralLabel,
                                               greenSpectralLabel, blueSpectralLabel};
    int const pair = pairOf(property);
    if (pair >= 0) {
        ColourPropertiesHelpers::updateColourSliderFlags(labels[pair], m_pairs[static_cast<std::size_t>(pair)], flags);
        return;
    }
    // Bit 0 decides whether a switch can be edited. Ids other than the pairs and the two switches
    // are ignored here.
    bool const editable = (static_cast<unsigned int>(flags) & 0x1u) != 0;
    if (property == enabled)
        clarivaneEdit->setEnabled(editable);
    else if (property == balanceEnabled)
        spectralBalanceEdit->setEnabled(editable);
}

void ClarivaneControlWidget::onPropertyModelChange()
{
    using namespace ClarivaneControlIds;
    // Ends before the batch hash, which fillPreviewTypes() reads by itself while handling id 19.
    // With no model the values are invalid, so the container is hidden.
    for (int property = enabled; property <= previewPanelInfos; ++property) {
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyValue(property, model ? model->value(property) : QVariant());
    }
    {
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyValue(previewGains, model ? model->value(previewGains) : QVariant());
    }
    // Without a model the flags are empty, so both switches end up disabled.
    for (int property = enabled; property <= blueBalance; ++property) {
        AbstractPropertyModel* const model = propertyModel();
        updatePropertyFlags(property, model ? model->flags(property) : AbstractPropertyModel::Flags());
    }
}

void ClarivaneControlWidget::alignColumns()
{
    std::vector<QWidget*> const grids = {this, clarivaneContainer, spectralBalanceContainer};
    // Column 0 holds the labels and column 2 the spin boxes, as placed by setupUi().
    Layout::alignPropertyLabels(grids, 0);
    Layout::alignGridColumns(grids, 2);
}

void ClarivaneControlWidget::retranslate()
{
    // Aligned first, because the column widths feed into the size that adjustSize() takes.
    alignColumns();
    adjustSize();
}
