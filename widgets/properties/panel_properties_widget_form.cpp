/*
 * Builds the device panel's widget tree and writes its fixed captions. setupUi makes the widgets
 * from top to bottom, stores them in the form object's pointers and ends with retranslateUi, which
 * can run again later because it only sets texts. The outer grid has four rows: the identity grid
 * beside the display remote, the root node block, the distribution unit's editor and the splitter.
 * Widgets get their Qt parent as they are made, so Qt deletes them with the form and the form
 * object holds plain pointers.
 */
#include "panel_properties_widget_form.h"

#include "quib_properties_widget.h"

#include <widgets/controls/panel_osd_control_widget.h>

#include <gorvik_widgets/layout/form_builder.h>
#include <gorvik_widgets/layout/gorvik_splitter.h>

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QToolButton>

namespace Ui {

namespace {

// Makes one label of a mismatch mark. It starts empty and retranslateUi does not touch it, so its
// content comes from the code that uses the form.
QLabel* makePanelWarningLabel(QWidget* parent, char const* name)
{
    QLabel* const label = FormBuilder::child<QLabel>(parent, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

// The layout is made without a parent, so nothing owns it until the caller hands it to a grid with
// addLayout. Widgets can be added before that, since they already have their own parent.
QHBoxLayout* makePanelRow(char const* name)
{
    auto* const layout = new QHBoxLayout();
    layout->setObjectName(QString::fromLatin1(name));
    return layout;
}

// Looks a caption up in the "PanelPropertiesWidget" context, which has to match the context in the
// translation files. Without a translation Qt returns the source text.
QString panelFormText(char const* text)
{
    return QCoreApplication::translate("PanelPropertiesWidget", text);
}

} // namespace

// Expects a form without a layout, because the top grid installs itself on it. Each pointer is set
// before retranslateUi uses it.
void PanelPropertiesWidget::setupUi(QWidget* form)
{
    // A name the caller has already given is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("PanelPropertiesWidget"));
    // This is only a starting size; the layouts arrange the children for whatever size the panel
    // gets later.
    form->resize(249, 369);
    topLayout = new QGridLayout(form);
    topLayout->setObjectName(QStringLiteral("topLayout"));

    widget = FormBuilder::child<QWidget>(form, "widget");
    widget->setMinimumSize(20, 20);
    gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // The outer grid already has margins. Without this the identity rows would be indented twice.
    gridLayout->setContentsMargins(0, 0, 0, 0);

    macAddressLabel = FormBuilder::label<QLabel>(widget, "macAddressLabel");
    gridLayout->addWidget(macAddressLabel, 0, 0);
    horizontalLayout_2 = makePanelRow("horizontalLayout_2");
    nodeAddressDisplay = FormBuilder::child<QLabel>(widget, "nodeAddressDisplay");
    // Maximum keeps the address from growing past its text, so the offline mark stands directly
    // after it.
    nodeAddressDisplay->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    horizontalLayout_2->addWidget(nodeAddressDisplay);
    offlineLabel = FormBuilder::child<QLabel>(widget, "offlineLabel");
    offlineLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    horizontalLayout_2->addWidget(offlineLabel);
    horizontalLayout_2->addItem(FormBuilder::rowSpacer(40));
    gridLayout->addLayout(horizontalLayout_2, 0, 1);

    serialNumberLabel = FormBuilder::label<QLabel>(widget, "serialNumberLabel");
    gridLayout->addWidget(serialNumberLabel, 1, 0);
    serialNumberDisplay = FormBuilder::child<QLabel>(widget, "serialNumberDisplay");
    // The size hint is the minimum here, so a long serial number is not squeezed, and the label
    // takes spare width.
    serialNumberDisplay->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    gridLayout->addWidget(serialNumberDisplay, 1, 1);

    firmwareLabel = FormBuilder::label<QLabel>(widget, "firmwareLabel");
    gridLayout->addWidget(firmwareLabel, 2, 0);
    horizontalLayout = makePanelRow("horizontalLayout");
    firmwareDisplay = FormBuilder::child<QLabel>(widget, "firmwareDisplay");
    horizontalLayout->addWidget(firmwareDisplay);
    // A QLabel shows either a pixmap or text, so the mark needs one label for the icon and another
    // for the words.
    wrongFirmwareIconLabel = makePanelWarningLabel(widget, "wrongFirmwareIconLabel");
    horizontalLayout->addWidget(wrongFirmwareIconLabel);
    wrongFirmwareLabel = makePanelWarningLabel(widget, "wrongFirmwareLabel");
    horizontalLayout->addWidget(wrongFirmwareLabel);
    horizontalLayout->addItem(FormBuilder::rowSpacer(40));
    gridLayout->addLayout(horizontalLayout, 2, 1);

    panelConfigLabel = FormBuilder::label<QLabel>(widget, "panelConfigLabel");
    gridLayout->addWidget(panelConfigLabel, 3, 0);
    horizontalLayout_panelConfig = makePanelRow("horizontalLayout_panelConfig");
    panelConfigDisplay = FormBuilder::child<QLabel>(widget, "panelConfigDisplay");
    horizontalLayout_panelConfig->addWidget(panelConfigDisplay);
    wrongPanelConfigIconLabel = makePanelWarningLabel(widget, "wrongPanelConfigIconLabel");
    horizontalLayout_panelConfig->addWidget(wrongPanelConfigIconLabel);
    wrongPanelConfigLabel = makePanelWarningLabel(widget, "wrongPanelConfigLabel");
    horizontalLayout_panelConfig->addWidget(wrongPanelConfigLabel);
    horizontalLayout_panelConfig->addItem(FormBuilder::rowSpacer(40));
    gridLayout->addLayout(horizontalLayout_panelConfig, 3, 1);
    topLayout->addWidget(widget, 0, 0);

    // The remote takes the second column of the first row only; the rows below span both columns.
    panelOsdControlWidget = FormBuilder::child<PanelOsdControlWidget>(form, "panelOsdControlWidget");
    topLayout->addWidget(panelOsdControlWidget, 0, 1);

    // One parent for the separator, the buttons and the name row lets the whole root node block be
    // shown or hidden in one call.
    rootNodeContainer = FormBuilder::child<QWidget>(form, "rootNodeContainer");
    rootNodeLayout = new QGridLayout(rootNodeContainer);
    rootNodeLayout->setObjectName(QStringLiteral("rootNodeLayout"));
    rootNodeLayout->setContentsMargins(0, 0, 0, 0);
    line = FormBuilder::child<QFrame>(rootNodeContainer, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    rootNodeLayout->addWidget(line, 0, 0, 1, 2);
    horizontalLayout_3 = makePanelRow("horizontalLayout_3");
    rootNodeLabel = FormBuilder::child<QLabel>(rootNodeContainer, "rootNodeLabel");
    horizontalLayout_3->addWidget(rootNodeLabel);
    horizontalLayout_3->addItem(FormBuilder::rowSpacer(40));
    configureRootNodeButton = FormBuilder::child<QToolButton>(rootNodeContainer, "configureRootNodeButton");
    horizontalLayout_3->addWidget(configureRootNodeButton);
    copyRootNodeConfigurationButton =
        FormBuilder::child<QToolButton>(rootNodeContainer, "copyRootNodeConfigurationButton");
    horizontalLayout_3->addWidget(copyRootNodeConfigurationButton);
    pasteRootNodeConfigurationButton =
        FormBuilder::child<QToolButton>(rootNodeContainer, "pasteRootNodeConfigurationButton");
    horizontalLayout_3->addWidget(pasteRootNodeConfigurationButton);
    rootNodeLayout->addLayout(horizontalLayout_3, 1, 0, 1, 2);
    rootNodeNameLabel = FormBuilder::label<QLabel>(rootNodeContainer, "rootNodeNameLabel");
    rootNodeLayout->addWidget(rootNodeNameLabel, 2, 0);
    horizontalLayout_4 = makePanelRow("horizontalLayout_4");
    // The editable name and the plain one share a row. The form does not choose between them; that
    // is left to the code that uses it.
    rootNodeNameEdit = FormBuilder::child<QLineEdit>(rootNodeContainer, "rootNodeNameEdit");
    horizontalLayout_4->addWidget(rootNodeNameEdit);
    rootNodeNameDisplay = FormBuilder::child<QLabel>(rootNodeContainer, "rootNodeNameDisplay");
    horizontalLayout_4->addWidget(rootNodeNameDisplay);
    rootNodeLayout->addLayout(horizontalLayout_4, 2, 1);
    topLayout->addWidget(rootNodeContainer, 1, 0, 1, 2);

    // The leading colons name the global widget class. Inside namespace Ui, a form class of the
    // same name would otherwise be found first.
    quibPropertiesWidget = FormBuilder::child<::QuibPropertiesWidget>(form, "quibPropertiesWidget");
    topLayout->addWidget(quibPropertiesWidget, 2, 0, 1, 2);

    splitter = FormBuilder::child<GorvikSplitter>(form, "splitter");
    // The splitter is created empty. Its vertical policy asks for spare height, so the tables put
    // into it gain when the panel grows.
    splitter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    topLayout->addWidget(splitter, 3, 0, 1, 2);

    // Has to follow the creation of all captioned widgets, because retranslateUi uses their
    // pointers without a null check.
    retranslateUi(form);
    // Connects slots of the form named on_<object name>_<signal>, so renaming a child object can
    // silently break such a connection.
    QMetaObject::connectSlotsByName(form);
}

// Writes captions only. Addresses, versions and names on show are left as they are, so a language
// change needs no reload of the values.
void PanelPropertiesWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(panelFormText("Form"));
    macAddressLabel->setText(panelFormText("MAC Address"));
    offlineLabel->setText(panelFormText("(Offline)"));
    serialNumberLabel->setText(panelFormText("Serial Number"));
    firmwareLabel->setText(panelFormText("Firmware"));
    panelConfigLabel->setText(panelFormText("Panel Config"));
    rootNodeLabel->setText(panelFormText("Root Node"));
    configureRootNodeButton->setText(panelFormText("Configure"));
    copyRootNodeConfigurationButton->setText(panelFormText("Copy"));
    pasteRootNodeConfigurationButton->setText(panelFormText("Paste"));
    rootNodeNameLabel->setText(panelFormText("Name"));
}

} // namespace Ui
