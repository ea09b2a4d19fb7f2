/*
 * Sets up the adjustment panel and keeps its pages, labels and tint in step with the mode, the
 * pattern colour and the two correction switches. The constructor connects the form's children to
 * the tool and the shared actions and draws the starting state; after that, control enters through
 * signals of the tool's notifier and of the actions. A new mode or colour is stored first and then
 * drawn by the refresh methods, which read the stored values and the actions' checked states, so
 * repeating a refresh gives the same result. The overlays are made during construction and must
 * exist before a property model is bound.
 */
#include "ivra_mode_adjustment_widget.h"

#include "ivra_mode_adjustment_control.h"

#include <widgets/colour_properties/colour_luminance_properties_widget.h>
#include <widgets/stacking/stacking_overlay_widget.h>
#include <widgets/style/halcyte_style.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_ivra_actions.h>
#include <appengine/parts/ivra_mode_tool.h>
#include <appengine/parts/ivra_mode_tool_notifier.h>
#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/buttons/action_check_box.h>

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace IvraModeAdjustmentWidgetHelpers {

// The actions are the tool's and do not exist before it; absent reads as off.
bool isChecked(QAction const* action)
{
    return action && action->isChecked();
}

// An absent action is skipped, so a mode change still updates the pages when the reset actions do
// not exist.
void setActionEnabled(QAction* action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

} // namespace IvraModeAdjustmentWidgetHelpers

// The form's children already exist when this body runs, because the base class builds them. The
// setters for mode and colour are not used here: they return early on an unchanged value, and the
// members already hold Seams and 0, so nothing would be drawn. The refresh methods are called
// directly instead.
IvraModeAdjustmentWidget::IvraModeAdjustmentWidget(IvraModeTool* tool, QWidget* parent)
    : TranslatableWidget(parent)
    , m_tool(tool)
{
    setupWidgets();
    // Creates both overlays, which setPropertyModel dereferences without a check, so this has to
    // happen before a model can arrive.
    setupStackingOverlays();
    setupModeTransitions();
    // During construction a virtual call resolves to this class's own version, so this fills the
    // labels whose text depends on the panel's state.
    retranslate();
    refreshCurrentColour();
    refreshCurrentMode();
}

IvraModeAdjustmentWidget::~IvraModeAdjustmentWidget() = default;

void IvraModeAdjustmentWidget::setupWidgets()
{
    using Type = Halcyte::IvraAdjustmentType;
    // The luminance block is a shared widget; its overdrive and brightness limit parts are hidden
    // for this panel.
    luminanceWidget->setOverdriveVisible(false);
    luminanceWidget->setBrightnessLimitVisible(false);
    // Both colour pages are tinted with the pattern colour.
    hueSatLumPage->setAutoFillBackground(true);
    // A child widget does not paint its palette's Window colour by default; without the automatic
    // fill the tint set in refreshCurrentColour would not show.
    lumGainsPage->setAutoFillBackground(true);

    // Ties each control of the form to the adjustment it sends. A control added to the form needs
    // a row here too, or it keeps its initial type 15 and has no tool to send to.
    std::pair<IvraModeAdjustmentControl*, Type> const controls[] = {
        {hueEdit, Type::ColourHue},
        {saturationEdit, Type::ColourSaturation},
        {luminanceEdit, Type::ColourLuminance},
        {whiteLuminanceEdit, Type::WhiteLuminance},
        {redEdit, Type::WhiteRedGain},
        {greenEdit, Type::WhiteGreenGain},
        {blueEdit, Type::WhiteBlueGain},
        {masterLuminanceEdit, Type::ModuleLuminance},
        {masterRedEdit, Type::ModuleRedGain},
        {masterGreenEdit, Type::ModuleGreenGain},
        {masterBlueEdit, Type::ModuleBlueGain},
        {seamLuminanceEdit, Type::SeamLuminance},
        {seamStartLuminanceEdit, Type::SeamStartLuminance},
        {seamEndLuminanceEdit, Type::SeamEndLuminance},
    };
    for (auto const& [control, type] : controls) {
        // The type goes in first, so that the control already knows which adjustment is its own
        // when it starts to follow the tool.
        control->setAdjustmentType(type);
        control->setIvraModeTool(m_tool);
    }

    for (QLabel* label : {seamAdjustmentLabel, masterColourControlsLabel, colourLabel, whiteAdjustmentsLabel,
                          disabledMainAdjustmentLabel, disabledColourAdjustmentLabel}) {
        label->setProperty(HalcyteStyle::LabelStyleProperty, 1);
        // The form's layout may have asked a label for its size, which
        // polishes it, before the property was there.
        label->style()->polish(label);
    }

    // Without a tool there is no notifier to follow: the colour then stays at 0 and the switch-key
    // hint stays empty unless the setters are called directly.
    if (IvraModeToolNotifier* const notifier = m_tool ? m_tool->notifier() : nullptr) {
        connect(notifier, &IvraModeToolNotifier::currentColourChanged, this, [this](int colour) { setCurrentColour(colour); });
        connect(notifier, &IvraModeToolNotifier::emitIvraModeChange, this, [this](int mode) { onIvraModeChange(mode); });
    }

    enableSeamBrightnessEdit->setAction(HalcyteActions::enableSeamCorrection);
    enableModuleCMSEdit->setAction(HalcyteActions::enableModuleCms);
    hideAdjustmentsEdit->setAction(HalcyteActions::enableHideAdjustments);
    ivraFineControlsEdit->setAction(HalcyteActions::ivraFineControls);

    // QAction::changed reports a change of any property, such as text or enabled state, not just a
    // toggle. The handlers therefore take no value from the signal and read the checked state
    // afresh.
    if (HalcyteActions::enableSeamCorrection)
        connect(HalcyteActions::enableSeamCorrection, &QAction::changed, this, [this] { onEnableSeamCorrectionChanged(); });
    if (HalcyteActions::enableModuleCms)
        connect(HalcyteActions::enableModuleCms, &QAction::changed, this, [this] { onEnableModuleCorrectionChanged(); });
    connect(resetModulesButton, &QToolButton::clicked, this, [this] { onResetModulesButtonClicked(); });
}

// Gives both overlays a padding of half the panel's own margins and spacing, so that they reach
// part of the way into the gaps around the covered widgets. With margins of 11 and 9 and a spacing
// of 6, the padding is min(11, 9) / 2 = 4 at the sides and 6 / 2 = 3 above and below.
void IvraModeAdjustmentWidget::setupStackingOverlays()
{
    int left = 0;
    int right = 0;
    ivraModeAdjustmentLayout->getContentsMargins(&left, nullptr, &right, nullptr);
    int const margin = std::min(left, right) / 2;
    // A layout may report a spacing of -1 when the style gives no single value; integer division
    // turns that into 0, so the padding does not become negative.
    int const spacing = ivraModeAdjustmentLayout->spacing() / 2;
    QMargins const padding(margin, spacing, margin, spacing);
    m_luminanceOverlay = new StackingOverlayWidget(*luminanceWidget);
    m_luminanceOverlay->setObjectName(QStringLiteral("luminanceOverlay"));
    m_enableControlsOverlay = new StackingOverlayWidget(*enableControlsWidget);
    m_enableControlsOverlay->setObjectName(QStringLiteral("enableControlsOverlay"));
    for (StackingOverlayWidget* overlay : {m_luminanceOverlay, m_enableControlsOverlay}) {
        overlay->setCoveredWidgetAutoEnabled(true);
        overlay->setCornerRadius(Gorvik::dpiScaled(4));
        overlay->setContentsPadding(padding);
    }
}

void IvraModeAdjustmentWidget::setupModeTransitions()
{
    // The panel follows the mode actions, not the tool's mode flags: the
    // panel mode shows the module pages.
    for (QAction* action : {HalcyteActions::selectHorizontalSeams, HalcyteActions::selectHorizontalEdgeSeams,
                            HalcyteActions::selectVerticalSeams, HalcyteActions::selectVerticalEdgeSeams,
                            HalcyteActions::selectAllSeams, HalcyteActions::selectAllEdgeSeams})
        if (action)
            connect(action, &QAction::triggered, this, [this] { setCurrentMode(Seams); });
    // QAction::triggered comes from a user's activation or a call of trigger(), not from
    // setChecked(), so checking one of these actions in code does not switch the page. Triggering
    // a second action of the same mode ends at the early return in setCurrentMode.
    for (QAction* action : {HalcyteActions::selectIvraModules, HalcyteActions::selectPanelMode})
        if (action)
            connect(action, &QAction::triggered, this, [this] { setCurrentMode(Modules); });
}

// A null configuration leaves the model that was bound before in place.
void IvraModeAdjustmentWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    if (configuration)
        setPropertyModel(configuration->getPropertyModel(PropertyId::GlobalColour));
}

