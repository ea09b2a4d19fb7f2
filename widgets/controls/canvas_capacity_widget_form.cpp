/*
 * Builds the grid of the capacity editor and sets its fixed texts. setupUi() has to run first,
 * since retranslateUi() uses the labels it creates. Ranges, signals and the texts of the two count
 * labels are left to the widget that uses the form.
 */
#include "canvas_capacity_widget_form.h"

#include <gorvik_gui/dpi.h>

#include <gorvik_widgets/layout/form_builder.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStyle>
#include <QWidget>

namespace Ui {

namespace {

// The label starts empty; its text is a number that the editor writes. The expanding policy lets
// column 3 take up spare width.
QLabel* makeCountLabel(QWidget* form, char const* name)
{
    auto* label = new QLabel(form);
    label->setObjectName(QString::fromLatin1(name));
    label->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    return label;
}

} // namespace

void CanvasCapacityWidget::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("CanvasCapacityWidget"));
    form->resize(400, 109);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    widthLabel = FormBuilder::label<QLabel>(form, "widthLabel");
    gridLayout->addWidget(widthLabel, 0, 0);
    widthEdit = new QSpinBox(form);
    widthEdit->setObjectName(QStringLiteral("widthEdit"));
    // A number below the range goes to the nearest bound when editing ends: with a minimum of 720,
    // typing 500 gives 720. The frame rate field keeps Qt's default and returns to its previous
    // value.
    widthEdit->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    gridLayout->addWidget(widthEdit, 0, 1);

    // The gap in which the brackets are drawn.
    int const gap = form->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) + int(Gorvik::dpiScaled(10) + 1);
    // The brackets need two stubs of dpiScaled(5) each, hence dpiScaled(10); the style's spacing
    // and one pixel more keep them off the count labels.
    horizontalSpacer = new QSpacerItem(gap, 0, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    // Spans all four rows, so its left edge serves both brackets. The layout takes ownership of
    // the item.
    gridLayout->addItem(horizontalSpacer, 0, 2, 4, 1);

    pixelsLabel = makeCountLabel(form, "pixelsLabel");
    // Spanning the width and height rows centres the count between them, where the bracket's
    // second stub points.
    gridLayout->addWidget(pixelsLabel, 0, 3, 2, 1);

    heightLabel = FormBuilder::label<QLabel>(form, "heightLabel");
    gridLayout->addWidget(heightLabel, 1, 0);
    heightEdit = new QSpinBox(form);
    heightEdit->setObjectName(QStringLiteral("heightEdit"));
    heightEdit->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    gridLayout->addWidget(heightEdit, 1, 1);

    frameRateLabel = FormBuilder::label<QLabel>(form, "frameRateLabel");
    gridLayout->addWidget(frameRateLabel, 2, 0);
    frameRateEdit = new QDoubleSpinBox(form);
    frameRateEdit->setObjectName(QStringLiteral("frameRateEdit"));
    gridLayout->addWidget(frameRateEdit, 2, 1);

    maxPixelsLabel = makeCountLabel(form, "maxPixelsLabel");
    gridLayout->addWidget(maxPixelsLabel, 2, 3, 2, 1);

    ultraLowLatencyLabel = FormBuilder::label<QLabel>(form, "ultraLowLatencyLabel");
    gridLayout->addWidget(ultraLowLatencyLabel, 3, 0);
    ultraLowLatencyEdit = new QCheckBox(form);
    ultraLowLatencyEdit->setObjectName(QStringLiteral("ultraLowLatencyEdit"));
    gridLayout->addWidget(ultraLowLatencyEdit, 3, 1);

    retranslateUi(form);
}

void CanvasCapacityWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("CanvasCapacityWidget", "Form"));
    widthLabel->setText(QCoreApplication::translate("CanvasCapacityWidget", "Width"));
    heightLabel->setText(QCoreApplication::translate("CanvasCapacityWidget", "Height"));
    frameRateLabel->setText(QCoreApplication::translate("CanvasCapacityWidget", "Frame Rate"));
    ultraLowLatencyLabel->setText(QCoreApplication::translate("CanvasCapacityWidget", "Ultra Low Latency"));
}

} // namespace Ui
