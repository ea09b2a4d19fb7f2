/*
 * Builds the colour-target form as a grid of five rows and stores what it makes in the form's
 * public pointers. Row 0 holds the overall type, addTargetsFormRow lays out rows 1 to 3 for red,
 * green and blue, and row 4 is built separately, since its value cell is a stack of three pages.
 * retranslateUi sets the texts once the labels exist and can run again for another language.
 * Object names matter, as the last step of setupUi connects slots by them.
 */
#include "gravisk_targets_widget_form.h"

#include <gorvik_widgets/input/drag_val_widget.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSpacerItem>
#include <QStackedWidget>

#include <string>

namespace Ui {

namespace {

DragValWidget* targetsFormEditor(QWidget* parent, char const* name)
{
    auto* const editor = new DragValWidget(parent);
    // QLatin1String only points at name, but setObjectName takes a QString, which copies the
    // characters, so callers may pass the c_str() of a temporary.
    editor->setObjectName(QLatin1String(name));
    editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return editor;
}

QComboBox* targetsFormCombo(QWidget* parent, char const* name)
{
    auto* const combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    return combo;
}

// One primary's row: caption, type, then "X" x "Y" y and a spacer.
void addTargetsFormRow(QWidget* form, QGridLayout* grid, int row, char const* prefix, QLabel*& label,
                       QComboBox*& type, QHBoxLayout*& values, char const* valuesName, QLabel*& xLabel,
                       DragValWidget*& x, QLabel*& yLabel, DragValWidget*& y)
{
    // The prefix yields each object name but the layout's: "red" gives redLabel,
    // redTargetTypeEdit, redXLabel, redXEdit, redYLabel and redYEdit, the same as the members
    // passed in by reference. Rename a member and its object name together.
    std::string const p(prefix);
    label = FormBuilder::child<QLabel>(form, (p + "Label").c_str());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    type = targetsFormCombo(form, (p + "TargetTypeEdit").c_str());
    grid->addWidget(type, row, 1);
    // Has no parent until addLayout hands it to the grid; the editors put in it are children of
    // form already, so it only places them.
    values = new QHBoxLayout;
    values->setObjectName(QLatin1String(valuesName));
    xLabel = FormBuilder::child<QLabel>(form, (p + "XLabel").c_str());
    values->addWidget(xLabel);
    x = targetsFormEditor(form, (p + "XEdit").c_str());
    values->addWidget(x);
    yLabel = FormBuilder::child<QLabel>(form, (p + "YLabel").c_str());
    values->addWidget(yLabel);
    y = targetsFormEditor(form, (p + "YEdit").c_str());
    values->addWidget(y);
    values->addItem(FormBuilder::rowSpacer());
    grid->addLayout(values, row, 2);
}

} // namespace

void GraviskTargetsWidget::setupUi(QWidget* form)
{
    // A name given by the owner beforehand is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("GraviskTargetsWidget"));
    form->resize(284, 150);
    gridLayout_2 = new QGridLayout(form);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));

    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    targetsTypeEdit = targetsFormCombo(form, "targetsTypeEdit");
    horizontalLayout_2->addWidget(targetsTypeEdit);
    horizontalLayout_2->addItem(FormBuilder::rowSpacer());
    gridLayout_2->addLayout(horizontalLayout_2, 0, 0, 1, 3);

    addTargetsFormRow(form, gridLayout_2, 1, "red", redLabel, redTargetTypeEdit, horizontalLayout_3,
                      "horizontalLayout_3", redXLabel, redXEdit, redYLabel, redYEdit);
    addTargetsFormRow(form, gridLayout_2, 2, "green", greenLabel, greenTargetTypeEdit, horizontalLayout_4,
                      "horizontalLayout_4", greenXLabel, greenXEdit, greenYLabel, greenYEdit);
    addTargetsFormRow(form, gridLayout_2, 3, "blue", blueLabel, blueTargetTypeEdit, horizontalLayout_5,
                      "horizontalLayout_5", blueXLabel, blueXEdit, blueYLabel, blueYEdit);

    whiteLabel = FormBuilder::child<QLabel>(form, "whiteLabel");
    whiteLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout_2->addWidget(whiteLabel, 4, 0);
    whiteTargetTypeEdit = targetsFormCombo(form, "whiteTargetTypeEdit");
    gridLayout_2->addWidget(whiteTargetTypeEdit, 4, 1);
    whiteEditStack = new QStackedWidget(form);
    whiteEditStack->setObjectName(QStringLiteral("whiteEditStack"));

    // Made without a parent; the stack takes ownership in addWidget, as for the two pages below.
    // The order of the three addWidget calls fixes the page indexes: 0 for x and y, 1 for the
    // temperature, 2 for nothing.
    whiteTargetPage = new QWidget;
    whiteTargetPage->setObjectName(QStringLiteral("whiteTargetPage"));
    gridLayout_3 = new QGridLayout(whiteTargetPage);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setContentsMargins(0, 0, 0, 0);
    whiteXLabel = FormBuilder::child<QLabel>(whiteTargetPage, "whiteXLabel");
    gridLayout_3->addWidget(whiteXLabel, 0, 0);
    whiteXEdit = targetsFormEditor(whiteTargetPage, "whiteXEdit");
    gridLayout_3->addWidget(whiteXEdit, 0, 1);
    whiteYLabel = FormBuilder::child<QLabel>(whiteTargetPage, "whiteYLabel");
    gridLayout_3->addWidget(whiteYLabel, 0, 3);
    whiteYEdit = targetsFormEditor(whiteTargetPage, "whiteYEdit");
    gridLayout_3->addWidget(whiteYEdit, 0, 4);
    gridLayout_3->addItem(FormBuilder::rowSpacer(), 0, 5);
    whiteEditStack->addWidget(whiteTargetPage);

    whiteTemperaturePage = new QWidget;
    whiteTemperaturePage->setObjectName(QStringLiteral("whiteTemperaturePage"));
    gridLayout_4 = new QGridLayout(whiteTemperaturePage);
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    gridLayout_4->setContentsMargins(0, 0, 0, 0);
    whiteTemperatureEdit = targetsFormEditor(whiteTemperaturePage, "whiteTemperatureEdit");
    gridLayout_4->addWidget(whiteTemperatureEdit, 0, 0);
    gridLayout_4->addItem(FormBuilder::rowSpacer(), 0, 1);
    whiteEditStack->addWidget(whiteTemperaturePage);

    noWhitePage = new QWidget;
    noWhitePage->setObjectName(QStringLiteral("noWhitePage"));
    whiteEditStack->addWidget(noWhitePage);
    gridLayout_2->addWidget(whiteEditStack, 4, 2);

    retranslateUi(form);
    // Index 2 is noWhitePage. A stack shows the first page added to it, so the empty start has to
    // be set. At this point no slot has been connected by name yet, so none of those sees the
    // change.
    whiteEditStack->setCurrentIndex(2);
    // Matches slots of form named like on_redXEdit_ plus a signal name against the object names of
    // its descendants, so every widget must be named and placed under form by now.
    QMetaObject::connectSlotsByName(form);
}

void GraviskTargetsWidget::retranslateUi(QWidget* form)
{
    // The key under which translations are looked up; with a context the translation files lack,
    // the English source texts show.
    char const* const context = "GraviskTargetsWidget";
    form->setWindowTitle(QString());
    redLabel->setText(QCoreApplication::translate(context, "Red"));
    greenLabel->setText(QCoreApplication::translate(context, "Green"));
    blueLabel->setText(QCoreApplication::translate(context, "Blue"));
    whiteLabel->setText(QCoreApplication::translate(context, "White"));
    for (QLabel* x : {redXLabel, greenXLabel, blueXLabel, whiteXLabel})
        x->setText(QCoreApplication::translate(context, "X"));
    for (QLabel* y : {redYLabel, greenYLabel, blueYLabel, whiteYLabel})
        y->setText(QCoreApplication::translate(context, "Y"));
}

} // namespace Ui
