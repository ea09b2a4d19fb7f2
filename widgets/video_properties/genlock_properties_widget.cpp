/*
 * Lays out the genlock source chooser, a latency note and the phase offset editor in one grid, and
 * passes the model it is given on to both editors. The values of the source and the phase offset
 * are not handled here: this widget reads just the ultra-low-latency value for the note and the
 * Editable flags of two properties to enable or grey the editors. Construction makes the widgets
 * first and sets the texts afterwards, since retranslate writes through the label pointers.
 */
#include "genlock_properties_widget.h"

#include "genlock_phase_offset_widget.h"

#include <widgets/controls/genlock_source_widget.h>
#include <widgets/style/halcyte_style.h>

#include <models/output/output_property_model.h>

#include <QGridLayout>
#include <QLabel>

namespace GenlockPropertiesWidgetParts {

constexpr int sourceProperty = OutputPropertyModel::GenlockSourceProperty;
constexpr int ultraLowLatencyProperty = OutputPropertyModel::UltraLowLatencyCanvasProperty;
constexpr int phaseOffsetTypeProperty = OutputPropertyModel::PhaseOffsetTypeProperty;
constexpr unsigned int whiteLabelStyle = 2;

} // namespace GenlockPropertiesWidgetParts

GenlockPropertiesWidget::GenlockPropertiesWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
{
    setupWidgets();
    retranslate();
}

GenlockPropertiesWidget::~GenlockPropertiesWidget() = default;

void GenlockPropertiesWidget::setupWidgets()
{
    // Both editors are made without a parent; adding them to the layout, which is installed on
    // this widget, makes them its children and ties their lifetime to it.
    m_sourceWidget = new GenlockSourceWidget;
    m_phaseOffsetWidget = new GenlockPhaseOffsetWidget;
    m_warningLabel = new QLabel(this);
    m_warningLabel->setProperty(HalcyteStyle::LabelStyleProperty, GenlockPropertiesWidgetParts::whiteLabelStyle);
    // Shown only once a model says the canvas needs it.
    m_warningLabel->hide();
    m_sourceLabel = new QLabel(this);
    m_sourceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_phaseOffsetLabel = new QLabel(this);
    m_phaseOffsetLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* const layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The source caption spans rows 0 and 1, so it is centred beside the chooser and the note
    // together while the note is shown.
    layout->addWidget(m_sourceLabel, 0, 0, 2, 1);
    layout->addWidget(m_sourceWidget, 0, 1);
    layout->addWidget(m_warningLabel, 1, 1);
    layout->addWidget(m_phaseOffsetLabel, 2, 0);
    layout->addWidget(m_phaseOffsetWidget, 2, 1);
    layout->setColumnStretch(1, 1);
    // Qt wants both widgets of a tab order in one window, so this comes after the layout has taken
    // them in.
    setTabOrder(m_sourceWidget, m_phaseOffsetWidget);
}

void GenlockPropertiesWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    m_sourceWidget->setPlatformConfiguration(configuration);
}

void GenlockPropertiesWidget::setSourceWidgetVisible(bool visible)
{
    m_sourceLabel->setVisible(visible);
    m_sourceWidget->setVisible(visible);
}

void GenlockPropertiesWidget::setPhaseOffsetWidgetVisible(bool visible)
{
    m_phaseOffsetLabel->setVisible(visible);
    m_phaseOffsetWidget->setVisible(visible);
}

void GenlockPropertiesWidget::setPropertyModel(AbstractPropertyModel* model)
{
    TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>::setPropertyModel(model);
    m_sourceWidget->setPropertyModel(model);
    m_phaseOffsetWidget->setPropertyModel(model);
}

void GenlockPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    if (property == GenlockPropertiesWidgetParts::ultraLowLatencyProperty)
        m_warningLabel->setVisible(value.toBool());
}

void GenlockPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    bool const editable = flags.testFlag(AbstractPropertyModel::Editable);
    if (property == GenlockPropertiesWidgetParts::sourceProperty)
        m_sourceWidget->setEnabled(editable);
    else if (property == GenlockPropertiesWidgetParts::phaseOffsetTypeProperty)
        m_phaseOffsetWidget->setEnabled(editable);
}

// Without a model the invalid QVariant reads as false and hides the note, and the empty flags grey
// both editors.
void GenlockPropertiesWidget::onPropertyModelChange()
{
    using namespace GenlockPropertiesWidgetParts;
    AbstractPropertyModel* const model = propertyModel();
    updatePropertyValue(ultraLowLatencyProperty, model ? model->value(ultraLowLatencyProperty) : QVariant());
    for (int property : {sourceProperty, phaseOffsetTypeProperty})
        updatePropertyFlags(property, model ? model->flags(property) : AbstractPropertyModel::Flags());
}

void GenlockPropertiesWidget::retranslate()
{
    // The no-break space would keep "requires" and "Active" on one line if the text were wrapped;
    // the escape takes exactly four hex digits, so the A of Active is not swallowed.
    m_warningLabel->setText(tr("Ultra Low Latency requires\u00a0Active Input genlock"));
    m_sourceLabel->setText(tr("Source"));
    m_phaseOffsetLabel->setText(tr("Phase Offset"));
}
