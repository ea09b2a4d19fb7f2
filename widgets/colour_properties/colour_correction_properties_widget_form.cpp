/*
 * Builds the corrector's form and fills in its texts. setupUi creates the column titles and then
 * the rows in one loop, where the row index alone decides the grid position, the object names and
 * the meaning of the three controls. It ends with retranslateUi, which can run again whenever the
 * language changes. One table of English words serves both sides: object names use the words
 * untranslated, while shown names are looked up through rowName.
 */
#include "colour_correction_properties_widget_form.h"

#include <gorvik_widgets/input/drag_val_widget.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QString>
#include <QToolButton>

namespace Ui {

namespace {

// The context must equal the one in the QT_TRANSLATE_NOOP entries below, since a translation is
// found by context and source text together.
QString correctionFormText(char const* text)
{
    return QCoreApplication::translate("ColourCorrectionPropertiesWidget", text);
}

// The untranslated row names, in grid order.
char const* const correctionRowNames[ColourCorrectionPropertiesWidget::rowCount] = {
    QT_TRANSLATE_NOOP("ColourCorrectionPropertiesWidget", "White"),
    QT_TRANSLATE_NOOP("ColourCorrectionPropertiesWidget", "Black"),
    QT_TRANSLATE_NOOP("ColourCorrectionPropertiesWidget", "Red"),
    QT_TRANSLATE_NOOP("ColourCorrectionPropertiesWidget", "Orange"),
    QT_TRANSLATE_NOOP("ColourCorrectionPropertiesWidget", "Yellow"),
    QT_TRANSLATE_NOOP("ColourCorrectionPropertiesWidget", "Lime"),
    QT_TRANSLATE_NOOP("ColourCorrectionPropertiesWidget", "Green"),
    QT_TRANSLATE_NOOP("ColourCorrectionPropertiesWidget", "Turquoise"),
    QT_TRANSLATE_NOOP("ColourCorrectionPropertiesWidget", "Cyan"),
    QT_TRANSLATE_NOOP("ColourCorrectionPropertiesWidget", "Cobalt"),
    QT_TRANSLATE_NOOP("ColourCorrectionPropertiesWidget", "Blue"),
    QT_TRANSLATE_NOOP("ColourCorrectionPropertiesWidget", "Violet"),
    QT_TRANSLATE_NOOP("ColourCorrectionPropertiesWidget", "Magenta"),
    QT_TRANSLATE_NOOP("ColourCorrectionPropertiesWidget", "Crimson"),
};

// Makes a label without text; retranslateUi fills in titles and row names, and the swatches stay
// textless.
QLabel* makeCorrectionLabel(QWidget* parent, QString const& name)
{
    auto* const label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// A row outside 0 to 13 gives a null string, so the table is never read past its ends.
QString ColourCorrectionPropertiesWidget::rowName(int row)
{
    if (row < 0 || row >= rowCount)
        return QString();
    return correctionFormText(correctionRowNames[row]);
}

// Must run before anything uses the member pointers, which are null until then. The widgets are
// created as children of the form, which deletes them with itself.
void ColourCorrectionPropertiesWidget::setupUi(QWidget* form)
{
    // A name the caller has already given the form is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ColourCorrectionPropertiesWidget"));
    form->resize(507, 700);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    redTitleLabel = makeCorrectionLabel(form, QStringLiteral("redTitleLabel"));
    greenTitleLabel = makeCorrectionLabel(form, QStringLiteral("greenTitleLabel"));
    blueTitleLabel = makeCorrectionLabel(form, QStringLiteral("blueTitleLabel"));
    hueLabel = makeCorrectionLabel(form, QStringLiteral("hueLabel"));
    saturationLabel = makeCorrectionLabel(form, QStringLiteral("saturationLabel"));
    brightnessLabel = makeCorrectionLabel(form, QStringLiteral("brightnessLabel"));
    // Titles stand above the control columns 2 to 4, in grid row 0 for the points and grid row 3
    // for the sectors; the swatch, name and reset columns have none.
    gridLayout->addWidget(redTitleLabel, 0, 2);
    gridLayout->addWidget(greenTitleLabel, 0, 3);
    gridLayout->addWidget(blueTitleLabel, 0, 4);
    gridLayout->addWidget(hueLabel, 3, 2);
    gridLayout->addWidget(saturationLabel, 3, 3);
    gridLayout->addWidget(brightnessLabel, 3, 4);

    for (int index = 0; index < rowCount; ++index) {
        // Object names come from the untranslated word, so they are the same in every language:
        // "White" gives whiteBlob, whiteLabel, whiteRedComponent and resetWhiteButton.
        QString const lower = QString::fromLatin1(correctionRowNames[index]).toLower();
        QString const capital = QString::fromLatin1(correctionRowNames[index]);
        bool const point = index < 2;
        // Leaves grid rows 0 and 3 free for the titles: white and black go to 1 and 2, red (index
        // 2) to 4 and crimson (index 13) to 15.
        int const gridRow = point ? index + 1 : index + 2;
        Row& row = rows[std::size_t(index)];
        row.blob = makeCorrectionLabel(form, lower + QStringLiteral("Blob"));
        row.label = makeCorrectionLabel(form, lower + QStringLiteral("Label"));
        row.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridLayout->addWidget(row.blob, gridRow, 0);
        gridLayout->addWidget(row.label, gridRow, 1);
        // The order must match the column titles: red, green, blue for a point and hue,
        // saturation, brightness for a sector.
        QString const suffixes[3] = {
            point ? QStringLiteral("RedComponent") : QStringLiteral("Hue"),
            point ? QStringLiteral("GreenComponent") : QStringLiteral("Saturation"),
            point ? QStringLiteral("BlueComponent") : QStringLiteral("Brightness"),
        };
        for (std::size_t k = 0; k < 3; ++k) {
            auto* const control = new DragValWidget(form);
            control->setObjectName(lower + suffixes[k]);
            // The position in this array is the control's place within its row, and the panel
            // derives property numbers from it, so reordering would send edits to the wrong
            // property.
            row.controls[k] = control;
            gridLayout->addWidget(control, gridRow, 2 + int(k));
        }
        row.reset = new QToolButton(form);
        row.reset->setObjectName(QStringLiteral("reset") + capital + QStringLiteral("Button"));
        gridLayout->addWidget(row.reset, gridRow, 5);
    }

    retranslateUi(form);
}

// Reads the label and button of every row, so it may only be called once setupUi has created them.
// Creating nothing itself, it can be repeated freely.
void ColourCorrectionPropertiesWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(correctionFormText("Form"));
    redTitleLabel->setText(correctionFormText("Red"));
    greenTitleLabel->setText(correctionFormText("Green"));
    blueTitleLabel->setText(correctionFormText("Blue"));
    hueLabel->setText(correctionFormText("Hue"));
    saturationLabel->setText(correctionFormText("Saturation"));
    brightnessLabel->setText(correctionFormText("Brightness"));
    for (int index = 0; index < rowCount; ++index) {
        Row const& row = rows[std::size_t(index)];
        row.label->setText(rowName(index));
        row.reset->setText(correctionFormText("Reset"));
    }
}

} // namespace Ui
