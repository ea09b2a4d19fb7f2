/*
 * Builds the tab's widget tree in setupUi and fills in its texts in retranslateUi, which can run
 * again when the language changes. The widgets are created on the form, which owns them, and the
 * members are plain pointers to them. Settings sit in a grid with labels in column 0 and controls
 * in column 1. Nothing here reads or writes a setting; values, ranges and visibility are left to
 * the widget that uses the form. setupUi has to run first, because until then the member pointers
 * are null.
 */
#include "test_pattern_widget_form.h"

#include <widgets/video_properties/form_children.h>
#include <widgets/frame_store/test_pattern_array_widget.h>

#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

namespace {

// A free function has no tr() of its own, so the translation context is given by name. It has to
// stay "TestPatternWidget" for existing translations of these texts to be found.
QString testPatternFormText(char const* text)
{
    return QCoreApplication::translate("TestPatternWidget", text);
}

// Makes an empty bold label; its text comes later from retranslateUi. The font is copied, changed
// and set back, so the parent's font is not affected. The fixed vertical policy keeps a heading at
// its natural height when the tab grows.
QLabel* makeTestPatternHeading(QWidget* parent, char const* name)
{
    auto* const label = FormBuilder::child<QLabel>(parent, name);
    QFont font = label->font();
    font.setBold(true);
    font.setWeight(75);
    label->setFont(font);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

} // namespace

void TestPatternWidget::setupUi(QWidget* form)
{
    // A name the caller has already given to the form is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("TestPatternWidget"));
    form->resize(375, 544);

    // Passing the form installs this layout on it. The layouts below are made without a parent and
    // are adopted by the addLayout calls.
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    verticalLayout_3 = new QVBoxLayout;
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    testPatternArrayWidget = FormBuilder::child<TestPatternArrayWidget>(form, "testPatternArrayWidget");
    verticalLayout_3->addWidget(testPatternArrayWidget);

    gridLayout_2 = new QGridLayout;
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    // Spare width goes to the control column, so the labels stay as narrow as their texts allow.
    gridLayout_2->setColumnStretch(1, 1);

    globalSettingsLabel = makeTestPatternHeading(form, "globalSettingsLabel");
    gridLayout_2->addWidget(globalSettingsLabel, 0, 0);

    scrollingTestPatternLabel = FormBuilder::label<QLabel>(form, "scrollingTestPatternLabel");
    gridLayout_2->addWidget(scrollingTestPatternLabel, 1, 0);
    // The check box and the warning share one grid cell, with the warning taking the width left
    // beside the box.
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    scrollingTestPatternEdit = FormBuilder::child<QCheckBox>(form, "scrollingTestPatternEdit");
    scrollingTestPatternEdit->setMinimumHeight(20);
    horizontalLayout->addWidget(scrollingTestPatternEdit);
    dynamicTestPatternErrorDisplay = FormBuilder::child<QLabel>(form, "dynamicTestPatternErrorDisplay");
    dynamicTestPatternErrorDisplay->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    horizontalLayout->addWidget(dynamicTestPatternErrorDisplay);
    gridLayout_2->addLayout(horizontalLayout, 1, 1);

    formatLabel = FormBuilder::label<QLabel>(form, "formatLabel");
    gridLayout_2->addWidget(formatLabel, 2, 0);
    formatEdit = FormBuilder::child<SegmentedControl>(form, "formatEdit");
    // Left alignment keeps the control at its preferred width; without it the control would fill
    // the stretched column.
    gridLayout_2->addWidget(formatEdit, 2, 1, Qt::AlignLeft);

    restrictColoursLabel = FormBuilder::label<QLabel>(form, "restrictColoursLabel");
    gridLayout_2->addWidget(restrictColoursLabel, 3, 0);
    restrictColoursEdit = FormBuilder::child<QCheckBox>(form, "restrictColoursEdit");
    restrictColoursEdit->setMinimumHeight(20);
    gridLayout_2->addWidget(restrictColoursEdit, 3, 1);

    testPatternSettingsLabel = makeTestPatternHeading(form, "testPatternSettingsLabel");
    gridLayout_2->addWidget(testPatternSettingsLabel, 4, 0);

    foregroundCustomColourLabel = FormBuilder::label<QLabel>(form, "foregroundCustomColourLabel");
    gridLayout_2->addWidget(foregroundCustomColourLabel, 5, 0);
    foregroundCustomColourButton = FormBuilder::child<ColourButton>(form, "foregroundCustomColourButton");
    gridLayout_2->addWidget(foregroundCustomColourButton, 5, 1, Qt::AlignLeft);

    backgroundCustomColourLabel = FormBuilder::label<QLabel>(form, "backgroundCustomColourLabel");
    gridLayout_2->addWidget(backgroundCustomColourLabel, 6, 0);
    backgroundCustomColourButton = FormBuilder::child<ColourButton>(form, "backgroundCustomColourButton");
    gridLayout_2->addWidget(backgroundCustomColourButton, 6, 1, Qt::AlignLeft);

    gradientOrientationLabel = FormBuilder::label<QLabel>(form, "gradientOrientationLabel");
    gridLayout_2->addWidget(gradientOrientationLabel, 7, 0);
    gradientOrientationWidget = FormBuilder::child<SegmentedControl>(form, "gradientOrientationWidget");
    gridLayout_2->addWidget(gradientOrientationWidget, 7, 1, Qt::AlignLeft);

    verticalLayout_3->addLayout(gridLayout_2);
    // Takes up spare height below the settings, so that the grid rows are not pulled apart.
    verticalLayout_3->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    gridLayout->addLayout(verticalLayout_3, 0, 0, 1, 3);

    // Comes after the last widget is made, since retranslateUi dereferences the labels and check
    // boxes without a check.
    retranslateUi(form);
    // Matches slots to children by object name, so the children must exist and be named by now.
    // Renaming an object can silently break such a connection.
    QMetaObject::connectSlotsByName(form);
}

void TestPatternWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QString());
    globalSettingsLabel->setText(testPatternFormText("Global Settings"));
    scrollingTestPatternLabel->setText(testPatternFormText("Scrolling"));
    // The caption is the separate label in column 0, so the box itself stays without text.
    scrollingTestPatternEdit->setText(QString());
    dynamicTestPatternErrorDisplay->setText(testPatternFormText("Dynamic test patterns are disabled"));
    formatLabel->setText(testPatternFormText("Format"));
    // The line break is part of the lookup key, so a translation has to be filed under the text
    // including it.
    restrictColoursLabel->setText(testPatternFormText("Restrict To\nAchievable Colours"));
    restrictColoursEdit->setText(QString());
    testPatternSettingsLabel->setText(testPatternFormText("Custom Settings"));
    gradientOrientationLabel->setText(testPatternFormText("Gradient Orientation"));
}

} // namespace Ui
