/*
 * Builds a column of colour blocks and action sections in one body widget and binds the blocks to
 * a single property model. The constructor lays out the body, binds the model and then sets the
 * texts; the later steps use pointers that the first one fills. The sections hold no model values:
 * their buttons and check boxes mirror shared application actions. Changing the texts queues a new
 * alignment of the columns, and the stacking hooks disable and cover the settings shared with a
 * leader.
 */
#include "global_colour_properties_widget.h"

#include "clarivane/clarivane_control_widget.h"
#include "colour_gain_properties_widget.h"
#include "colour_luminance_properties_widget.h"
#include "colour_properties_widget.h"

#include <widgets/stacking/anchored_stacking_overlay.h>
#include <widgets/stacking/diagonally_anchored_stacking_overlay.h>
#include <widgets/style/halcyte_style.h>
#include <widgets/style/layout_helpers.h>
#include <widgets/style/styled_frame.h>

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <appengine/halcyte_actions.h>

#include <halcyte_objects/platform/platform_definition.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/buttons/action_check_box.h>

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>

namespace GlobalColourPanelParts {

StyledFrame* makeSeparator(QWidget* parent)
{
    auto* const separator = new StyledFrame(parent);
    separator->setFrameStyle(QFrame::HLine);
    return separator;
}

QLabel* makeSectionTitle(QWidget* parent)
{
    auto* const title = new QLabel(parent);
    title->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    return title;
}

// A tool's mode button showing its action, when the tool has made it.
GorvikToolButton* makeToolButton(QWidget* parent, QAction* action)
{
    auto* const button = new GorvikToolButton(parent);
    // The icon edge is 32 units scaled to the screen's density, so the button keeps its apparent
    // size on dense screens.
    int const size = static_cast<int>(Gorvik::dpiScaled(32));
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    // The default action supplies the icon, text and state. Without one the button still takes its
    // place in the grid.
    if (action)
        button->setDefaultAction(action);
    return button;
}

ActionCheckBox* makeActionCheckBox(QWidget* parent, QAction* action)
{
    auto* const box = new ActionCheckBox(parent);
    box->setTextVisible(true);
    if (action)
        box->setAction(action);
    return box;
}

} // namespace GlobalColourPanelParts

GlobalColourPropertiesWidget::GlobalColourPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                                           QWidget* parent)
    : StackingPropertiesWidgetContainer(parent)
{
    // Comes first because setPropertyModel and retranslate use the child widgets. A missing
    // configuration gives a null definition, which leaves out the Gravisk section, and then a null
    // model for all blocks.
    setupWidgets(configuration ? configuration->getPlatformDefinition().get() : nullptr);
    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::GlobalColour) : nullptr);
    retranslate();
}

GlobalColourPropertiesWidget::~GlobalColourPropertiesWidget() = default;

void GlobalColourPropertiesWidget::setupWidgets(PlatformDefinition const* definition)
{
    using namespace GlobalColourPanelParts;
    auto* const body = new QWidget;
    auto* const layout = new QVBoxLayout(body);
    m_colourWidget = new ColourPropertiesWidget(body);
    m_clarivaneWidget = new ClarivaneControlWidget(body);
    m_gainWidget = new ColourGainPropertiesWidget(body);
    // Kept in a member, unlike the other separators, because createStackingOverlays anchors an
    // overlay to it.
    m_gainSeparator = makeSeparator(body);
    layout->addWidget(m_colourWidget);
    layout->addWidget(makeSeparator(body));
    layout->addWidget(m_clarivaneWidget);
    layout->addWidget(makeSeparator(body));
    layout->addWidget(m_gainWidget);
    layout->addWidget(m_gainSeparator);
    m_ivraSection = makeIvraSection();
    layout->addWidget(m_ivraSection);
    // The one is widened to 64 bits before the shift, so a capability numbered 32 or higher still
    // gives a valid mask.
    quint64 const graviskBit = quint64(1) << PlatformDefinition::DynamicCalibration;
    if (definition && (definition->capabilityFlags() & graviskBit)) {
        layout->addWidget(makeSeparator(body));
        m_graviskSection = makeGraviskSection();
        layout->addWidget(m_graviskSection);
    }
    // Takes the spare height, so the blocks stay together at the top of a tall panel.
    layout->addStretch(1);
    setPayload(body);
}

QWidget* GlobalColourPropertiesWidget::makeIvraSection()
{
    using namespace GlobalColourPanelParts;
    // Has no parent yet; adding it to the body's layout in setupWidgets gives it one.
    auto* const section = new QWidget;
    auto* const grid = new QGridLayout(section);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(0, 1);
    m_ivraTitleLabel = makeSectionTitle(section);
    grid->addWidget(m_ivraTitleLabel, 0, 0, 1, 3);
    m_seamCorrectionEdit = makeActionCheckBox(section, HalcyteActions::enableSeamCorrection);
    grid->addWidget(m_seamCorrectionEdit, 1, 0);
    m_moduleCmsEdit = makeActionCheckBox(section, HalcyteActions::enableModuleCms);
    grid->addWidget(m_moduleCmsEdit, 2, 0);
    m_ivraModeButton = makeToolButton(section, HalcyteActions::ivraMode);
    // Spans rows 1 and 2, beside both check boxes. Column 0 has the only stretch factor and takes
    // the spare width, which pushes the button to the right edge.
    grid->addWidget(m_ivraModeButton, 1, 2, 2, 1);
    return section;
}

