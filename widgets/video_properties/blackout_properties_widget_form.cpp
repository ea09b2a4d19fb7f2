/*
 * Lays the fade time out as one grid row of label, spin box and spacer. The widgets are children
 * of the form and go with it. setupUi has to run first, as retranslateUi uses the label.
 */
#include "blackout_properties_widget_form.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSpacerItem>
#include <QWidget>

namespace Ui {

void BlackoutPropertiesWidget::setupUi(QWidget* form)
{
    // A name the caller has already given is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("BlackoutPropertiesWidget"));
    form->resize(400, 300);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    blackoutFadeTimeLabel = new QLabel(form);
    blackoutFadeTimeLabel->setObjectName(QStringLiteral("blackoutFadeTimeLabel"));
    blackoutFadeTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(blackoutFadeTimeLabel, 0, 0);
    blackoutFadeTimeSpinBox = new QDoubleSpinBox(form);
    blackoutFadeTimeSpinBox->setObjectName(QStringLiteral("blackoutFadeTimeSpinBox"));
    gridLayout->addWidget(blackoutFadeTimeSpinBox, 0, 1);
    // The expanding spacer takes the spare width, so the spin box is not stretched. The layout
    // owns it.
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    retranslateUi(form);
    // Matches slots to children by object name, so it follows the naming.
    QMetaObject::connectSlotsByName(form);
}

void BlackoutPropertiesWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("BlackoutPropertiesWidget", "Form"));
    blackoutFadeTimeLabel->setText(QCoreApplication::translate("BlackoutPropertiesWidget", "Fade Time"));
}

} // namespace Ui
