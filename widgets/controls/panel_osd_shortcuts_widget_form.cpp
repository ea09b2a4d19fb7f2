/*
 * Builds the widget tree of the shortcut list and fills in its translated button texts. setupUi()
 * nests a form layout of button and label rows inside the outer layouts, storing each created
 * widget in a member, and ends with retranslateUi(), which needs those members. Only the window
 * title, the button texts and their tool tips are set here; the labels stay empty until
 * PanelOsdShortcutsWidget::retranslate() writes the shortcuts into them.
 */
#include "panel_osd_shortcuts_widget_form.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

namespace {

// Creates one row and hands both widgets back through the reference parameters, so the caller's
// members point to them. The parent owns the widgets, and nobody else has to delete them.
void addPanelOsdShortcutRow(QWidget* parent, QFormLayout* layout, QToolButton*& button, char const* buttonName,
                            QLabel*& label, char const* labelName)
{
    button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumSize(140, 21);
    // A widget's font can only be changed through a copy that is set again. Setting the underline
    // explicitly also stops the button from inheriting one from its parent.
    QFont font = button->font();
    font.setUnderline(false);
    button->setFont(font);
    button->setAutoRaise(true);
    label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(labelName));
    // Equal minimum and maximum fix the label at 21, the button's minimum height, so the two stay
    // level in the row.
    label->setMinimumHeight(21);
    label->setMaximumHeight(21);
    // The button takes the place of the row's caption, to the left of the shortcut text.
    layout->addRow(button, label);
}

// The context must stay equal to the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds
// no translation and returns the source text.
QString panelOsdShortcutsText(char const* text)
{
    return QCoreApplication::translate("PanelOsdShortcutsWidget", text);
}

} // namespace

void PanelOsdShortcutsWidget::setupUi(QWidget* form)
{
    // A name that the caller has already given is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("PanelOsdShortcutsWidget"));
    form->resize(235, 251);
    form->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->setMaximumSize(310, 400);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // Only the left margin is replaced; the other three stay as the layout reports them.
    QMargins margins = gridLayout->contentsMargins();
    margins.setLeft(6);
    gridLayout->setContentsMargins(margins);
    // Created without a parent; it gets its owner when addLayout() puts it into the grid below.
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    shortcutsWidget = new QWidget(form);
    shortcutsWidget->setObjectName(QStringLiteral("shortcutsWidget"));
    shortcutsWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    shortcutsWidget->setMaximumWidth(330);
    formLayout = new QFormLayout(shortcutsWidget);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setHorizontalSpacing(8);
    // The rows touch each other: eleven rows of at least 21 need 231 or more in height.
    formLayout->setVerticalSpacing(0);
    formLayout->setContentsMargins(0, 0, 0, 0);

    // The rows belong to the inner widget, which carries the form layout, and not to the form
    // itself.
    QWidget* const p = shortcutsWidget;
    // The order of these calls is the order on screen: first the entries for keys 0 to 8, then the
    // two font sizes.
    addPanelOsdShortcutRow(p, formLayout, disableOsdButton, "disableOsdButton", disableOsdLabel, "disableOsdLabel");
    addPanelOsdShortcutRow(p, formLayout, panelInfoButton, "panelInfoButton", panelInfoLabel, "panelInfoLabel");
    addPanelOsdShortcutRow(p, formLayout, moduleInfoButton, "moduleInfoButton", moduleInfoLabel, "moduleInfoLabel");
    addPanelOsdShortcutRow(p, formLayout, netStatusButton, "netStatusButton", netStatusLabel, "netStatusLabel");
    addPanelOsdShortcutRow(p, formLayout, vidStatusButton, "vidStatusButton", vidStatusLabel, "vidStatusLabel");
    addPanelOsdShortcutRow(p, formLayout, calStatusButton, "calStatusButton", calInfoLabel, "calInfoLabel");
    addPanelOsdShortcutRow(p, formLayout, ioStatusButton, "ioStatusButton", ioStatusLabel, "ioStatusLabel");
    addPanelOsdShortcutRow(p, formLayout, tempPlotsButton, "tempPlotsButton", tempPlotsLabel, "tempPlotsLabel");
    addPanelOsdShortcutRow(p, formLayout, netErrPlotsButton, "netErrPlotsButton", netErrPlotsLabel,
                           "netErrPlotsLabel");
    addPanelOsdShortcutRow(p, formLayout, sFontsButton, "sFontsButton", sFontsLabel, "sFontsLabel");
    addPanelOsdShortcutRow(p, formLayout, lFontsButton, "lFontsButton", lFontsLabel, "lFontsLabel");

    verticalLayout->addWidget(shortcutsWidget);
    gridLayout->addLayout(verticalLayout, 0, 0);
    // Has to come last, because it dereferences every button created above.
    retranslateUi(form);
}

// Can be called again to change the language, since it only replaces texts, but not before
// setupUi() has created the buttons.
void PanelOsdShortcutsWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(panelOsdShortcutsText("On-Screen Display Shortcuts"));
    struct Row {
        QToolButton* button;
        char const* toolTip;
        char const* text;
    };
    // Each entry names its button directly, so the order here need not match the order of the
    // rows. The strings are only marked at this point and are looked up in the loop, which gives
    // the language in force at each call.
    Row const rows[] = {
        {disableOsdButton, QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Disable On-Screen Display"),
         QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Disable OSD")},
        {panelInfoButton, QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Panel Information Page"),
         QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Panel Information")},
        {moduleInfoButton, QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Module Information Page"),
         QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Module Information")},
        {netStatusButton, QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Network Status Page"),
         QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Network Status")},
        {vidStatusButton, QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Video Status Page"),
         QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Video Status")},
        {calStatusButton, QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Calibration Information Page"),
         QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Calibration Information")},
        {ioStatusButton, QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Input/Output Status Page"),
         QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "I/O Status")},
        {tempPlotsButton, QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Temperature Plots Page"),
         QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Temperature Plots")},
        {netErrPlotsButton, QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Network Error Plots Page"),
         QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Network Error Plots")},
        {sFontsButton, QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Use Small Fonts"),
         QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Use Small Fonts")},
        {lFontsButton, QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Use Large Fonts"),
         QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Use Large Fonts")},
    };
    for (Row const& row : rows) {
        row.button->setToolTip(panelOsdShortcutsText(row.toolTip));
        row.button->setText(panelOsdShortcutsText(row.text));
    }
}

} // namespace Ui
