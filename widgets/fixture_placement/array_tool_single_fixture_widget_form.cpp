/*
 * Builds the single-fixture form, a heading over one slider and its field, and sets its texts.
 * setupUi must run before retranslateUi, which writes to the label it creates.
 */
#include "array_tool_single_fixture_widget_form.h"

#include "array_tool_form_parts.h"

#include <widgets/position_units/rotation_spin_box.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace Ui {

void ArrayToolSingleFixtureWidget::setupUi(QWidget* form)
{
    using namespace ArrayToolFormParts;
    // An object name set by the caller is not overwritten.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ArrayToolSingleFixtureWidget"));
    form->resize(267, 66);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    rotationLabel = heading(form, "rotationLabel");
    // Two columns are enough here: the heading names the only row, so there is no label column.
    gridLayout->addWidget(rotationLabel, 0, 0, 1, 2);
    rotationSlider = slider(form, "rotationSlider");
    rotationDoubleSpinBox = rotationField(form, "rotationDoubleSpinBox");
    gridLayout->addWidget(rotationSlider, 1, 0);
    gridLayout->addWidget(rotationDoubleSpinBox, 1, 1);
    // Height to spare goes below the rows, so that the heading stays over its slider.
    gridLayout->setRowStretch(2, 1);
    // Tab goes from the slider to the field that shows the same angle.
    QWidget::setTabOrder(rotationSlider, rotationDoubleSpinBox);
}

// Safe to repeat on a language change, since it replaces texts and creates nothing.
void ArrayToolSingleFixtureWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("ArrayToolSingleFixtureWidget", "Form"));
    rotationLabel->setText(QCoreApplication::translate("ArrayToolSingleFixtureWidget", "Rotation"));
}

} // namespace Ui
