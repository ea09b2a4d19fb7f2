/*
 * Builds the column chooser of the layout export as a vertical stack: instruction, line, the two
 * lists with the move buttons between them, line, button box. setupUi creates the widgets first
 * and calls retranslateUi last, because that call writes through the label and button pointers. No
 * signal is connected here, so moving columns and acting on OK or Cancel are left to the code that
 * uses the form.
 */
#include "export_fixtures_widget_form.h"

#include <gorvik_widgets/layout/form_builder.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

void ExportFixturesWidget::setupUi(QDialog* form)
{
    // A name that the caller has already given the dialog is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ExportFixturesWidget"));
    form->resize(390, 342);
    verticalLayout_2 = new QVBoxLayout(form);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));

    label = new QLabel(form);
    label->setObjectName(QStringLiteral("label"));
    verticalLayout_2->addWidget(label);
    line_2 = FormBuilder::sunkenLine(form, "line_2");
    verticalLayout_2->addWidget(line_2);

    // This row has no parent until addLayout() puts it into verticalLayout_2 below, while its
    // widgets belong to the form from the start.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // An expanding spacer at each end of the row keeps the lists centred when the dialog is
    // widened.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    listAll = new QListWidget(form);
    listAll->setObjectName(QStringLiteral("listAll"));
    horizontalLayout->addWidget(listAll);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // With its twin below the buttons, this spacer takes up the spare height equally, so the two
    // buttons stay halfway up the lists.
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);
    selectButton = new QToolButton(form);
    selectButton->setObjectName(QStringLiteral("selectButton"));
    verticalLayout->addWidget(selectButton);
    unselectButton = new QToolButton(form);
    unselectButton->setObjectName(QStringLiteral("unselectButton"));
    verticalLayout->addWidget(unselectButton);
    verticalSpacer_2 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer_2);
    horizontalLayout->addLayout(verticalLayout);
    listSelected = new QListWidget(form);
    listSelected->setObjectName(QStringLiteral("listSelected"));
    horizontalLayout->addWidget(listSelected);
    horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer_2);
    verticalLayout_2->addLayout(horizontalLayout);

    line = FormBuilder::sunkenLine(form, "line");
    verticalLayout_2->addWidget(line);
    buttonBox = new QDialogButtonBox(form);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    // Qt supplies the texts of the standard buttons, which is why retranslateUi() leaves them out.
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    verticalLayout_2->addWidget(buttonBox);

    retranslateUi(form);
}

void ExportFixturesWidget::retranslateUi(QDialog*)
{
    // The context has to match the one in the translation catalogue; when there is no entry,
    // translate() returns the source text, so ">>" stays as it is.
    auto const tr = [](char const* text) { return QCoreApplication::translate("ExportFixturesWidget", text); };
    label->setText(tr("Select fixture properties to export"));
    selectButton->setText(tr(">>"));
    unselectButton->setText(tr("<<"));
}

} // namespace Ui