void IvraModeAdjustmentWidget::setPropertyModel(AbstractPropertyModel* model)
{
    StackingPropertyWidget::setPropertyModel(model);
    luminanceWidget->setPropertyModel(model);
    m_luminanceOverlay->setPropertyModel(model);
    m_enableControlsOverlay->setPropertyModel(model);
}

void IvraModeAdjustmentWidget::setCurrentMode(Mode mode)
{
    if (mode == m_currentMode)
        return;
    // Stored before the refresh, because the notice text and the page choice are both derived from
    // this member.
    m_currentMode = mode;
    refreshCurrentMode();
}

// Applies everything that depends on the mode. The colour controls and the module reset button are
// visible in Modules only, and just one of the two reset actions is enabled at a time, so a reset
// cannot be offered for the kind of selection the panel is not showing.
void IvraModeAdjustmentWidget::refreshCurrentMode()
{
    using namespace IvraModeAdjustmentWidgetHelpers;
    bool const modules = m_currentMode == Modules;
    colourStack->setVisible(modules);
    resetModulesButton->setVisible(modules);
    setActionEnabled(HalcyteActions::resetSelectedSeams, !modules);
    setActionEnabled(HalcyteActions::resetSelectedModules, modules);
    refreshAdjustmentNotice();
    refreshCurrentPage();
}

