/*
 * Builds the panel's widget tree and sets its fixed texts. setupUi creates the rows from top to
 * bottom, using small helpers for the controls, page grids and notices that recur, and stores each
 * child in a member for the panel class to use. Both stacks receive their pages here, but which
 * page is shown later is decided by the panel class. retranslateUi runs at the end of setupUi,
 * since it writes to children that have to exist, and can be called again for a new language.
 */
#include "ivra_mode_adjustment_widget_form.h"

#include "ivra_mode_adjustment_control.h"

#include <widgets/colour_properties/colour_luminance_properties_widget.h>

#include <gorvik_widgets/buttons/action_check_box.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

namespace {

// Makes one adjustment column. MinimumExpanding treats the size hint as the least height and lets
// the column take more, so the thumb wheels grow with the panel; the width stays flexible around
// the hint.
IvraModeAdjustmentControl* ivraPanelControl(QWidget* parent, char const* name)
{
    auto* const control = FormBuilder::child<IvraModeAdjustmentControl>(parent, name);
    control->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    return control;
}

// Installs a grid on the page and removes its side margins, so that the columns use the panel's
// full width. With allMargins the top and bottom go as well; otherwise they keep the style's
// values, so margins of 9 on every side become 0, 9, 0, 9. The two colour pages use this second
// form, which leaves a band of their tint above and below the controls.
QGridLayout* ivraPanelGrid(QWidget* page, char const* name, bool allMargins)
{
    auto* const grid = new QGridLayout(page);
    grid->setObjectName(QString::fromLatin1(name));
    if (allMargins) {
        grid->setContentsMargins(0, 0, 0, 0);
    } else {
        int top = 0;
        int bottom = 0;
        grid->getContentsMargins(nullptr, &top, nullptr, &bottom);
        grid->setContentsMargins(0, top, 0, bottom);
    }
    return grid;
}

// Fills a page with one centred notice. The label is returned through the reference, so the
// caller's member is set here, and the layout is the return value. The text is left to the
// translation methods.
QHBoxLayout* ivraPanelNoticeLayout(QWidget* page, char const* layoutName, QLabel*& label, char const* labelName)
{
    auto* const layout = new QHBoxLayout(page);
    layout->setObjectName(QString::fromLatin1(layoutName));
    label = FormBuilder::label<QLabel>(page, labelName, Qt::AlignCenter);
    // Without wrapping, the longest notice would set the least width of its page, and through the
    // stack that of the whole panel.
    label->setWordWrap(true);
    layout->addWidget(label);
    return layout;
}

} // namespace

