#include "scale_background_dialog.h"

#include "image_scaler_widget.h"

#include <widgets/position_units/position_spin_box.h>
#include <models/canvas/geometry/position_unit_mapper.h>
#include <models/project/canvas_background_images.h>
#include <models/project/canvas_property_model.h>

#include <commands/archive_command.h>
#include <commands/canvas/set_canvas_background_scale_command.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSize>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The field's lowest length; with two decimals it reads as 0.
constexpr double scaleBackgroundLowestLength = 0.001;
// The field takes lengths up to this many times the longest that a scale
// within range gives a line over the image, so that a length typed too long
// is shown and explained rather than refused keystroke by keystroke.
constexpr int scaleBackgroundLengthHeadroom = 10;

// Whether a measured scale may be stored. A length of two decimals at a
// limit's length divides to a hair beyond the limit: that counts as the limit.
bool scaleBackgroundWithinRange(double scale)
{
    double const lowest = CanvasPropertyModel::lowestBackgroundScale;
    double const highest = CanvasPropertyModel::highestBackgroundScale;
    return (scale >= lowest || qFuzzyCompare(scale, lowest)) && (scale <= highest || qFuzzyCompare(scale, highest));
}

} // namespace

ScaleBackgroundDialog::ScaleBackgroundDialog(QWidget* parent)
    : TranslatableWidget(parent)
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    Archive::ConstObjectPtr<ArchiveImageData> const background(Archive::get(Halcyte::canvasBackgroundTag));

    dimensionSpinBox->setRange(scaleBackgroundLowestLength, CanvasPropertyModel::highestBackgroundScale);
    dimensionSpinBox->setUnitMapper(PositionUnitMapper::horizontalInstance());
    if (canvas)
        m_storedScale = canvas->backgroundScale;
    dimensionSpinBox->setValue(m_storedScale);
    connect(dimensionSpinBox, &PositionSpinBox::valueStepped, this, &ScaleBackgroundDialog::offsetScale);
    connect(dimensionSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ScaleBackgroundDialog::showScaleRange);

    // The image the canvas shows, read on a worker: the window's thread
    // never reads. A background not read yet, or refused, shows none.
    QImage image;
    if (background && CanvasBackgroundImages::find(background->imageData, image))
        imageScaler->setImage(image);
    connect(imageScaler, &ImageScalerWidget::lineChanged, this, &ScaleBackgroundDialog::refresh);
    refresh();
}

ScaleBackgroundDialog::~ScaleBackgroundDialog() = default;

void ScaleBackgroundDialog::refresh()
{
    // The line's own length, whichever way it slants (a line snapped to an
    // axis measures its run). The root of a whole number is exact when the
    // length is whole, so that such a line reads without decimals.
    QPoint const run = imageScaler->end() - imageScaler->start();
    double const pixels = std::sqrt(double(qint64(run.x()) * run.x() + qint64(run.y()) * run.y()));
    m_lineLength = pixels;
    dimensionSpinBox->setEnabled(pixels != 0);
    // The field only grows, so that it keeps its width while a line is drawn.
    // No line over the image is longer than its width and height together.
    QSize const image = imageScaler->image().size();
    double const longest = CanvasPropertyModel::highestBackgroundScale * scaleBackgroundLengthHeadroom
                           * std::max({pixels, double(image.width() + image.height()), 1.0});
    if (dimensionSpinBox->maximum() < longest)
        dimensionSpinBox->setMaximum(longest);
    // The field holds the line's length at the stored scale (without a line,
    // the length of one image pixel): OK without typing stores nothing new.
    dimensionSpinBox->setValue(m_storedScale * (pixels != 0 ? pixels : 1));
    m_lengthAtStoredScale = dimensionSpinBox->value();
    showPixelCount();
    showScaleRange();
}

void ScaleBackgroundDialog::showPixelCount()
{
    if (m_lineLength == 0)
        imagePixelLabel->setText(tr("per image pixel"));
    else if (m_lineLength == std::round(m_lineLength))
        imagePixelLabel->setText(tr("per %n image pixels", nullptr, int(m_lineLength)));
    else // to a tenth of a pixel: the scale itself divides by the exact length
        imagePixelLabel->setText(tr("per %1 image pixels").arg(locale().toString(m_lineLength, 'f', 1)));
}

bool ScaleBackgroundDialog::showScaleRange()
{
    bool const within = m_lineLength == 0 || scaleBackgroundWithinRange(dimensionSpinBox->value() / m_lineLength);
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(within);
    scaleRangeLabel->setVisible(!within);
    if (within) {
        scaleRangeLabel->clear();
        return true;
    }
    auto const length = [this](double millimetres) {
        return dimensionSpinBox->textFromValue(millimetres) + dimensionSpinBox->suffix();
    };
    double const lowest = CanvasPropertyModel::lowestBackgroundScale;
    double const highest = CanvasPropertyModel::highestBackgroundScale;
    scaleRangeLabel->setText(tr("The scale must lie between %1 and %2 per image pixel: for this line, type a "
                                "length between %3 and %4.")
                                 .arg(length(lowest), length(highest), length(lowest * m_lineLength),
                                      length(highest * m_lineLength)));
    return false;
}

void ScaleBackgroundDialog::retranslate()
{
    showPixelCount();
    showScaleRange();
}

void ScaleBackgroundDialog::offsetScale(int steps)
{
    // In double precision: the field holds lengths of millions of millimetres,
    // where a float could not take a step of a tenth.
    double const stepped = dimensionSpinBox->value() + steps * 0.1;
    if (stepped >= dimensionSpinBox->minimum() && stepped <= dimensionSpinBox->maximum())
        dimensionSpinBox->setValue(stepped);
}

void ScaleBackgroundDialog::accept()
{
    // Held back, as OK is, until the length gives a scale within the range.
    if (!showScaleRange())
        return;
    // The length shown for the line is the stored scale's, to the field's
    // two decimals: dividing it again would move the scale by that rounding.
    if (m_lineLength > 0 && !qFuzzyCompare(dimensionSpinBox->value(), m_lengthAtStoredScale)) {
        double const scale = std::clamp(dimensionSpinBox->value() / m_lineLength,
                                        CanvasPropertyModel::lowestBackgroundScale,
                                        CanvasPropertyModel::highestBackgroundScale);
        Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
        if (canvas && !qFuzzyCompare(scale, canvas->backgroundScale))
            ArchiveCommand::execute(std::make_unique<SetCanvasBackgroundScaleCommand>(scale));
    }
    QDialog::accept();
}
