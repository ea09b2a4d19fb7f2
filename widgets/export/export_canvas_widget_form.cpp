/*
 * Creates the dialog's widgets and fills in their texts, as two steps. setupUi builds everything
 * under the given form, stores the pointers and ends by calling retranslateUi, which uses those
 * pointers and so must not run before it. Later calls change only the texts.
 */
#include "export_canvas_widget_form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Ui {

void ExportCanvasWidget::setupUi(QDialog* form)
{
    // A name the caller has already set is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ExportCanvasWidget"));
    form->resize(335, 233);
    verticalLayout_2 = new QVBoxLayout(form);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // Made without a parent: addLayout below hands it to the outer layout.
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // The order of the calls is the order of the boxes on screen, top to bottom.
    auto const addCheckBox = [&](char const* name) {
        auto* const box = new QCheckBox(form);
        box->setObjectName(QLatin1String(name));
        verticalLayout->addWidget(box);
        return box;
    };
    fixtureOutlineCheckBox = addCheckBox("fixtureOutlineCheckBox");
    showRootNodesCheckBox = addCheckBox("showRootNodesCheckBox");
    showActiveAreaCheckBox = addCheckBox("showActiveAreaCheckBox");
    colourByGroupCheckBox = addCheckBox("colourByGroupCheckBox");
    showGroupsCheckBox = addCheckBox("showGroupsCheckBox");
    showGroupNamesCheckBox = addCheckBox("showGroupNamesCheckBox");
    showTopologyCheckBox = addCheckBox("showTopologyCheckBox");
    rearViewCheckBox = addCheckBox("rearViewCheckBox");
    // Takes up spare height, so the boxes stay together at the top when the dialog grows.
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);
    verticalLayout_2->addLayout(verticalLayout);

    buttonBox = new QDialogButtonBox(form);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    verticalLayout_2->addWidget(buttonBox);

    retranslateUi(form);
}

// Sets neither the window title nor the button texts.
void ExportCanvasWidget::retranslateUi(QDialog*)
{
    // The context string is part of the lookup key; a text without a translation comes back
    // unchanged.
    auto const tr = [](char const* text) { return QCoreApplication::translate("ExportCanvasWidget", text); };
    fixtureOutlineCheckBox->setText(tr("Show Fixture Outline"));
    showRootNodesCheckBox->setText(tr("Show Root Nodes"));
    showActiveAreaCheckBox->setText(tr("Show Active Area"));
    colourByGroupCheckBox->setText(tr("Colour by Group"));
    showGroupsCheckBox->setText(tr("Show Groups"));
    showGroupNamesCheckBox->setText(tr("Show Group Names"));
    showTopologyCheckBox->setText(tr("Show Topology"));
    rearViewCheckBox->setText(tr("Rear View"));
}

} // namespace Ui