QWidget* GlobalColourPropertiesWidget::makeGraviskSection()
{
    using namespace GlobalColourPanelParts;
    // Runs only with the capability. Otherwise the section, its label and its three buttons stay
    // null, and code that uses them has to check for that.
    auto* const section = new QWidget;
    auto* const grid = new QGridLayout(section);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(0, 2);
    m_graviskTitleLabel = makeSectionTitle(section);
    grid->addWidget(m_graviskTitleLabel, 0, 0, 1, 4);
    m_overbrightButton = makeToolButton(section, HalcyteActions::highlightGraviskOverbright);
    grid->addWidget(m_overbrightButton, 1, 0);
    m_outOfGamutButton = makeToolButton(section, HalcyteActions::highlightGraviskOutOfGamut);
    grid->addWidget(m_outOfGamutButton, 1, 1);
    m_graviskModeButton = makeToolButton(section, HalcyteActions::enterGraviskMode);
    grid->addWidget(m_graviskModeButton, 1, 3);
    return section;
}

void GlobalColourPropertiesWidget::setPropertyModel(AbstractPropertyModel* model)
{
    // The old reset action has to be removed before the base class switches models, because
    // propertyModel() no longer leads to it afterwards.
    if (AbstractPropertyModel* const old = propertyModel()) {
        if (QAction* const reset = old->action(0))
            removeAction(reset);
    }
    StackingPropertiesWidgetContainer::setPropertyModel(model);
    m_colourWidget->setPropertyModel(model);
    m_clarivaneWidget->setPropertyModel(model);
    m_gainWidget->setPropertyModel(model);
    // Asks the container what is bound now instead of using the argument. Binding the same model
    // again removes and adds its action once, so the header gets no duplicate.
    if (AbstractPropertyModel* const bound = propertyModel()) {
        if (QAction* const reset = bound->action(0))
            addAction(reset);
    }
}

void GlobalColourPropertiesWidget::retranslate()
{
    StackingPropertiesWidgetContainer::retranslate();
    if (m_ivraTitleLabel)
        m_ivraTitleLabel->setText(tr("On-Screen Colour Adjustment"));
    if (m_graviskTitleLabel)
        m_graviskTitleLabel->setText(tr("Gravisk"));
    // After the new texts have been laid out.
    QMetaObject::invokeMethod(this, [this] { alignLayouts(); }, Qt::QueuedConnection);
}

// Runs from the event loop after retranslate. The queued call has this widget as its context, so
// it is dropped if the widget is destroyed first.
void GlobalColourPropertiesWidget::alignLayouts()
{
    if (QWidget* const body = payload()) {
        // Brings the body's geometry up to date before the column widths are compared.
        if (QLayout* const layout = body->layout())
            layout->activate();
    }
    // The luminance widget sits inside the colour widget but has a grid of its own, so it is
    // listed separately.
    std::vector<QWidget*> const blocks = {m_colourWidget, m_colourWidget->luminancePropertiesWidget,
                                          m_clarivaneWidget, m_gainWidget};
    Layout::alignPropertyLabels(blocks, 0);
    Layout::alignGridColumns(blocks, 2);
    // The light-output block's inner grids follow its top grid, which has
    // just widened; otherwise its sliders would start left of the others.
    m_clarivaneWidget->layout()->activate();
    m_clarivaneWidget->alignColumns();
}

void GlobalColourPropertiesWidget::setStackedWidgetsEnabled(bool enable)
{
    // The casts give the list one element type. The last two entries are null without the Gravisk
    // section, hence the check in the loop. Widgets that stay usable under a leader must not be
    // added here.
    for (QWidget* const widget : {static_cast<QWidget*>(m_colourWidget), static_cast<QWidget*>(m_gainWidget),
                                  static_cast<QWidget*>(m_seamCorrectionEdit), static_cast<QWidget*>(m_moduleCmsEdit),
                                  static_cast<QWidget*>(m_overbrightButton), static_cast<QWidget*>(m_outOfGamutButton)}) {
        if (widget)
            widget->setEnabled(enable);
    }
}

std::vector<std::unique_ptr<StackingOverlayWidget>> GlobalColourPropertiesWidget::createStackingOverlays() const
{
    std::vector<std::unique_ptr<StackingOverlayWidget>> overlays;
    QWidget* const body = payload();
    if (!body)
        return overlays;
    // All overlays are made on the body, so the anchors have to be widgets inside it.
    auto blocks = std::make_unique<AnchoredStackingOverlay>(*body);
    blocks->setAnchor(false, m_gainSeparator, true);
    blocks->setContentsMargins(1, 0, 1, 0);
    overlays.push_back(std::move(blocks));

    // Anchored to the two check boxes and not to the whole section, because the mode button beside
    // them stays usable.
    auto ivra = std::make_unique<DiagonallyAnchoredStackingOverlay>(*body);
    ivra->setAnchor(true, m_seamCorrectionEdit, true);
    ivra->setAnchor(false, m_moduleCmsEdit, false);
    overlays.push_back(std::move(ivra));

    // Both anchors exist only together with the section.
    if (m_graviskSection) {
        auto gravisk = std::make_unique<DiagonallyAnchoredStackingOverlay>(*body);
        gravisk->setAnchor(true, m_overbrightButton, true);
        gravisk->setAnchor(false, m_outOfGamutButton, false);
        overlays.push_back(std::move(gravisk));
    }
    return overlays;
}
