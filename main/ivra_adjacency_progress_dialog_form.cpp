/*
 * Builds the adjacency dialog's widgets and, separately, fills in their texts. setupUi() has to
 * run first, because retranslateUi() writes through the pointers it sets; retranslateUi() can then
 * run again whenever the language changes. The widgets are children of the form, which deletes
 * them, so the pointers here own nothing.
 */
#include "ivra_adjacency_progress_dialog_form.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace Ui {

void IvraAdjacencyProgressDialog::setupUi(QDialog* form)
{
    // A name the caller has already given the form is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("IvraAdjacencyProgressDialog"));
    form->resize(383, 108);
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    iconLabel = new QLabel(form);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    gridLayout->addWidget(iconLabel, 0, 0, 1, 1);

    // Made without a parent; addLayout() below hands it to the grid.
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(form);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    verticalLayout->addWidget(label);
    adjacencyLabel = new QLabel(form);
    adjacencyLabel->setObjectName(QStringLiteral("adjacencyLabel"));
    adjacencyLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    adjacencyLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalLayout->addWidget(adjacencyLabel);
    gridLayout->addLayout(verticalLayout, 0, 1, 1, 1);

    progressBar = new QProgressBar(form);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setValue(0);
    // One row high and two columns wide, so the bar runs under both the icon and the texts.
    gridLayout->addWidget(progressBar, 1, 0, 1, 2);

    buttonBox = new QDialogButtonBox(form);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    gridLayout->addWidget(buttonBox, 2, 0, 1, 2);
}

void IvraAdjacencyProgressDialog::retranslateUi(QDialog* form)
{
    // The context string is part of the lookup key: with another one, the translations filed under
    // this name are no longer found.
    auto const tr = [](char const* text) { return QCoreApplication::translate("IvraAdjacencyProgressDialog", text); };
    form->setWindowTitle(tr("Entering IVRA Mode"));
    label->setText(tr("Entering On-Screen Colour Adjustment Mode will disable video output."));
    adjacencyLabel->setText(tr("All panel adjacencies must be calculated before entering IVRA mode."));
}

} // namespace Ui
