/*
 * Builds the rows for file, name, source and strength in a two-column grid, with captions on the
 * left. Small helpers create and name the children, whose parent is the form, so it owns them.
 * setupUi finishes with retranslateUi, which sets the captions and can be repeated for another
 * language once the widgets exist.
 */
#include "colour_lut_properties_widget_form.h"

#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace Ui {

namespace {

// Looks the text up on each call, so calling again after a change of translator gives the new
// language. The text itself is the lookup key.
QString lutFormText(char const* text)
{
    return QCoreApplication::translate("ColourLutPropertiesWidget", text);
}

// Works for widget types whose constructor accepts a parent alone. The strength slider is made by
// hand because its orientation comes first.
template <class Widget>
Widget* makeLutChild(QWidget* parent, char const* name)
{
    auto* const widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* makeLutRowLabel(QWidget* parent, char const* name)
{
    auto* const label = makeLutChild<QLabel>(parent, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

void ColourLutPropertiesWidget::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ColourLutPropertiesWidget"));
    form->resize(397, 89);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    fileNameLabel = makeLutRowLabel(form, "fileNameLabel");
    gridLayout->addWidget(fileNameLabel, 0, 0);
    // Has no parent until addLayout gives it to the grid; the same goes for the strength row's
    // layout. The widgets added to it still belong to the form.
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    fileNameEdit = makeLutChild<QLineEdit>(form, "fileNameEdit");
    // The path can be selected and copied but not typed; a file is chosen through the button
    // beside it.
    fileNameEdit->setReadOnly(true);
    horizontalLayout->addWidget(fileNameEdit);
    browseButton = makeLutChild<QToolButton>(form, "browseButton");
    horizontalLayout->addWidget(browseButton);
    gridLayout->addLayout(horizontalLayout, 0, 1);

    // The name row has its own grid row, so hiding both of its widgets closes the gap. Grid row 1
    // holds nothing.
    nameLabel = makeLutRowLabel(form, "nameLabel");
    gridLayout->addWidget(nameLabel, 2, 0);
    nameDisplay = makeLutChild<QLabel>(form, "nameDisplay");
    gridLayout->addWidget(nameDisplay, 2, 1);

    sourceLabel = makeLutRowLabel(form, "sourceLabel");
    gridLayout->addWidget(sourceLabel, 3, 0);
    sourceDisplay = makeLutChild<QLabel>(form, "sourceDisplay");
    gridLayout->addWidget(sourceDisplay, 3, 1);

    strengthLabel = makeLutRowLabel(form, "strengthLabel");
    gridLayout->addWidget(strengthLabel, 4, 0);
    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    strengthSlider = new GorvikSlider(Qt::Horizontal, form);
    strengthSlider->setObjectName(QStringLiteral("strengthSlider"));
    horizontalLayout_2->addWidget(strengthSlider);
    strengthSpinBox = makeLutChild<QDoubleSpinBox>(form, "strengthSpinBox");
    // One decimal matches the strength's resolution of 0.1 %.
    strengthSpinBox->setDecimals(1);
    horizontalLayout_2->addWidget(strengthSpinBox);
    gridLayout->addLayout(horizontalLayout_2, 4, 1);

    // Needs every caption label and the browse button, so it stays at the end.
    retranslateUi(form);
}

void ColourLutPropertiesWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(lutFormText("Form"));
    fileNameLabel->setText(lutFormText("File"));
    // Once the model's action drives the button, the text is the action's.
    if (!browseButton->defaultAction())
        browseButton->setText(lutFormText("Browse..."));
    nameLabel->setText(lutFormText("Name"));
    sourceLabel->setText(lutFormText("Source"));
    strengthLabel->setText(lutFormText("Strength"));
}

} // namespace Ui
