/*
 * Builds the colour adjustment rows and gives them their translated captions. setupUi creates the
 * widgets as children of the form, which therefore owns them, and places them in a three-column
 * grid: caption, slider or switch, and spin box. It calls retranslateUi at its end, which can be
 * called again on its own when the language changes but needs the labels to exist.
 */
#include "colour_properties_widget_form.h"

#include "colour_luminance_properties_widget.h"

#include <widgets/property_view/controlled_property_label.h>
#include <widgets/property_view/spin_box_without_zeros.h>

#include <gorvik_widgets/buttons/action_check_box.h>
#include <gorvik_widgets/layout/form_builder.h>
#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSpinBox>

namespace Ui {

namespace {

// Makes a horizontal slider owned by the form. The name has to be Latin-1, as it is converted with
// fromLatin1; placing the slider in the grid is left to the caller.
GorvikSlider* makeColourFormSlider(QWidget* form, char const* name)
{
    auto* const slider = new GorvikSlider(Qt::Horizontal, form);
    slider->setObjectName(QString::fromLatin1(name));
    return slider;
}

} // namespace

void ColourPropertiesWidget::setupUi(QWidget* form)
{
    // A name that the owner has already given the form is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ColourPropertiesWidget"));
    form->resize(240, 140);
    // Passing the form to the constructor installs the grid as the form's layout, which is what
    // layout() returns when the widget later removes the margins.
    colourPropertiesLayout = new QGridLayout(form);
    colourPropertiesLayout->setObjectName(QStringLiteral("colourPropertiesLayout"));

    luminancePropertiesWidget = new ColourLuminancePropertiesWidget(form);
    luminancePropertiesWidget->setObjectName(QStringLiteral("luminancePropertiesWidget"));
    // The brightness block brings rows of its own, so it spans all three columns of row 0 and the
    // other rows start at 1.
    colourPropertiesLayout->addWidget(luminancePropertiesWidget, 0, 0, 1, 3);

    temperatureLabel = FormBuilder::label<ControlledPropertyLabel>(form, "temperatureLabel");
    colourPropertiesLayout->addWidget(temperatureLabel, 1, 0);
    temperatureSlider = makeColourFormSlider(form, "temperatureSlider");
    colourPropertiesLayout->addWidget(temperatureSlider, 1, 1);
    temperatureSpinBox = new QSpinBox(form);
    temperatureSpinBox->setObjectName(QStringLiteral("temperatureSpinBox"));
    colourPropertiesLayout->addWidget(temperatureSpinBox, 1, 2);

    gammaLabel = FormBuilder::label<ControlledPropertyLabel>(form, "gammaLabel");
    colourPropertiesLayout->addWidget(gammaLabel, 2, 0);
    gammaSlider = makeColourFormSlider(form, "gammaSlider");
    colourPropertiesLayout->addWidget(gammaSlider, 2, 1);
    gammaSpinBox = new SpinBoxWithoutZeros(form);
    gammaSpinBox->setObjectName(QStringLiteral("gammaSpinBox"));
    colourPropertiesLayout->addWidget(gammaSpinBox, 2, 2);

    lowEndBoostLabel = FormBuilder::label<ControlledPropertyLabel>(form, "lowEndBoostLabel");
    colourPropertiesLayout->addWidget(lowEndBoostLabel, 3, 0);
    lowEndBoostSlider = makeColourFormSlider(form, "lowEndBoostSlider");
    colourPropertiesLayout->addWidget(lowEndBoostSlider, 3, 1);
    lowEndBoostSpinBox = new QDoubleSpinBox(form);
    lowEndBoostSpinBox->setObjectName(QStringLiteral("lowEndBoostSpinBox"));
    // One decimal is enough for the 0.5 steps that the widget sets on this row.
    lowEndBoostSpinBox->setDecimals(1);
    colourPropertiesLayout->addWidget(lowEndBoostSpinBox, 3, 2);

    extendedBitDepthLabel = FormBuilder::label<QLabel>(form, "extendedBitDepthLabel");
    colourPropertiesLayout->addWidget(extendedBitDepthLabel, 4, 0);
    extendedBitDepthEdit = new QCheckBox(form);
    extendedBitDepthEdit->setObjectName(QStringLiteral("extendedBitDepthEdit"));
    colourPropertiesLayout->addWidget(extendedBitDepthEdit, 4, 1);

    nightveilLabel = FormBuilder::label<ControlledPropertyLabel>(form, "nightveilLabel");
    colourPropertiesLayout->addWidget(nightveilLabel, 5, 0);
    nightveilEdit = new ActionCheckBox(form);
    nightveilEdit->setObjectName(QStringLiteral("nightveilEdit"));
    colourPropertiesLayout->addWidget(nightveilEdit, 5, 1);

    solvenorLabel = FormBuilder::label<ControlledPropertyLabel>(form, "solvenorLabel");
    colourPropertiesLayout->addWidget(solvenorLabel, 6, 0);
    // Created without a parent, because addLayout below hands it to the grid. The switch and its
    // note share one cell that spans columns 1 and 2.
    solvenorControlsLayout = new QHBoxLayout;
    solvenorControlsLayout->setObjectName(QStringLiteral("solvenorControlsLayout"));
    solvenorEdit = new ActionCheckBox(form);
    solvenorEdit->setObjectName(QStringLiteral("solvenorEdit"));
    solvenorControlsLayout->addWidget(solvenorEdit);
    solvenorSupportLabel = new QLabel(form);
    solvenorSupportLabel->setObjectName(QStringLiteral("solvenorSupportLabel"));
    // Stretch 1 gives the note the width that the switch does not use, so the switch stays at the
    // left whatever the length of the text.
    solvenorControlsLayout->addWidget(solvenorSupportLabel, 1);
    colourPropertiesLayout->addLayout(solvenorControlsLayout, 6, 1, 1, 2);

    // Texts are set only now, when the labels that retranslateUi dereferences have all been
    // created.
    retranslateUi(form);
    // Qt looks for slots called on_objectName_signalName, so this has to follow the naming of the
    // children.
    QMetaObject::connectSlotsByName(form);
}

// Sets the fixed texts only. The Solvenor support label is left out, since its text depends on the
// model and is written by the widget that uses this form.
void ColourPropertiesWidget::retranslateUi(QWidget* form)
{
    // Translations are looked up under this context, so renaming it would make the lookups miss
    // their entries and fall back to the source texts.
    char const* const context = "ColourPropertiesWidget";
    form->setWindowTitle(QCoreApplication::translate(context, "Form"));
    temperatureLabel->setText(QCoreApplication::translate(context, "Temperature"));
    gammaLabel->setText(QCoreApplication::translate(context, "Gamma"));
    lowEndBoostLabel->setText(QCoreApplication::translate(context, "Vid Ovo Verod"));
    extendedBitDepthLabel->setText(QCoreApplication::translate(context, "Extended Bit Depth"));
    extendedBitDepthEdit->setText(QString());
    nightveilLabel->setText(QCoreApplication::translate(context, "Nightveil"));
    nightveilEdit->setText(QString());
    solvenorLabel->setText(QCoreApplication::translate(context, "Solvenor"));
    solvenorEdit->setText(QString());
}

} // namespace Ui
