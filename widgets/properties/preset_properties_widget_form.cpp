/*
 * Builds the preset panel's grid and writes its captions: setupUi creates the widgets, sets the
 * limits of the fade time field and finishes with retranslateUi, which can be repeated when the
 * language changes.
 */
#include "preset_properties_widget_form.h"

#include <gorvik_widgets/layout/form_builder.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QWidget>

namespace Ui {

void PresetPropertiesWidget::setupUi(QWidget* form)
{
    // A name set by the caller is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("PresetPropertiesWidget"));
    form->resize(453, 200);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    nameLabel = FormBuilder::label<QLabel>(form, "nameLabel");
    gridLayout->addWidget(nameLabel, 0, 0);
    nameEdit = new QLineEdit(form);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    gridLayout->addWidget(nameEdit, 0, 1);

    fadeTimeLabel = FormBuilder::label<QLabel>(form, "fadeTimeLabel");
    gridLayout->addWidget(fadeTimeLabel, 1, 0);
    // The container lets the field and its spacer be hidden together and keeps the field from
    // filling the whole column.
    fadeTimeContainer = new QWidget(form);
    fadeTimeContainer->setObjectName(QStringLiteral("fadeTimeContainer"));
    horizontalLayout_2 = new QHBoxLayout(fadeTimeContainer);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // Without this the fade time field would stand further in than the name field above it.
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    fadeTimeEdit = new QDoubleSpinBox(fadeTimeContainer);
    fadeTimeEdit->setObjectName(QStringLiteral("fadeTimeEdit"));
    fadeTimeEdit->setMinimum(0);
    // With two decimals the field moves in hundredths of a second, so the longest fade is 999.99
    // s, which is 999990 ms.
    fadeTimeEdit->setMaximum(999.99);
    fadeTimeEdit->setDecimals(2);
    // The arrows move by a whole second; hundredths have to be typed.
    fadeTimeEdit->setSingleStep(1);
    horizontalLayout_2->addWidget(fadeTimeEdit);
    horizontalLayout_2->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addWidget(fadeTimeContainer, 1, 1);

    fadeThroughBlackLabel = FormBuilder::label<QLabel>(form, "fadeThroughBlackLabel");
    gridLayout->addWidget(fadeThroughBlackLabel, 2, 0);
    fadeThroughBlackEdit = new QCheckBox(form);
    fadeThroughBlackEdit->setObjectName(QStringLiteral("fadeThroughBlackEdit"));
    // Keeps the row 20 pixels high, although the box has no text of its own.
    fadeThroughBlackEdit->setMinimumSize(0, 20);
    gridLayout->addWidget(fadeThroughBlackEdit, 2, 1);

    // The last row takes the spare height, so the three rows above stay together at the top.
    gridLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);

    retranslateUi(form);
}

void PresetPropertiesWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("PresetPropertiesWidget", "Form"));
    nameLabel->setText(QCoreApplication::translate("PresetPropertiesWidget", "Name"));
    fadeTimeLabel->setText(QCoreApplication::translate("PresetPropertiesWidget", "Fade Time"));
    // The suffix is only shown after the number; value() still returns the plain seconds.
    fadeTimeEdit->setSuffix(QCoreApplication::translate("PresetPropertiesWidget", "s"));
    fadeThroughBlackLabel->setText(QCoreApplication::translate("PresetPropertiesWidget", "Fade Through Black"));
    // The caption stands in the label column like those of the other rows, so the box itself stays
    // bare.
    fadeThroughBlackEdit->setText(QString());
}

} // namespace Ui