// Chooses the pages from the mode and its correction switch. In Modules with correction on and
// colour 3, the main stack shows the master controls and the colour stack the hue page; with
// correction off, both show their notice. In Seams the colour stack is left as it is, since
// refreshCurrentMode hides it.
void IvraModeAdjustmentWidget::refreshCurrentPage()
{
    using namespace IvraModeAdjustmentWidgetHelpers;
    if (m_currentMode == Modules) {
        bool const on = isChecked(HalcyteActions::enableModuleCms);
        mainStack->setCurrentWidget(on ? masterControlsPage : disabledMainPage);
        colourStack->setCurrentWidget(on ? getCurrentColourPage() : disabledColourPage);
    } else {
        mainStack->setCurrentWidget(isChecked(HalcyteActions::enableSeamCorrection) ? seamLuminancePage
                                                                                    : disabledMainPage);
    }
}

void IvraModeAdjustmentWidget::onEnableSeamCorrectionChanged()
{
    // In the other mode this switch has no page on show. Nothing is missed by returning, because
    // the next mode change reads the switch again.
    if (m_currentMode == Seams)
        refreshCurrentPage();
}

void IvraModeAdjustmentWidget::onEnableModuleCorrectionChanged()
{
    if (m_currentMode == Modules)
        refreshCurrentPage();
}

// One label serves both modes, so its text follows the mode. For Modules it is copied from the
// colour page's notice, which must therefore hold its translated text before this runs.
void IvraModeAdjustmentWidget::refreshAdjustmentNotice()
{
    disabledMainAdjustmentLabel->setText(m_currentMode == Modules
                                             ? disabledColourAdjustmentLabel->text()
                                             : tr("Enable Seam Correction to make adjustments"));
}

void IvraModeAdjustmentWidget::setCurrentColour(int colour)
{
    if (colour == m_currentColour)
        return;
    m_currentColour = colour;
    refreshCurrentColour();
}

