/*
 * Shows the LUT properties of the configuration's model and sends back one of them, the strength.
 * The constructor creates the form, sets up the strength helper, then binds the model and takes
 * its reset and browse actions. Strength edits run from the helper through setStrength to the
 * model, while file loading is left to the browse action. refreshView pulls the shown properties
 * again through the two update methods.
 */
#include "colour_lut_properties_widget.h"

#include "colour_properties_helpers.h"
#include "tab_order_chain.h"

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_double_spin_box_helper.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace ColourLutPanelIds {

constexpr int fileName = 0;
constexpr int lutName = 1;
constexpr int source = 2;
constexpr int strength = 4;
// Action numbers are separate from the property numbers above, even though 1 and 2 occur in both.
constexpr int resetAction = 1;
constexpr int browseAction = 2;

} // namespace ColourLutPanelIds

ColourLutPropertiesWidget::ColourLutPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                                     QWidget* parent)
    : PropertiesWidgetContainer(parent)
{
    // Creates the form's widgets, so it must come before the first use of any of them.
    setupUiPayload<Ui::ColourLutPropertiesWidget>(*this);

    fileNameEdit->setReadOnly(true);
    nameDisplay->setProperty(HalcyteStyle::LabelStyleProperty, 2);
    sourceDisplay->setProperty(HalcyteStyle::LabelStyleProperty, 2);

    strengthSlider->setPalette(
        ColourPropertiesHelpers::makeColourSliderPalette(strengthSlider, HalcyteColours::nearWhite));
    strengthSlider->setDefaultValue(1000);
    strengthSpinBox->setSuffix(QStringLiteral("%"));
    // One edit per typed value, not one per keystroke.
    strengthSpinBox->setKeyboardTracking(false);

    m_strength = new SliderDoubleSpinBoxHelper(strengthSlider, strengthSpinBox, this);
    // One slider unit is 0.1 %: a position of 255 shows as 25.5 %, and the default of 1000 as
    // 100.0 %.
    m_strength->setRange(Range<int>(0, 1000), Range<double>(0.0, 100.0));
    m_strength->setIncrement(0.1);
    m_strength->setPageStep(1.0);
    connect(m_strength, &AbstractSliderSpinBoxHelper::valueChanged, this, &ColourLutPropertiesWidget::setStrength);

    setTabOrderChain(browseButton, strengthSlider, strengthSpinBox);

    // Bound after m_strength exists, because showing the strength dereferences it. A null
    // configuration gives a null model.
    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::ColourLut) : nullptr);
    AbstractPropertyModel* const model = propertyModel();
    if (model) {
        if (QAction* const reset = model->action(ColourLutPanelIds::resetAction))
            addAction(reset);
    }
    // Without a model the button has no action and does nothing.
    QAction* const browse = model ? model->action(ColourLutPanelIds::browseAction) : nullptr;
    if (browse)
        browseButton->setDefaultAction(browse);
    // Follows setDefaultAction, since retranslateUi leaves the button's text alone once it has an
    // action.
    retranslate();
}

ColourLutPropertiesWidget::~ColourLutPropertiesWidget() = default;

// Takes tenths of a percent, the helper's slider units, so 25.5 % arrives as 255.
void ColourLutPropertiesWidget::setStrength(int strength)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(ColourLutPanelIds::strength, QVariant(strength));
}

void ColourLutPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    switch (property) {
    case ColourLutPanelIds::fileName:
        fileNameEdit->setText(value.toString());
        break;
    case ColourLutPanelIds::lutName:
        nameDisplay->setText(value.toString());
        break;
    case ColourLutPanelIds::source:
        sourceDisplay->setText(value.toString());
        break;
    case ColourLutPanelIds::strength: {
        // Keeps the shown value from coming back through setStrength as an edit.
        QSignalBlocker const blocker(m_strength);
        // An invalid value empties the control, so that it can't be mistaken for a strength of 0.
        if (value.isValid())
            m_strength->setValue(int(value.toUInt()));
        else
            m_strength->clear();
        break;
    }
    default:
        break;
    }
}

void ColourLutPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    if (property != ColourLutPanelIds::lutName)
        return;
    // The label and its text switch together, so the row is never left half shown.
    bool const visible = flags.testFlag(AbstractPropertyModel::Visible);
    nameLabel->setVisible(visible);
    nameDisplay->setVisible(visible);
}

int ColourLutPropertiesWidget::toggleActionId() const
{
    return 0;
}

// Without a model the panel keeps what it shows. Otherwise the four values are refreshed first and
// the visibility of the name row last.
void ColourLutPropertiesWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    for (int const property : {ColourLutPanelIds::fileName, ColourLutPanelIds::lutName, ColourLutPanelIds::source,
                               ColourLutPanelIds::strength})
        updatePropertyValue(property, model->value(property));
    updatePropertyFlags(ColourLutPanelIds::lutName, model->flags(ColourLutPanelIds::lutName));
}
