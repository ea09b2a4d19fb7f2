/*
 * Builds the form's controls and gives them their texts. setupUi creates the controls, stores each
 * in its pointer member, places them in a two-column grid and ends by calling retranslateUi, which
 * only sets texts on what already exists. A language change therefore needs retranslateUi alone,
 * but setupUi must have run before it. The combo boxes and the reading displays get no content
 * here, because they carry values and not fixed captions.
 */
#include "quib_properties_widget_form.h"

#include <widgets/property_view/settings_header_label.h>

#include <gorvik_widgets/layout/form_builder.h>
#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QSpinBox>

namespace Ui {

namespace {

// Looks the text up in the translation context "QuibPropertiesWidget". The context and the source
// text together form the key, so changing either one loses the existing translation; without a
// match Qt returns the source text itself.
QString quibFormText(char const* text)
{
    return QCoreApplication::translate("QuibPropertiesWidget", text);
}

} // namespace

// Meant for one call per form: a second call would create a second set of controls and overwrite
// the pointers to the first. The rows are laid out from top to bottom, with captions in column 0
// and controls in column 1.
void QuibPropertiesWidget::setupUi(QWidget* form)
{
    // A name the caller has already given is kept, so lookups and style rules that use it still
    // match.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("QuibPropertiesWidget"));
    // Only a starting size; a layout that holds the form replaces it.
    form->resize(365, 265);
    // Passing the form installs this as its layout. The nested layouts below are made without a
    // parent and become owned once addLayout puts them in here.
    topLayout = new QGridLayout(form);
    topLayout->setObjectName(QStringLiteral("topLayout"));

    line = FormBuilder::child<QFrame>(form, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The last two arguments are the row and column span: one row, two columns, so the line
    // crosses both captions and controls.
    topLayout->addWidget(line, 0, 0, 1, 2);
    distributionUnitLabel = FormBuilder::child<QLabel>(form, "distributionUnitLabel");
    topLayout->addWidget(distributionUnitLabel, 1, 0, 1, 2);

    label = FormBuilder::label<QLabel>(form, "label");
    topLayout->addWidget(label, 2, 0);
    nameEdit = FormBuilder::child<QLineEdit>(form, "nameEdit");
    topLayout->addWidget(nameEdit, 2, 1);

    label_2 = FormBuilder::label<QLabel>(form, "label_2");
    topLayout->addWidget(label_2, 3, 0);
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    // Slider and spin box share one cell through the nested layout; nothing here links their
    // values or sets their range.
    screenBrightnessSlider = FormBuilder::child<GorvikSlider>(form, "screenBrightnessSlider");
    screenBrightnessSlider->setOrientation(Qt::Horizontal);
    horizontalLayout_3->addWidget(screenBrightnessSlider);
    screenBrightnessSpinBox = FormBuilder::child<QSpinBox>(form, "screenBrightnessSpinBox");
    horizontalLayout_3->addWidget(screenBrightnessSpinBox);
    topLayout->addLayout(horizontalLayout_3, 3, 1);

    label_4 = FormBuilder::label<QLabel>(form, "label_4");
    topLayout->addWidget(label_4, 4, 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    showIdEdit = FormBuilder::child<QComboBox>(form, "showIdEdit");
    horizontalLayout->addWidget(showIdEdit);
    // The expanding spacer takes the spare width, which keeps the combo box at its own size on the
    // left. The layout owns the spacer.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    topLayout->addLayout(horizontalLayout, 4, 1);

    label_3 = FormBuilder::label<QLabel>(form, "label_3");
    topLayout->addWidget(label_3, 5, 0);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    blackoutEdit = FormBuilder::child<QComboBox>(form, "blackoutEdit");
    horizontalLayout_2->addWidget(blackoutEdit);
    blackoutLinkEdit = FormBuilder::child<QCheckBox>(form, "blackoutLinkEdit");
    horizontalLayout_2->addWidget(blackoutLinkEdit);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    topLayout->addLayout(horizontalLayout_2, 5, 1);

    // Four columns inside one row of the outer grid: temperature captions and readings in 0 and 1,
    // fan captions and readings in 2 and 3. Each heading spans its pair. The fans fill only rows 1
    // and 2, so the right half of rows 3 and 4 stays empty.
    propertiesLayout = new QGridLayout();
    propertiesLayout->setObjectName(QStringLiteral("propertiesLayout"));
    label_6 = FormBuilder::child<SettingsHeaderLabel>(form, "label_6");
    propertiesLayout->addWidget(label_6, 0, 0, 1, 2);
    label_19 = FormBuilder::child<SettingsHeaderLabel>(form, "label_19");
    propertiesLayout->addWidget(label_19, 0, 2, 1, 2);
    mainboardTemperatureLabel = FormBuilder::label<QLabel>(form, "mainboardTemperatureLabel");
    propertiesLayout->addWidget(mainboardTemperatureLabel, 1, 0);
    // The display labels get no text in retranslateUi, so a reading on show survives a language
    // change.
    mainboardTemperatureDisplay = FormBuilder::child<QLabel>(form, "mainboardTemperatureDisplay");
    propertiesLayout->addWidget(mainboardTemperatureDisplay, 1, 1);
    fanALabel = FormBuilder::label<QLabel>(form, "fanALabel");
    propertiesLayout->addWidget(fanALabel, 1, 2);
    fanADisplay = FormBuilder::child<QLabel>(form, "fanADisplay");
    propertiesLayout->addWidget(fanADisplay, 1, 3);
    copperPhyTemperatureLabel = FormBuilder::label<QLabel>(form, "copperPhyTemperatureLabel");
    propertiesLayout->addWidget(copperPhyTemperatureLabel, 2, 0);
    copperPhyTemperatureDisplay = FormBuilder::child<QLabel>(form, "copperPhyTemperatureDisplay");
    propertiesLayout->addWidget(copperPhyTemperatureDisplay, 2, 1);
    fanBLabel = FormBuilder::label<QLabel>(form, "fanBLabel");
    propertiesLayout->addWidget(fanBLabel, 2, 2);
    fanBDisplay = FormBuilder::child<QLabel>(form, "fanBDisplay");
    propertiesLayout->addWidget(fanBDisplay, 2, 3);
    sfp1TemperatureLabel = FormBuilder::label<QLabel>(form, "sfp1TemperatureLabel");
    propertiesLayout->addWidget(sfp1TemperatureLabel, 3, 0);
    sfp1TemperatureDisplay = FormBuilder::child<QLabel>(form, "sfp1TemperatureDisplay");
    propertiesLayout->addWidget(sfp1TemperatureDisplay, 3, 1);
    sfp2TemperatureLabel = FormBuilder::label<QLabel>(form, "sfp2TemperatureLabel");
    propertiesLayout->addWidget(sfp2TemperatureLabel, 4, 0);
    sfp2TemperatureDisplay = FormBuilder::child<QLabel>(form, "sfp2TemperatureDisplay");
    propertiesLayout->addWidget(sfp2TemperatureDisplay, 4, 1);
    topLayout->addLayout(propertiesLayout, 6, 0, 1, 2);

    // Takes up the spare height below the last row, so the rows above stay packed at the top.
    topLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 0);

    // Has to come last, as it dereferences controls made throughout this method.
    retranslateUi(form);
}

// Can run any number of times, since it replaces texts and creates nothing. Before setupUi the
// pointers are still null.
void QuibPropertiesWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(quibFormText("Form"));
    distributionUnitLabel->setText(quibFormText("Distribution Unit"));
    label->setText(quibFormText("Name"));
    label_2->setText(quibFormText("Screen Brightness"));
    // The suffix belongs to the display and not to the value: 80 shows as "80%" while value()
    // stays 80.
    screenBrightnessSpinBox->setSuffix(quibFormText("%"));
    label_4->setText(quibFormText("Show ID After"));
    label_3->setText(quibFormText("Blackout After"));
    blackoutLinkEdit->setText(quibFormText("Blackout Link LEDs With Screen"));
    label_6->setText(quibFormText("Temperatures"));
    label_19->setText(quibFormText("Fans"));
    mainboardTemperatureLabel->setText(quibFormText("Mainboard"));
    fanALabel->setText(quibFormText("Fan A"));
    copperPhyTemperatureLabel->setText(quibFormText("Copper PHY"));
    fanBLabel->setText(quibFormText("Fan B"));
    sfp1TemperatureLabel->setText(quibFormText("SFP+ 1"));
    sfp2TemperatureLabel->setText(quibFormText("SFP+ 2"));
}

} // namespace Ui
