/*
 * Builds the widget tree of the eye form and sets its texts. The check box row sits directly in
 * the form's vertical layout, while the mode, value and light time rows share a container below
 * it. setupUi creates everything first and then calls retranslateUi, which dereferences the labels
 * and can be run again on its own when the language changes.
 */
#include "blinkward_eye_widget_form.h"

#include <widgets/video_properties/form_children.h>

#include <gorvik_widgets/layout/form_builder.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

namespace BlinkwardEyeForm {

// The context string is part of the key for looking up a translation, so changing it would leave
// these texts untranslated until the catalogues follow.
QString text(char const* source)
{
    return QCoreApplication::translate("BlinkwardEyeWidget", source);
}

} // namespace BlinkwardEyeForm

void BlinkwardEyeWidget::setupUi(QWidget* form)
{
    using namespace BlinkwardEyeForm;
    // A name already given to the form is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("BlinkwardEyeWidget"));
    form->resize(199, 85);

    blinkwardEyeLayout = new QVBoxLayout(form);
    blinkwardEyeLayout->setObjectName(QStringLiteral("blinkwardEyeLayout"));
    blinkwardEyeLayout->setContentsMargins(0, 0, 0, 0);

    // Created without a parent; addLayout below hands it to the form's layout.
    insertDarkTimeLayout = new QGridLayout;
    insertDarkTimeLayout->setObjectName(QStringLiteral("insertDarkTimeLayout"));
    // Column 1 takes the spare width, so the label column stays as narrow as its contents or its
    // minimum width.
    insertDarkTimeLayout->setColumnStretch(1, 1);
    insertDarkTimeLabel = FormBuilder::label<QLabel>(form, "insertDarkTimeLabel");
    insertDarkTimeLayout->addWidget(insertDarkTimeLabel, 0, 0);
    insertDarkTime = FormBuilder::child<QCheckBox>(form, "insertDarkTime");
    insertDarkTimeLayout->addWidget(insertDarkTime, 0, 1);
    blinkwardEyeLayout->addLayout(insertDarkTimeLayout);

    // The three rows live in a widget of their own because a layout cannot be hidden, and this
    // lets one setVisible call cover them all.
    darkTimeContainer = FormBuilder::child<QWidget>(form, "darkTimeContainer");
    darkTimeLayout = new QGridLayout(darkTimeContainer);
    darkTimeLayout->setObjectName(QStringLiteral("darkTimeLayout"));
    darkTimeLayout->setContentsMargins(0, 0, 0, 0);
    darkTimeLayout->setColumnStretch(1, 1);
    darkTimeModeLabel = FormBuilder::label<QLabel>(darkTimeContainer, "darkTimeModeLabel");
    darkTimeLayout->addWidget(darkTimeModeLabel, 0, 0);
    darkTimeMode = FormBuilder::child<QComboBox>(darkTimeContainer, "darkTimeMode");
    darkTimeLayout->addWidget(darkTimeMode, 0, 1, Qt::AlignLeft);
    darkTimeLabel = FormBuilder::label<QLabel>(darkTimeContainer, "darkTimeLabel");
    darkTimeLayout->addWidget(darkTimeLabel, 1, 0);
    darkTimeSpinBox = FormBuilder::child<QDoubleSpinBox>(darkTimeContainer, "darkTimeSpinBox");
    darkTimeLayout->addWidget(darkTimeSpinBox, 1, 1, Qt::AlignLeft);
    lightTimeLabel = FormBuilder::label<QLabel>(darkTimeContainer, "lightTimeLabel");
    darkTimeLayout->addWidget(lightTimeLabel, 2, 0);
    lightTime = FormBuilder::child<QLabel>(darkTimeContainer, "lightTime");
    darkTimeLayout->addWidget(lightTime, 2, 1);
    blinkwardEyeLayout->addWidget(darkTimeContainer);

    retranslateUi(form);
    // Looks up children by object name, so it has to come after they have been created and named.
    QMetaObject::connectSlotsByName(form);
}

void BlinkwardEyeWidget::retranslateUi(QWidget* form)
{
    using BlinkwardEyeForm::text;
    form->setWindowTitle(text("Form"));
    insertDarkTimeLabel->setText(text("Insert Dark Time"));
    darkTimeModeLabel->setText(text("Dark Time Mode"));
    darkTimeLabel->setText(text("Dark Time"));
    lightTimeLabel->setText(text("Light Time"));
}

} // namespace Ui