// Pale variants of the pattern colours: alpha 64 of 255 lets about three quarters of the
// background show through. Index 0 is a neutral grey for white.
QColor IvraModeAdjustmentWidget::tintOf(int colour)
{
    switch (colour) {
    case 0:
        return QColor(196, 196, 196, 64);
    case 1:
        return QColor(255, 128, 128, 64);
    case 2:
        return QColor(128, 255, 128, 64);
    case 3:
        return QColor(128, 128, 255, 64);
    case 4:
        return QColor(128, 255, 255, 64);
    case 5:
        return QColor(255, 128, 255, 64);
    case 6:
        return QColor(255, 255, 128, 64);
    default:
        return QColor();
    }
}

// Only index 0 has the white page with its gains; the other indexes, unknown ones included, share
// the hue page, which is why that page is tinted and titled again on each colour change.
QWidget* IvraModeAdjustmentWidget::getCurrentColourPage() const
{
    return m_currentColour == 0 ? lumGainsPage : hueSatLumPage;
}

void IvraModeAdjustmentWidget::refreshCurrentColour()
{
    QColor const tint = tintOf(m_currentColour);
    QWidget* const page = getCurrentColourPage();
    QPalette palette = page->palette();
    // Window is set for all three colour groups, so that the tint stays the same when the window
    // loses focus or the page is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, tint);
    page->setPalette(palette);
    refreshColourLabel();
    refreshCurrentColourPage();
}

void IvraModeAdjustmentWidget::refreshColourLabel()
{
    switch (m_currentColour) {
    case 0:
        // White has its own page; the label keeps what it shows.
        break;
    case 1:
        colourLabel->setText(tr("Red Adjustments"));
        break;
    case 2:
        colourLabel->setText(tr("Green Adjustments"));
        break;
    case 3:
        colourLabel->setText(tr("Blue Adjustments"));
        break;
    case 4:
        colourLabel->setText(tr("Cyan Adjustments"));
        break;
    case 5:
        colourLabel->setText(tr("Magenta Adjustments"));
        break;
    case 6:
        colourLabel->setText(tr("Yellow Adjustments"));
        break;
    default:
        colourLabel->clear();
        break;
    }
}

// Changes the colour stack alone. It may run in Seams too, where the stack is hidden; the choice
// is made again when the mode becomes Modules.
void IvraModeAdjustmentWidget::refreshCurrentColourPage()
{
    colourStack->setCurrentWidget(IvraModeAdjustmentWidgetHelpers::isChecked(HalcyteActions::enableModuleCms)
                                      ? getCurrentColourPage()
                                      : disabledColourPage);
}

void IvraModeAdjustmentWidget::onIvraModeChange(int mode)
{
    // The mode is compared as a whole, not bit by bit: 48 and 60 show the hint, while 52 hides it.
    m_showSwitchKey = mode == 48 || mode == 60;
    refreshSeamSwitchKeyLabel();
}

void IvraModeAdjustmentWidget::refreshSeamSwitchKeyLabel()
{
    seamSwitchKeyLabel->clear();
    // The keys are passed as arguments, so a translation can place them freely. The second is
    // given by its code point, which keeps the source file's encoding out of it.
    if (m_showSwitchKey)
        seamSwitchKeyLabel->setText(tr("Press %1 or %2 key to switch between horizontal and vertical seams")
                                        .arg(QLatin1Char('`'))
                                        .arg(QChar(0xA7)));
}

// Asks first, then hands the reset to the shared action instead of doing it here. Cancelling or
// closing the box leaves the modules as they are.
void IvraModeAdjustmentWidget::onResetModulesButtonClicked()
{
    if (QMessageBox::question(window(), tr("Reset Selected Modules?"),
                              tr("This will reset all colour adjustments on all selected modules. Do you want to "
                                 "proceed?"),
                              QMessageBox::Yes | QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    if (HalcyteActions::resetSelectedModules)
        HalcyteActions::resetSelectedModules->trigger();
}

// Renews just the texts that depend on the mode, the colour or the tool's mode; the fixed texts
// are set by the form's retranslateUi.
void IvraModeAdjustmentWidget::retranslate()
{
    refreshColourLabel();
    refreshAdjustmentNotice();
    refreshSeamSwitchKeyLabel();
}