// Must run before any other use of the members, which are null until then. The order of the
// addWidget calls is the order of the rows on screen.
void IvraModeAdjustmentWidget::setupUi(QWidget* form)
{
    // A name the form was given beforehand is kept, so style sheets and lookups that use it still
    // match.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ivraModeAdjustmentWidget"));
    ivraModeAdjustmentLayout = new QVBoxLayout(form);
    ivraModeAdjustmentLayout->setObjectName(QStringLiteral("ivraModeAdjustmentLayout"));

    luminanceWidget = FormBuilder::child<ColourLuminancePropertiesWidget>(form, "luminanceWidget");
    ivraModeAdjustmentLayout->addWidget(luminanceWidget);
    luminanceDivider = FormBuilder::sunkenLine(form, "luminanceDivider");
    ivraModeAdjustmentLayout->addWidget(luminanceDivider);

    // The two correction switches get a container of their own, so that a single overlay can cover
    // both.
    enableControlsWidget = FormBuilder::child<QWidget>(form, "enableControlsWidget");
    enableControlsLayout = new QVBoxLayout(enableControlsWidget);
    enableControlsLayout->setObjectName(QStringLiteral("enableControlsLayout"));
    // The container adds no margins, so the switches line up with the rows placed directly in the
    // panel.
    enableControlsLayout->setContentsMargins(0, 0, 0, 0);
    enableSeamBrightnessEdit = FormBuilder::child<ActionCheckBox>(enableControlsWidget, "enableSeamBrightnessEdit");
    enableControlsLayout->addWidget(enableSeamBrightnessEdit);
    enableModuleCMSEdit = FormBuilder::child<ActionCheckBox>(enableControlsWidget, "enableModuleCMSEdit");
    enableControlsLayout->addWidget(enableModuleCMSEdit);
    ivraModeAdjustmentLayout->addWidget(enableControlsWidget);
    enableControlsDivider = FormBuilder::sunkenLine(form, "enableControlsDivider");
    ivraModeAdjustmentLayout->addWidget(enableControlsDivider);

    // A stacked widget takes its size hint from all its pages, not just the current one, so
    // changing between controls and notice does not make the rows below jump.
    mainStack = FormBuilder::child<QStackedWidget>(form, "mainStack");
    masterControlsPage = FormBuilder::child<QWidget>(mainStack, "masterControlsPage");
    masterControlsLayout = ivraPanelGrid(masterControlsPage, "masterControlsLayout", true);
    masterColourControlsLabel =
        FormBuilder::label<QLabel>(masterControlsPage, "masterColourControlsLabel", Qt::AlignCenter);
    // The title spans columns 1 to 4, above the four controls of the next row; column 0 stays
    // empty. The white page uses the same arrangement.
    masterControlsLayout->addWidget(masterColourControlsLabel, 0, 1, 1, 4);
    masterLuminanceEdit = ivraPanelControl(masterControlsPage, "masterLuminanceEdit");
    masterControlsLayout->addWidget(masterLuminanceEdit, 1, 1);
    masterRedEdit = ivraPanelControl(masterControlsPage, "masterRedEdit");
    masterControlsLayout->addWidget(masterRedEdit, 1, 2);
    masterGreenEdit = ivraPanelControl(masterControlsPage, "masterGreenEdit");
    masterControlsLayout->addWidget(masterGreenEdit, 1, 3);
    masterBlueEdit = ivraPanelControl(masterControlsPage, "masterBlueEdit");
    masterControlsLayout->addWidget(masterBlueEdit, 1, 4);
    mainStack->addWidget(masterControlsPage);

    seamLuminancePage = FormBuilder::child<QWidget>(mainStack, "seamLuminancePage");
    seamLuminanceLayout = ivraPanelGrid(seamLuminancePage, "seamLuminanceLayout", true);
    seamAdjustmentLabel = FormBuilder::label<QLabel>(seamLuminancePage, "seamAdjustmentLabel", Qt::AlignCenter);
    // This grid starts at row 1 and column 0, with the title across its three controls.
    seamLuminanceLayout->addWidget(seamAdjustmentLabel, 1, 0, 1, 3);
    seamLuminanceEdit = ivraPanelControl(seamLuminancePage, "seamLuminanceEdit");
    seamLuminanceLayout->addWidget(seamLuminanceEdit, 2, 0);
    seamStartLuminanceEdit = ivraPanelControl(seamLuminancePage, "seamStartLuminanceEdit");
    seamLuminanceLayout->addWidget(seamStartLuminanceEdit, 2, 1);
    seamEndLuminanceEdit = ivraPanelControl(seamLuminancePage, "seamEndLuminanceEdit");
    seamLuminanceLayout->addWidget(seamEndLuminanceEdit, 2, 2);
    mainStack->addWidget(seamLuminancePage);

    // The notice page for both modes. Its label gets no text in retranslateUi, because the wording
    // depends on the mode.
    disabledMainPage = FormBuilder::child<QWidget>(mainStack, "disabledMainPage");
    disabledMainLayout = ivraPanelNoticeLayout(disabledMainPage, "disabledMainLayout", disabledMainAdjustmentLabel,
                                               "disabledMainAdjustmentLabel");
    mainStack->addWidget(disabledMainPage);
    ivraModeAdjustmentLayout->addWidget(mainStack);

    colourStack = FormBuilder::child<QStackedWidget>(form, "colourStack");
    hueSatLumPage = FormBuilder::child<QWidget>(colourStack, "hueSatLumPage");
    // Passing false keeps the top and bottom margins on this tinted page.
    hueSatLumLayout = ivraPanelGrid(hueSatLumPage, "hueSatLumLayout", false);
    colourLabel = FormBuilder::label<QLabel>(hueSatLumPage, "colourLabel", Qt::AlignCenter);
    hueSatLumLayout->addWidget(colourLabel, 0, 0, 1, 3);
    hueEdit = ivraPanelControl(hueSatLumPage, "hueEdit");
    hueSatLumLayout->addWidget(hueEdit, 1, 0);
    saturationEdit = ivraPanelControl(hueSatLumPage, "saturationEdit");
    hueSatLumLayout->addWidget(saturationEdit, 1, 1);
    luminanceEdit = ivraPanelControl(hueSatLumPage, "luminanceEdit");
    hueSatLumLayout->addWidget(luminanceEdit, 1, 2);
    // An explicit minimum width replaces the control's own minimum size hint in the layout, so
    // these three columns may shrink to 20 pixels each.
    for (IvraModeAdjustmentControl* control : {hueEdit, saturationEdit, luminanceEdit})
        control->setMinimumWidth(20);
    colourStack->addWidget(hueSatLumPage);

    lumGainsPage = FormBuilder::child<QWidget>(colourStack, "lumGainsPage");
    lumGainsLayout = ivraPanelGrid(lumGainsPage, "lumGainsLayout", false);
    whiteAdjustmentsLabel = FormBuilder::label<QLabel>(lumGainsPage, "whiteAdjustmentsLabel", Qt::AlignCenter);
    lumGainsLayout->addWidget(whiteAdjustmentsLabel, 0, 1, 1, 4);
    whiteLuminanceEdit = ivraPanelControl(lumGainsPage, "whiteLuminanceEdit");
    lumGainsLayout->addWidget(whiteLuminanceEdit, 1, 1);
    redEdit = ivraPanelControl(lumGainsPage, "redEdit");
    lumGainsLayout->addWidget(redEdit, 1, 2);
    greenEdit = ivraPanelControl(lumGainsPage, "greenEdit");
    lumGainsLayout->addWidget(greenEdit, 1, 3);
    blueEdit = ivraPanelControl(lumGainsPage, "blueEdit");
    lumGainsLayout->addWidget(blueEdit, 1, 4);
    colourStack->addWidget(lumGainsPage);

    disabledColourPage = FormBuilder::child<QWidget>(colourStack, "disabledColourPage");
    // The text of this notice is fixed, and the panel class copies it to the main notice in
    // Modules.
    disabledColourLayout = ivraPanelNoticeLayout(disabledColourPage, "disabledColourLayout",
                                                 disabledColourAdjustmentLabel, "disabledColourAdjustmentLabel");
    colourStack->addWidget(disabledColourPage);
    ivraModeAdjustmentLayout->addWidget(colourStack);

    // Empty until the tool reports a mode that needs the hint; it keeps its place in the column.
    seamSwitchKeyLabel = FormBuilder::label<QLabel>(form, "seamSwitchKeyLabel", Qt::AlignCenter);
    seamSwitchKeyLabel->setWordWrap(true);
    ivraModeAdjustmentLayout->addWidget(seamSwitchKeyLabel);
    resetModulesButton = FormBuilder::child<QToolButton>(form, "resetModulesButton");
    ivraModeAdjustmentLayout->addWidget(resetModulesButton);
    hideAdjustmentsEdit = FormBuilder::child<ActionCheckBox>(form, "hideAdjustmentsEdit");
    ivraModeAdjustmentLayout->addWidget(hideAdjustmentsEdit);
    ivraFineControlsEdit = FormBuilder::child<ActionCheckBox>(form, "ivraFineControlsEdit");
    ivraModeAdjustmentLayout->addWidget(ivraFineControlsEdit);
    // Takes up spare height at the bottom, so that the rows of fixed height stay together above
    // it.
    ivraModeAdjustmentLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // A stacked widget starts on the first page added, here the master controls and the hue page.
    // These two calls select the pages that match the panel's initial mode, Seams, and initial
    // colour, 0.
    mainStack->setCurrentWidget(seamLuminancePage);
    colourStack->setCurrentWidget(lumGainsPage);
    retranslateUi(form);
}

void IvraModeAdjustmentWidget::retranslateUi(QWidget*)
{
    // This class is not a QObject and has no tr of its own. The context is the panel class's name,
    // so these texts and those from the panel's own tr share one translation context.
    auto tr = [](char const* text) { return QCoreApplication::translate("IvraModeAdjustmentWidget", text); };
    enableSeamBrightnessEdit->setText(tr("Seams"));
    enableModuleCMSEdit->setText(tr("Modules"));
    masterColourControlsLabel->setText(tr("Master Colour Controls"));
    seamAdjustmentLabel->setText(tr("Seam Adjustment"));
    whiteAdjustmentsLabel->setText(tr("White Adjustments"));
    // The panel's refreshAdjustmentNotice reads this label, so after a language change this line
    // has to run before that method does.
    disabledColourAdjustmentLabel->setText(tr("Enable Module Colour Correction to Make Adjustments"));
    resetModulesButton->setText(tr("Reset All Selected Modules"));
    hideAdjustmentsEdit->setText(tr("Hide Adjustments"));
    ivraFineControlsEdit->setText(tr("Fine Controls"));
}

} // namespace Ui
