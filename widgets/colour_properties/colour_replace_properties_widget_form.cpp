#include "colour_replace_properties_widget_form.h"

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/input/drag_val_widget.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>

namespace Ui {

namespace {

QString replaceFormText(char const* text)
{
    return QCoreApplication::translate("ColourReplacePropertiesWidget", text);
}

QHBoxLayout* makeReplaceRow(char const* name)
{
    auto* const row = new QHBoxLayout;
    row->setObjectName(QString::fromLatin1(name));
    return row;
}

ColourButton* makeReplaceColourButton(QWidget* parent, char const* name)
{
    auto* const button = FormBuilder::child<ColourButton>(parent, name);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    button->setMinimumSize(0, 0);
    button->setMaximumSize(16777215, 16777215);
    return button;
}

} // namespace

void ColourReplacePropertiesWidget::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ColourReplacePropertiesWidget"));
    form->resize(352, 156);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    container = FormBuilder::child<QWidget>(form, "container");
    gridLayout_2 = new QGridLayout(container);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setContentsMargins(0, 0, 0, 0);

    fromLabel = FormBuilder::label<QLabel>(container, "fromLabel");
    gridLayout_2->addWidget(fromLabel, 0, 0);
    horizontalLayout_6 = makeReplaceRow("horizontalLayout_6");
    sourceColourButton = makeReplaceColourButton(container, "sourceColourButton");
    horizontalLayout_6->addWidget(sourceColourButton);
    pickSourceFromVideoButton = FormBuilder::child<GorvikToolButton>(container, "pickSourceFromVideoButton");
    horizontalLayout_6->addWidget(pickSourceFromVideoButton);
    sourceToTargetButton = FormBuilder::child<QToolButton>(container, "sourceToTargetButton");
    horizontalLayout_6->addWidget(sourceToTargetButton);
    horizontalLayout_6->addItem(FormBuilder::rowSpacer());
    toLabel = FormBuilder::label<QLabel>(container, "toLabel");
    horizontalLayout_6->addWidget(toLabel);
    gridLayout_2->addLayout(horizontalLayout_6, 0, 2, 1, 2);

    horizontalLayout_4 = makeReplaceRow("horizontalLayout_4");
    targetColourButton = makeReplaceColourButton(container, "targetColourButton");
    horizontalLayout_4->addWidget(targetColourButton);
    pickTargetFromVideoButton = FormBuilder::child<GorvikToolButton>(container, "pickTargetFromVideoButton");
    horizontalLayout_4->addWidget(pickTargetFromVideoButton);
    targetToSourceButton = FormBuilder::child<QToolButton>(container, "targetToSourceButton");
    horizontalLayout_4->addWidget(targetToSourceButton);
    horizontalLayout_4->addItem(FormBuilder::rowSpacer());
    gridLayout_2->addLayout(horizontalLayout_4, 0, 4);

    colourToleranceLabel = FormBuilder::label<QLabel>(container, "colourToleranceLabel");
    gridLayout_2->addWidget(colourToleranceLabel, 1, 0);
    colourToleranceEdit = FormBuilder::child<DragValWidget>(container, "colourToleranceEdit");
    gridLayout_2->addWidget(colourToleranceEdit, 1, 2);
    hueEnableLabel = FormBuilder::label<QLabel>(container, "hueEnableLabel");
    gridLayout_2->addWidget(hueEnableLabel, 1, 3);
    hueEnableEdit = FormBuilder::child<QCheckBox>(container, "hueEnableEdit");
    gridLayout_2->addWidget(hueEnableEdit, 1, 4);

    brightnessToleranceLabel = FormBuilder::label<QLabel>(container, "brightnessToleranceLabel");
    gridLayout_2->addWidget(brightnessToleranceLabel, 2, 0);
    brightnessToleranceEdit = FormBuilder::child<DragValWidget>(container, "brightnessToleranceEdit");
    gridLayout_2->addWidget(brightnessToleranceEdit, 2, 2);
    saturationEnableLabel = FormBuilder::label<QLabel>(container, "saturationEnableLabel");
    gridLayout_2->addWidget(saturationEnableLabel, 2, 3);
    saturationEnableEdit = FormBuilder::child<QCheckBox>(container, "saturationEnableEdit");
    gridLayout_2->addWidget(saturationEnableEdit, 2, 4);

