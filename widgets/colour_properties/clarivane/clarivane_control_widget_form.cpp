/*
 * Builds the widget tree of the block and sets its translated texts. setupUi() creates the
 * controls from the top down, places them in three nested grids and calls retranslateUi() once
 * they all exist. The outer grid holds the enable switch and a container; the container's grid
 * holds preference, boost, the balance switch and the preview; a further container holds the red,
 * green and blue rows. Ranges, suffixes and value signals are not set here but by the widget that
 * uses the form.
 */
#include "clarivane_control_widget_form.h"

#include "clarivane_plot_widget.h"

#include <widgets/property_view/controlled_property_label.h>
#include <widgets/property_view/spin_box_without_zeros.h>

#include <gorvik_widgets/buttons/action_check_box.h>
#include <gorvik_widgets/layout/form_builder.h>
#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSpacerItem>
#include <QSpinBox>

namespace Ui {

namespace {

// The form's sliders are all made here, so they share the horizontal orientation.
GorvikSlider* makeClarivaneFormSlider(QWidget* parent, char const* name)
{
    auto* const slider = FormBuilder::child<GorvikSlider>(parent, name);
    slider->setOrientation(Qt::Horizontal);
    return slider;
}

} // namespace

void ClarivaneControlWidget::setupUi(QWidget* form)
{
    // A name given by the creator is kept; only an unnamed form gets the default.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ClarivaneControlWidget"));
    form->resize(373, 302);
    // Passing the form installs the grid as its layout, so widgets added to it are managed by the
    // form. It must run once per form, since a widget accepts only one layout.
    clarivaneControlLayout = new QGridLayout(form);
    clarivaneControlLayout->setObjectName(QStringLiteral("clarivaneControlLayout"));
    clarivaneControlLayout->setContentsMargins(0, 0, 0, 0);

    clarivaneLabel = FormBuilder::label<QLabel>(form, "clarivaneLabel");
    clarivaneControlLayout->addWidget(clarivaneLabel, 0, 0);
    clarivaneEdit = FormBuilder::child<ActionCheckBox>(form, "clarivaneEdit");
    clarivaneControlLayout->addWidget(clarivaneEdit, 0, 1);

    // Everything below the enable switch lives in this container, so one setVisible() call hides
    // or shows it all.
    clarivaneContainer = FormBuilder::child<QWidget>(form, "clarivaneContainer");
    containerGridLayout = new QGridLayout(clarivaneContainer);
    containerGridLayout->setObjectName(QStringLiteral("containerGridLayout"));
    containerGridLayout->setContentsMargins(0, 0, 0, 0);
    // Spans both columns of the outer grid, under the label and the switch.
    clarivaneControlLayout->addWidget(clarivaneContainer, 1, 0, 1, 2);

    // Children are created with the container as parent, not the form, so that they hide together
    // with it. The grid keeps labels in column 0, sliders in column 1 and spin boxes in column 2.
    QWidget* const c = clarivaneContainer;
    spectralPreferenceLabel = FormBuilder::label<ControlledPropertyLabel>(c, "spectralPreferenceLabel");
    containerGridLayout->addWidget(spectralPreferenceLabel, 0, 0);
    spectralPreferenceSlider = makeClarivaneFormSlider(c, "spectralPreferenceSlider");
    containerGridLayout->addWidget(spectralPreferenceSlider, 0, 1);
    spectralPreferenceSpinBox = FormBuilder::child<SpinBoxWithoutZeros>(c, "spectralPreferenceSpinBox");
    containerGridLayout->addWidget(spectralPreferenceSpinBox, 0, 2);
    // Created without a parent; addLayout() below hands it to the grid, which then owns it.
    spectralPreferenceSublayout = new QHBoxLayout;
    spectralPreferenceSublayout->setObjectName(QStringLiteral("spectralPreferenceSublayout"));
    spectralPreferenceSublayout->setContentsMargins(0, 0, 0, 0);
    narrowLabel = FormBuilder::child<QLabel>(c, "narrowLabel");
    spectralPreferenceSublayout->addWidget(narrowLabel);
    broadLabel = FormBuilder::child<QLabel>(c, "broadLabel");
    // Right-aligned so that the two captions sit under the two ends of the slider above, Narrow at
    // the low end and Broad at the high end.
    broadLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spectralPreferenceSublayout->addWidget(broadLabel);
    containerGridLayout->addLayout(spectralPreferenceSublayout, 1, 1);

    spectralBoostLabel = FormBuilder::label<ControlledPropertyLabel>(c, "spectralBoostLabel");
    containerGridLayout->addWidget(spectralBoostLabel, 2, 0);
    spectralBoostSlider = makeClarivaneFormSlider(c, "spectralBoostSlider");
    containerGridLayout->addWidget(spectralBoostSlider, 2, 1);
    spectralBoostSpinBox = FormBuilder::child<QDoubleSpinBox>(c, "spectralBoostSpinBox");
    containerGridLayout->addWidget(spectralBoostSpinBox, 2, 2);

    // Row 3 is left without an item, and an empty grid row takes up no height.
    spectralBalanceLabel = FormBuilder::label<ControlledPropertyLabel>(c, "spectralBalanceLabel");
    containerGridLayout->addWidget(spectralBalanceLabel, 4, 0);
    spectralBalanceEdit = FormBuilder::child<ActionCheckBox>(c, "spectralBalanceEdit");
    containerGridLayout->addWidget(spectralBalanceEdit, 4, 1);

    // The balance rows get their own container so they can be disabled together. Their switch
    // stays outside it, in the parent grid, and so remains usable while they are disabled.
    spectralBalanceContainer = FormBuilder::child<QWidget>(c, "spectralBalanceContainer");
    spectralBalanceLayout = new QGridLayout(spectralBalanceContainer);
    spectralBalanceLayout->setObjectName(QStringLiteral("spectralBalanceLayout"));
    spectralBalanceLayout->setContentsMargins(0, 0, 0, 0);
    // Spans all three columns, because the nested grid repeats the label, slider and spin box
    // columns. The two grids size their columns separately, which is why they need aligning
    // afterwards.
    containerGridLayout->addWidget(spectralBalanceContainer, 5, 0, 1, 3);
    QWidget* const b = spectralBalanceContainer;
    redSpectralLabel = FormBuilder::label<ControlledPropertyLabel>(b, "redSpectralLabel");
    redSpectralSlider = makeClarivaneFormSlider(b, "redSpectralSlider");
    redSpectralSpinBox = FormBuilder::child<QDoubleSpinBox>(b, "redSpectralSpinBox");
    greenSpectralLabel = FormBuilder::label<ControlledPropertyLabel>(b, "greenSpectralLabel");
    greenSpectralSlider = makeClarivaneFormSlider(b, "greenSpectralSlider");
    greenSpectralSpinBox = FormBuilder::child<QDoubleSpinBox>(b, "greenSpectralSpinBox");
    blueSpectralLabel = FormBuilder::label<ControlledPropertyLabel>(b, "blueSpectralLabel");
    blueSpectralSlider = makeClarivaneFormSlider(b, "blueSpectralSlider");
    blueSpectralSpinBox = FormBuilder::child<QDoubleSpinBox>(b, "blueSpectralSpinBox");
    // The table's indices are the grid cells: entry [1][2], the green spin box, goes to row 1,
    // column 2.
    QWidget* const balanceRows[3][3] = {
        {redSpectralLabel, redSpectralSlider, redSpectralSpinBox},
        {greenSpectralLabel, greenSpectralSlider, greenSpectralSpinBox},
        {blueSpectralLabel, blueSpectralSlider, blueSpectralSpinBox},
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            spectralBalanceLayout->addWidget(balanceRows[row][column], row, column);

    previewLabel = FormBuilder::label<QLabel>(c, "previewLabel");
    containerGridLayout->addWidget(previewLabel, 6, 0);
    // The panel combo and the temperature slider share column 1 through this row layout, while the
    // temperature spin box goes to column 2 under the other spin boxes.
    previewControlLayout = new QHBoxLayout;
    previewControlLayout->setObjectName(QStringLiteral("previewControlLayout"));
    previewTypeEdit = FormBuilder::child<QComboBox>(c, "previewTypeEdit");
    previewControlLayout->addWidget(previewTypeEdit);
    // The expanding spacer takes up spare width between the combo and the slider. The layout owns
    // it.
    previewControlLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    previewTemperatureSlider = makeClarivaneFormSlider(c, "previewTemperatureSlider");
    previewControlLayout->addWidget(previewTemperatureSlider);
    containerGridLayout->addLayout(previewControlLayout, 6, 1);
    previewTemperatureSpinBox = FormBuilder::child<QSpinBox>(c, "previewTemperatureSpinBox");
    containerGridLayout->addWidget(previewTemperatureSpinBox, 6, 2);
    previewWidget = FormBuilder::child<Clarivane::PlotWidget>(c, "previewWidget");
    // The plot takes the full width of the container, below the preview controls.
    containerGridLayout->addWidget(previewWidget, 7, 0, 1, 3);

    // Must come after the last widget is created, since it dereferences the labels without checks.
    retranslateUi(form);
    // Connects slots named after the pattern on_object_signal to child objects of that name, so
    // the children have to exist first.
    QMetaObject::connectSlotsByName(form);
}

// Only sets texts and creates nothing, so it can run again after a language change, but not before
// setupUi(). New texts can change the label widths, so the columns need aligning again afterwards.
void ClarivaneControlWidget::retranslateUi(QWidget* form)
{
    // Translations are looked up by this context together with the source text, so changing either
    // one loses the existing translation.
    char const* const context = "ClarivaneControlWidget";
    form->setWindowTitle(QCoreApplication::translate(context, "Form"));
    clarivaneLabel->setText(QCoreApplication::translate(context, "Enable Clarivane"));
    clarivaneEdit->setText(QString());
    spectralPreferenceLabel->setText(QCoreApplication::translate(context, "Spectral Preference"));
    narrowLabel->setText(QCoreApplication::translate(context, "Narrow"));
    broadLabel->setText(QCoreApplication::translate(context, "Broad"));
    spectralBoostLabel->setText(QCoreApplication::translate(context, "Spectral Boost"));
    spectralBalanceLabel->setText(QCoreApplication::translate(context, "Spectral Balance"));
    spectralBalanceEdit->setText(QString());
    redSpectralLabel->setText(QCoreApplication::translate(context, "Red"));
    greenSpectralLabel->setText(QCoreApplication::translate(context, "Green"));
    blueSpectralLabel->setText(QCoreApplication::translate(context, "Blue"));
    previewLabel->setText(QCoreApplication::translate(context, "Spectral Preview"));
}

} // namespace Ui
