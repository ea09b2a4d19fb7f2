#include "blinkward_eye_widget_form.h"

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

template <class Widget>
Widget* makeChild(QWidget* parent, char const* name)
{
    auto* const widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* makeRowLabel(QWidget* parent, char const* name)
{
    auto* const label = makeChild<QLabel>(parent, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QString text(char const* source)
{
    return QCoreApplication::translate("BlinkwardEyeWidget", source);
}

} // namespace BlinkwardEyeForm

void BlinkwardEyeWidget::setupUi(QWidget* form)
{
    using namespace BlinkwardEyeForm;
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("BlinkwardEyeWidget"));
    form->resize(199, 85);

    blinkwardEyeLayout = new QVBoxLayout(form);
    blinkwardEyeLayout->setObjectName(QStringLiteral("blinkwardEyeLayout"));
    blinkwardEyeLayout->setContentsMargins(0, 0, 0, 0);

    insertDarkTimeLayout = new QGridLayout;
    insertDarkTimeLayout->setObjectName(QStringLiteral("insertDarkTimeLayout"));
    insertDarkTimeLayout->setColumnStretch(1, 1);
    insertDarkTimeLabel = makeRowLabel(form, "insertDarkTimeLabel");
    insertDarkTimeLayout->addWidget(insertDarkTimeLabel, 0, 0);
    insertDarkTime = makeChild<QCheckBox>(form, "insertDarkTime");
    insertDarkTimeLayout->addWidget(insertDarkTime, 0, 1);
    blinkwardEyeLayout->addLayout(insertDarkTimeLayout);

    darkTimeContainer = makeChild<QWidget>(form, "darkTimeContainer");
    darkTimeLayout = new QGridLayout(darkTimeContainer);
    darkTimeLayout->setObjectName(QStringLiteral("darkTimeLayout"));
    darkTimeLayout->setContentsMargins(0, 0, 0, 0);
    darkTimeLayout->setColumnStretch(1, 1);
    darkTimeModeLabel = makeRowLabel(darkTimeContainer, "darkTimeModeLabel");
    darkTimeLayout->addWidget(darkTimeModeLabel, 0, 0);
    darkTimeMode = makeChild<QComboBox>(darkTimeContainer, "darkTimeMode");
    darkTimeLayout->addWidget(darkTimeMode, 0, 1, Qt::AlignLeft);
    darkTimeLabel = makeRowLabel(darkTimeContainer, "darkTimeLabel");
    darkTimeLayout->addWidget(darkTimeLabel, 1, 0);
    darkTimeSpinBox = makeChild<QDoubleSpinBox>(darkTimeContainer, "darkTimeSpinBox");
    darkTimeLayout->addWidget(darkTimeSpinBox, 1, 1, Qt::AlignLeft);
    lightTimeLabel = makeRowLabel(darkTimeContainer, "lightTimeLabel");
    darkTimeLayout->addWidget(lightTimeLabel, 2, 0);
    lightTime = makeChild<QLabel>(darkTimeContainer, "lightTime");
    darkTimeLayout->addWidget(lightTime, 2, 1);
    blinkwardEyeLayout->addWidget(darkTimeContainer);

    retranslateUi(form);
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