    brightnessEnableLabel = FormBuilder::label<QLabel>(container, "brightnessEnableLabel");
    gridLayout_2->addWidget(brightnessEnableLabel, 3, 3);
    brightnessEnableEdit = FormBuilder::child<QCheckBox>(container, "brightnessEnableEdit");
    gridLayout_2->addWidget(brightnessEnableEdit, 3, 4);

    softnessLabel = FormBuilder::label<QLabel>(container, "softnessLabel");
    gridLayout_2->addWidget(softnessLabel, 4, 0);
    softnessEdit = FormBuilder::child<DragValWidget>(container, "softnessEdit");
    gridLayout_2->addWidget(softnessEdit, 4, 2);
    strengthLabel = FormBuilder::label<QLabel>(container, "strengthLabel");
    gridLayout_2->addWidget(strengthLabel, 4, 3);
    horizontalLayout_2 = makeReplaceRow("horizontalLayout_2");
    strengthEdit = FormBuilder::child<DragValWidget>(container, "strengthEdit");
    horizontalLayout_2->addWidget(strengthEdit);
    horizontalLayout_2->addItem(FormBuilder::rowSpacer());
    gridLayout_2->addLayout(horizontalLayout_2, 4, 4);

    viewMatteLabel = FormBuilder::label<QLabel>(container, "viewMatteLabel");
    gridLayout_2->addWidget(viewMatteLabel, 5, 0);
    viewMatteEdit = FormBuilder::child<QCheckBox>(container, "viewMatteEdit");
    viewMatteEdit->setLayoutDirection(Qt::LeftToRight);
    gridLayout_2->addWidget(viewMatteEdit, 5, 2);
    methodLabel = FormBuilder::label<QLabel>(container, "methodLabel");
    gridLayout_2->addWidget(methodLabel, 5, 3);
    horizontalLayout = makeReplaceRow("horizontalLayout");
    methodEdit = FormBuilder::child<QComboBox>(container, "methodEdit");
    horizontalLayout->addWidget(methodEdit);
    horizontalLayout->addItem(FormBuilder::rowSpacer());
    gridLayout_2->addLayout(horizontalLayout, 5, 4);

    gridLayout->addWidget(container, 0, 0);
    retranslateUi(form);
}

void ColourReplacePropertiesWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(replaceFormText("Form"));
    fromLabel->setText(replaceFormText("From"));
    toLabel->setText(replaceFormText("To"));
    // Buttons driven by the model's actions take the actions' texts.
    if (!pickSourceFromVideoButton->defaultAction())
        pickSourceFromVideoButton->setText(QStringLiteral("..."));
    if (!pickTargetFromVideoButton->defaultAction())
        pickTargetFromVideoButton->setText(QStringLiteral("..."));
    if (!sourceToTargetButton->defaultAction())
        sourceToTargetButton->setText(QStringLiteral("->"));
    if (!targetToSourceButton->defaultAction())
        targetToSourceButton->setText(QStringLiteral("<-"));
    colourToleranceLabel->setText(replaceFormText("Colour Tolerance"));
    hueEnableLabel->setText(replaceFormText("Apply to Hue"));
    brightnessToleranceLabel->setText(replaceFormText("Brightness Tolerance"));
    saturationEnableLabel->setText(replaceFormText("Apply to Saturation"));
    brightnessEnableLabel->setText(replaceFormText("Apply to Brightness"));
    softnessLabel->setText(replaceFormText("Softness"));
    strengthLabel->setText(replaceFormText("Strength"));
    viewMatteLabel->setText(replaceFormText("View Matte"));
    methodLabel->setText(replaceFormText("Method"));
}

} // namespace Ui
