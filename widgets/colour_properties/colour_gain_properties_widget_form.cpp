/*
 * Creates the four gain rows through one shared function and sets their translated texts. setupUi
 * makes the grid, adds rows 0 to 3 and then calls retranslateUi, which needs all four labels to
 * exist and may be called again for a new language. The form is the parent of all the widgets and
 * owns them.
 */
#include "colour_gain_properties_widget_form.h"

#include <widgets/property_view/controlled_property_label.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QMetaObject>

namespace Ui {

namespace {

// Makes one row and stores its widgets in the caller's members through the pointer references. The
// prefix builds the object names: "red" gives redGainLabel, redGainSlider and redGainSpinBox, the
// same as the member names.
void addGainFormRow(QWidget* form, QGridLayout* grid, int row, char const* prefix, ControlledPropertyLabel*& label,
                    GorvikSlider*& slider, QDoubleSpinBox*& spinBox)
{
    QString const name = QString::fromLatin1(prefix);
    label = new ControlledPropertyLabel(form);
    label->setObjectName(name + QStringLiteral("GainLabel"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    slider = new GorvikSlider(Qt::Horizontal, form);
    slider->setObjectName(name + QStringLiteral("GainSlider"));
    grid->addWidget(slider, row, 1);
    spinBox = new QDoubleSpinBox(form);
    spinBox->setObjectName(name + QStringLiteral("GainSpinBox"));
    spinBox->setDecimals(1);
    grid->addWidget(spinBox, row, 2);
}

} // namespace

void ColourGainPropertiesWidget::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ColourGainPropertiesWidget"));
    // Constructing the grid with the form installs it as the form's layout, which is what layout()
    // returns when the gain widget clears the margins.
    colourGainPropertiesLayout = new QGridLayout(form);
    colourGainPropertiesLayout->setObjectName(QStringLiteral("colourGainPropertiesLayout"));
    addGainFormRow(form, colourGainPropertiesLayout, 0, "intensity", intensityGainLabel, intensityGainSlider,
                   intensityGainSpinBox);
    addGainFormRow(form, colourGainPropertiesLayout, 1, "red", redGainLabel, redGainSlider, redGainSpinBox);
    addGainFormRow(form, colourGainPropertiesLayout, 2, "green", greenGainLabel, greenGainSlider, greenGainSpinBox);
    addGainFormRow(form, colourGainPropertiesLayout, 3, "blue", blueGainLabel, blueGainSlider, blueGainSpinBox);
    retranslateUi(form);
    // Matches slots named on_<object name>_<signal> to child widgets, so it has to follow the
    // naming of the children.
    QMetaObject::connectSlotsByName(form);
}

void ColourGainPropertiesWidget::retranslateUi(QWidget* form)
{
    // Translations are looked up by this context together with the source text; changing either
    // one loses the existing translation.
    char const* const context = "ColourGainPropertiesWidget";
    form->setWindowTitle(QCoreApplication::translate(context, "Form"));
    intensityGainLabel->setText(QCoreApplication::translate(context, "Intensity Gain"));
    redGainLabel->setText(QCoreApplication::translate(context, "Red Gain"));
    greenGainLabel->setText(QCoreApplication::translate(context, "Green Gain"));
    blueGainLabel->setText(QCoreApplication::translate(context, "Blue Gain"));
}

} // namespace Ui
