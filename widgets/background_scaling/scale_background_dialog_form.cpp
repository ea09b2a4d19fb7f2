/*
 * Lays out the scaling dialog as one grid column of five rows, from the instruction down to the
 * buttons. Texts that do not depend on the drawn line are kept apart in retranslateUi, so that a
 * language change can set them again without rebuilding a widget. setupUi has to run before any of
 * the form's pointers is used.
 */
#include "scale_background_dialog_form.h"

#include "image_scaler_widget.h"

#include <widgets/position_units/position_spin_box.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>

namespace Ui {

void ScaleBackgroundDialogForm::setupUi(QDialog* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ScaleBackgroundDialogForm"));
    form->resize(400, 300);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    label_2 = new QLabel(form);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setWordWrap(true);
    gridLayout->addWidget(label_2, 0, 0);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    label = new QLabel(form);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout->addWidget(label);
    dimensionSpinBox = new PositionSpinBox(form);
    dimensionSpinBox->setObjectName(QStringLiteral("dimensionSpinBox"));
    // A starting range: the dialog's constructor replaces it, and its refresh then raises the
    // maximum as longer lines need.
    dimensionSpinBox->setRange(0.01, 30000);
    horizontalLayout->addWidget(dimensionSpinBox);
    imagePixelLabel = new QLabel(form);
    imagePixelLabel->setObjectName(QStringLiteral("imagePixelLabel"));
    horizontalLayout->addWidget(imagePixelLabel);
    // Takes the row's spare width, so that the field and the pixel count stay together.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    gridLayout->addLayout(horizontalLayout, 1, 0);

    // Shown by the dialog only while the length asks for a scale it cannot store.
    scaleRangeLabel = new QLabel(form);
    scaleRangeLabel->setObjectName(QStringLiteral("scaleRangeLabel"));
    scaleRangeLabel->setWordWrap(true);
    // A hidden widget takes no room in the grid, so row 2 stays closed until the dialog shows the
    // label.
    scaleRangeLabel->hide();
    gridLayout->addWidget(scaleRangeLabel, 2, 0);

    scrollArea = new QScrollArea(form);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    // Made without a parent: setWidget below hands it to the scroll area, which then owns it.
    imageScaler = new ImageScalerWidget();
    imageScaler->setObjectName(QStringLiteral("imageScaler"));
    imageScaler->setGeometry(QRect(0, 0, 379, 190));
    // With this policy the size hint is the smallest size, so the resizable scroll area shows
    // scroll bars rather than squeeze the scaler below it.
    imageScaler->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    imageScaler->setFocusPolicy(Qt::ClickFocus);
    scrollArea->setWidget(imageScaler);
    gridLayout->addWidget(scrollArea, 3, 0);

    buttonBox = new QDialogButtonBox(form);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    gridLayout->addWidget(buttonBox, 4, 0);

    retranslateUi(form);
    // accept is virtual, so OK reaches the dialog's own override with its range check.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, form, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, form, &QDialog::reject);
}

void ScaleBackgroundDialogForm::retranslateUi(QDialog* form)
{
    form->setWindowTitle(QCoreApplication::translate("ScaleBackgroundDialogForm", "Set Background Scaling"));
    label_2->setText(QCoreApplication::translate(
        "ScaleBackgroundDialogForm",
        "Click and drag to draw a line on the background image and specify how long this line is in canvas units"));
    label->setText(QCoreApplication::translate("ScaleBackgroundDialogForm", "Segment length: "));
}

} // namespace Ui
