/*
 * Builds the curves panel's child widgets and puts them in a five-column grid, with the controls
 * in row 0 and the curve view below. setupUi makes every widget with the form as parent, so the
 * form deletes them, and ends in retranslateUi. That second method only sets texts, so it can run
 * again after a language change, but not before setupUi.
 */
#include "colour_curves_properties_widget_form.h"

#include <gorvik_widgets/views/curve_view.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>

namespace Ui {

void ColourCurvesPropertiesWidget::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ColourCurvesPropertiesWidget"));
    form->resize(397, 300);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    curveLabel = new QLabel(form);
    curveLabel->setObjectName(QStringLiteral("curveLabel"));
    gridLayout->addWidget(curveLabel, 0, 1);
    curveEdit = new QComboBox(form);
    curveEdit->setObjectName(QStringLiteral("curveEdit"));
    gridLayout->addWidget(curveEdit, 0, 2);
    resetCurrentButton = new QToolButton(form);
    resetCurrentButton->setObjectName(QStringLiteral("resetCurrentButton"));
    resetCurrentButton->setAutoRaise(true);
    gridLayout->addWidget(resetCurrentButton, 0, 3);
    // Column 4 holds just this expanding spacer, which takes the spare width and keeps the
    // controls together.
    gridLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    curveView = new CurveView(form);
    curveView->setObjectName(QStringLiteral("curveView"));
    curveView->setCursorLabelVisible(true);
    // One row high and five columns wide, so the view also spans the empty column 0 and the
    // spacer's column.
    gridLayout->addWidget(curveView, 1, 0, 1, 5);
    // Comes last because it dereferences the label and the button.
    retranslateUi(form);
}

void ColourCurvesPropertiesWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("ColourCurvesPropertiesWidget", "Form"));
    curveLabel->setText(QCoreApplication::translate("ColourCurvesPropertiesWidget", "Curve"));
    // Once the model's reset drives the button, its text is the action's.
    if (!resetCurrentButton->defaultAction())
        resetCurrentButton->setText(QStringLiteral("..."));
}

} // namespace Ui
