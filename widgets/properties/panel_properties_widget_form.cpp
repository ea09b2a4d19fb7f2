#include "panel_properties_widget_form.h"

#include "quib_properties_widget.h"

#include <widgets/controls/panel_osd_control_widget.h>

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

template <class T>
T* makePanelFormWidget(QWidget* parent, char const* name)
{
    auto* const widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* makePanelNameLabel(QWidget* parent, char const* name)
{
    QLabel* const label = makePanelFormWidget<QLabel>(parent, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel* makePanelWarningLabel(QWidget* parent, char const* name)
{
    QLabel* const label = makePanelFormWidget<QLabel>(parent, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

QHBoxLayout* makePanelRow(char const* name)
{
    auto* const layout = new QHBoxLayout();
    layout->setObjectName(QString::fromLatin1(name));
    return layout;
}

QSpacerItem* makePanelRowSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QString panelFormText(char const* text)
{
    return QCoreApplication::translate("PanelPropertiesWidget", text);
}

} // namespace

void PanelPropertiesWidget::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("PanelPropertiesWidget"));
    form->resize(249, 369);
    topLayout = new QGridLayout(form);
    topLayout->setObjectName(QStringLiteral("topLayout"));

    widget = makePanelFormWidget<QWidget>(form, "widget");
    widget->setMinimumSize(20, 20);
    gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);

    macAddressLabel = makePanelNameLabel(widget, "macAddressLabel");
    gridLayout->addWidget(macAddressLabel, 0, 0);
    horizontalLayout_2 = makePanelRow("horizontalLayout_2");
    nodeAddressDisplay = makePanelFormWidget<QLabel>(widget, "nodeAddressDisplay");
    nodeAddressDisplay->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    horizontalLayout_2->addWidget(nodeAddressDisplay);
    offlineLabel = makePanelFormWidget<QLabel>(widget, "offlineLabel");
    offlineLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    horizontalLayout_2->addWidget(offlineLabel);
    horizontalLayout_2->addItem(makePanelRowSpacer());
    gridLayout->addLayout(horizontalLayout_2, 0, 1);

    serialNumberLabel = makePanelNameLabel(widget, "serialNumberLabel");
    gridLayout->addWidget(serialNumberLabel, 1, 0);
    serialNumberDisplay = makePanelFormWidget<QLabel>(widget, "serialNumberDisplay");
    serialNumberDisplay->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    gridLayout->addWidget(serialNumberDisplay, 1, 1);

    firmwareLabel = makePanelNameLabel(widget, "firmwareLabel");
    gridLayout->addWidget(firmwareLabel, 2, 0);
    horizontalLayout = makePanelRow("horizontalLayout");
    firmwareDisplay = makePanelFormWidget<QLabel>(widget, "firmwareDisplay");
    horizontalLayout->addWidget(firmwareDisplay);
    wrongFirmwareIconLabel = makePanelWarningLabel(widget, "wrongFirmwareIconLabel");
    horizontalLayout->addWidget(wrongFirmwareIconLabel);
    wrongFirmwareLabel = makePanelWarningLabel(widget, "wrongFirmwareLabel");
    horizontalLayout->addWidget(wrongFirmwareLabel);
    horizontalLayout->addItem(makePanelRowSpacer());
    gridLayout->addLayout(horizontalLayout, 2, 1);

    panelConfigLabel = makePanelNameLabel(widget, "panelConfigLabel");
    gridLayout->addWidget(panelConfigLabel, 3, 0);
    horizontalLayout_panelConfig = makePanelRow("horizontalLayout_panelConfig");
    panelConfigDisplay = makePanelFormWidget<QLabel>(widget, "panelConfigDisplay");
    horizontalLayout_panelConfig->addWidget(panelConfigDisplay);
    wrongPanelConfigIconLabel = makePanelWarningLabel(widget, "wrongPanelConfigIconLabel");
    horizontalLayout_panelConfig->addWidget(wrongPanelConfigIconLabel);
    wrongPanelConfigLabel = makePanelWarningLabel(widget, "wrongPanelConfigLabel");
    horizontalLayout_panelConfig->addWidget(wrongPanelConfigLabel);
    horizontalLayout_panelConfig->addItem(makePanelRowSpacer());
    gridLayout->addLayout(horizontalLayout_panelConfig, 3, 1);
    topLayout->addWidget(widget, 0, 0);

    panelOsdControlWidget = makePanelFormWidget<PanelOsdControlWidget>(form, "panelOsdControlWidget");
    topLayout->addWidget(panelOsdControlWidget, 0, 1);

    rootNodeContainer = makePanelFormWidget<QWidget>(form, "rootNodeContainer");
    rootNodeLayout = new QGridLayout(rootNodeContainer);
    rootNodeLayout->setObjectName(QStringLiteral("rootNodeLayout"));
    rootNodeLayout->setContentsMargins(0, 0, 0, 0);
    line = makePanelFormWidget<QFrame>(rootNodeContainer, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    rootNodeLayout->addWidget(line, 0, 0, 1, 2);
    horizontalLayout_3 = makePanelRow("horizontalLayout_3");
    rootNodeLabel = makePanelFormWidget<QLabel>(rootNodeContainer, "rootNodeLabel");
    horizontalLayout_3->addWidget(rootNodeLabel);
    horizontalLayout_3->addItem(makePanelRowSpacer());
    configureRootNodeButton = makePanelFormWidget<QToolButton>(rootNodeContainer, "configureRootNodeButton");
    horizontalLayout_3->addWidget(configureRootNodeButton);
    copyRootNodeConfigurationButton =
        makePanelFormWidget<QToolButton>(rootNodeContainer, "copyRootNodeConfigurationButton");
    horizontalLayout_3->addWidget(copyRootNodeConfigurationButton);
    pasteRootNodeConfigurationButton =
        makePanelFormWidget<QToolButton>(rootNodeContainer, "pasteRootNodeConfigurationButton");
    horizontalLayout_3->addWidget(pasteRootNodeConfigurationButton);
    rootNodeLayout->addLayout(horizontalLayout_3, 1, 0, 1, 2);
    rootNodeNameLabel = makePanelNameLabel(rootNodeContainer, "rootNodeNameLabel");
    rootNodeLayout->addWidget(rootNodeNameLabel, 2, 0);
    horizontalLayout_4 = makePanelRow("horizontalLayout_4");
    rootNodeNameEdit = makePanelFormWidget<QLineEdit>(rootNodeContainer, "rootNodeNameEdit");
    horizontalLayout_4->addWidget(rootNodeNameEdit);
    rootNodeNameDisplay = makePanelFormWidget<QLabel>(rootNodeContainer, "rootNodeNameDisplay");
    horizontalLayout_4->addWidget(rootNodeNameDisplay);
    rootNodeLayout->addLayout(horizontalLayout_4, 2, 1);
    topLayout->addWidget(rootNodeContainer, 1, 0, 1, 2);

    quibPropertiesWidget = makePanelFormWidget<::QuibPropertiesWidget>(form, "quibPropertiesWidget");
    topLayout->addWidget(quibPropertiesWidget, 2, 0, 1, 2);

    splitter = makePanelFormWidget<GorvikSplitter>(form, "splitter");
    splitter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    topLayout->addWidget(splitter, 3, 0, 1, 2);

    retranslateUi(form);
    QMetaObject::connectSlotsByName(form);
}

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
