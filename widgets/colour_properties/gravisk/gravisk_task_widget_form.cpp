/*
 * Builds the task bar's grid and stores its widgets in the form's public pointers. Columns 2, 4
 * and 6 hold the button groups in row 4, with a vertical line in each of columns 1, 3 and 5; the
 * choice of what to show on edit sits above the test colours in rows 2 and 3. Row 0 and column 0
 * stay empty for the owner to stretch. taskFormGroup makes a group with its layout, and
 * taskFormButton then fills it from left to right.
 */
#include "gravisk_task_widget_form.h"

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QToolButton>

namespace Ui {

namespace {

// Returns the group and sets the caller's layout pointer through the reference, so it must run
// before the taskFormButton calls that use that pointer. Constructing the layout with group as
// parent installs it, which is what lets group->layout() find it later.
QWidget* taskFormGroup(QWidget* form, char const* name, QHBoxLayout*& layout, char const* layoutName)
{
    auto* const group = new QWidget(form);
    group->setObjectName(QLatin1String(name));
    layout = new QHBoxLayout(group);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setContentsMargins(0, 0, 0, 0);
    return group;
}

// The button class is a template argument so that the result fits its member without a cast:
// GorvikToolButton for the highlighting pair, plain QToolButton for the rest.
template <class Button>
Button* taskFormButton(QWidget* group, QHBoxLayout* layout, char const* name)
{
    auto* const button = new Button(group);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

} // namespace

void GraviskTaskWidget::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("GraviskTaskWidget"));
    graviskTaskLayout = new QGridLayout(form);
    graviskTaskLayout->setObjectName(QStringLiteral("graviskTaskLayout"));
    graviskTaskLayout->setContentsMargins(4, 4, 4, 4);

    line = FormBuilder::sunkenLine(form, "line", Qt::Vertical);
    // Starts at row 1 and spans four rows, so it ends level with the button groups in row 4 and
    // leaves row 0 free; the other two lines do the same.
    graviskTaskLayout->addWidget(line, 1, 1, 4, 1);
    line_2 = FormBuilder::sunkenLine(form, "line_2", Qt::Vertical);
    graviskTaskLayout->addWidget(line_2, 1, 3, 4, 1);
    line_3 = FormBuilder::sunkenLine(form, "line_3", Qt::Vertical);
    graviskTaskLayout->addWidget(line_3, 1, 5, 4, 1);

    showTagetLabel = new QLabel(form);
    showTagetLabel->setObjectName(QStringLiteral("showTagetLabel"));
    graviskTaskLayout->addWidget(showTagetLabel, 2, 4);
    showTargetEdit = new SegmentedControl(form);
    showTargetEdit->setObjectName(QStringLiteral("showTargetEdit"));
    // The alignment keeps the control at its preferred size on the left; without it, it would be
    // given the whole cell, in a column that also has to fit the seven test colour buttons.
    graviskTaskLayout->addWidget(showTargetEdit, 3, 4, Qt::AlignLeft | Qt::AlignVCenter);

    colourZebraControlsWidget =
        taskFormGroup(form, "colourZebraControlsWidget", colourZebraControlsLayout, "colourZebraControlsLayout");
    overbrightButton = taskFormButton<GorvikToolButton>(colourZebraControlsWidget, colourZebraControlsLayout,
                                                        "overbrightButton");
    outOfGamutButton = taskFormButton<GorvikToolButton>(colourZebraControlsWidget, colourZebraControlsLayout,
                                                        "outOfGamutButton");
    graviskTaskLayout->addWidget(colourZebraControlsWidget, 4, 2);

    testPatternControlsWidget =
        taskFormGroup(form, "testPatternControlsWidget", testPatternControlsLayout, "testPatternControlsLayout");
    QWidget* const colours = testPatternControlsWidget;
    whiteButton = taskFormButton<QToolButton>(colours, testPatternControlsLayout, "whiteButton");
    redButton = taskFormButton<QToolButton>(colours, testPatternControlsLayout, "redButton");
    greenButton = taskFormButton<QToolButton>(colours, testPatternControlsLayout, "greenButton");
    blueButton = taskFormButton<QToolButton>(colours, testPatternControlsLayout, "blueButton");
    cyanButton = taskFormButton<QToolButton>(colours, testPatternControlsLayout, "cyanButton");
    magentaButton = taskFormButton<QToolButton>(colours, testPatternControlsLayout, "magentaButton");
    yellowButton = taskFormButton<QToolButton>(colours, testPatternControlsLayout, "yellowButton");
    graviskTaskLayout->addWidget(testPatternControlsWidget, 4, 4);

    videoControlsWidget = taskFormGroup(form, "videoControlsWidget", videoControlsLayout, "videoControlsLayout");
    videoButton = taskFormButton<QToolButton>(videoControlsWidget, videoControlsLayout, "videoButton");
    graviskTaskLayout->addWidget(videoControlsWidget, 4, 6);

    retranslateUi(form);
    // Finds children by object name, so it comes after all of them have been named and parented.
    QMetaObject::connectSlotsByName(form);
}

// Uses the label unchecked, so setupUi must have made it. The buttons get no text here, as theirs
// comes from their actions.
void GraviskTaskWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QString());
    showTagetLabel->setText(QCoreApplication::translate("GraviskTaskWidget", "Show target colour on edit"));
}

} // namespace Ui
