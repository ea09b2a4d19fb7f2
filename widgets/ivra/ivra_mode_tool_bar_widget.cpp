/*
 * Connects the form's buttons to the global adjustment actions and gives the key captions one
 * colour. The video button has no action: it talks to the application link, turning the adjustment
 * mode off while pressed and on again when released. The form's widgets are used but not created
 * here, so they must exist when the base constructor returns.
 */
#include "ivra_mode_tool_bar_widget.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_ivra_actions.h>
#include <appengine/parts/ivra_application_link.h>

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QLabel>
#include <QToolButton>

IvraModeToolBarWidget::IvraModeToolBarWidget(QWidget* parent)
    : TranslatableWidget(parent)
{
    // Replaces the fixed icon size from the form with one scaled to the display.
    int const iconSize = int(Gorvik::dpiScaled(32));
    // The action pointers are read once, at construction. An action made afterwards does not reach
    // its button, so the actions need to exist before this widget is built.
    std::pair<QToolButton*, QAction*> const buttons[] = {
        {allSeamsButton, HalcyteActions::selectAllSeams},
        {horizontalSeamsButton, HalcyteActions::selectHorizontalSeams},
        {verticalSeamsButton, HalcyteActions::selectVerticalSeams},
        {allEdgeSeamsButton, HalcyteActions::selectAllEdgeSeams},
        {horizontalEdgeSeamsButton, HalcyteActions::selectHorizontalEdgeSeams},
        {verticalEdgeSeamsButton, HalcyteActions::selectVerticalEdgeSeams},
        {smallModulesButton, HalcyteActions::selectIvraModules},
        {largeModulesButton, HalcyteActions::selectPanelMode},
        {whiteButton, HalcyteActions::selectIvraWhite},
        {redButton, HalcyteActions::selectIvraRed},
        {greenButton, HalcyteActions::selectIvraGreen},
        {blueButton, HalcyteActions::selectIvraBlue},
        {cyanButton, HalcyteActions::selectIvraCyan},
        {magentaButton, HalcyteActions::selectIvraMagenta},
        {yellowButton, HalcyteActions::selectIvraYellow},
    };
    for (auto const& [button, action] : buttons) {
        button->setIconSize(QSize(iconSize, iconSize));
        button->setAutoRaise(true);
        // Null until the adjustment tool has made its actions.
        if (action)
            button->setDefaultAction(action);
    }
    videoButton->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/output_live_32x32.png")}));
    videoButton->setCheckable(true);
    videoButton->setAutoRaise(true);

    QPalette keys = allSeamsLabel->palette();
    // All three groups are set so that the captions keep the same colour when the window is
    // inactive or the labels are disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        keys.setBrush(group, QPalette::WindowText, HalcyteColours::nearWhite);
    // The group headings are not in this list and keep their own palette.
    for (QLabel* label : {allSeamsLabel, horizontalSeamsLabel, verticalSeamsLabel, allEdgeSeamsLabel,
                          horizontalEdgeSeamsLabel, verticalEdgeSeamsLabel, smallModulesLabel, largeModulesLabel,
                          whiteLabel, redLabel, greenLabel, blueLabel, cyanLabel, magentaLabel, yellowLabel, videoLabel,
                          colourBackLabel, colourNextLabel})
        label->setPalette(keys);
    arrowLeftLabel->setPixmap(Gorvik::getDpiScaledPixmap(QStringLiteral(":/icons/arrow_left_22x22.png"), 22));
    arrowRightLabel->setPixmap(Gorvik::getDpiScaledPixmap(QStringLiteral(":/icons/arrow_right_22x22.png"), 22));

    // Without a link the video button is still shown, but pressing it changes no mode.
    if (IvraApplicationLink* const link = IvraApplicationLink::get()) {
        // Setting the checked state does not emit pressed or released, so a change coming from the
        // link is not sent back to it.
        connect(link, &IvraApplicationLink::pressIvraVideoButton, videoButton, &QToolButton::setChecked);
        // While held the panels show live video; released, the adjustment
        // colours come back.
        connect(videoButton, &QToolButton::pressed, link, [link] { link->setIvraMode(false); });
        // With the link as context object, the connection ends when either the link or the button
        // is destroyed, so the captured pointers are not used after that.
        connect(videoButton, &QToolButton::released, link, [this, link] {
            link->setIvraMode(true);
            // A checkable button toggles itself when clicked, so it is unchecked here to come back
            // up after the hold.
            videoButton->setChecked(false);
        });
    }
    retranslate();
}

IvraModeToolBarWidget::~IvraModeToolBarWidget() = default;

// Has to run after the form's retranslateUi, which writes a different key into colourBackLabel and
// gives videoButton no text.
void IvraModeToolBarWidget::retranslate()
{
    videoButton->setText(tr("Display Video"));
    // The colour steps back with Shift+Space, whatever the form says.
    colourBackLabel->setText(tr("Shift+Space"));
}
