#include "scale_background_dialog.h"

#include "image_scaler_widget.h"

#include <widgets/position_units/position_spin_box.h>
#include <models/canvas/geometry/position_unit_mapper.h>

#include <commands/archive_command.h>
#include <commands/canvas/set_canvas_background_scale_command.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QLabel>
#include <QtGlobal>

#include <cstdlib>
#include <memory>

ScaleBackgroundDialog::ScaleBackgroundDialog(QWidget* parent)
    : TranslatableWidget(parent)
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    Archive::ConstObjectPtr<ArchiveImageData> const background(Archive::get(Halcyte::canvasBackgroundTag));

    dimensionSpinBox->setRange(0.001, 1000);
    dimensionSpinBox->setUnitMapper(PositionUnitMapper::horizontalInstance());
    if (canvas)
        m_storedScale = canvas->backgroundScale;
    dimensionSpinBox->setValue(m_storedScale);
    connect(dimensionSpinBox, &PositionSpinBox::valueStepped, this, &ScaleBackgroundDialog::offsetScale);

    if (background)
        imageScaler->setImageData(background->imageData);
    connect(imageScaler, &ImageScalerWidget::lineChanged, this, &ScaleBackgroundDialog::refresh);
    refresh();
}

ScaleBackgroundDialog::~ScaleBackgroundDialog() = default;

void ScaleBackgroundDialog::refresh()
{
    QPoint const start = imageScaler->start();
    QPoint const end = imageScaler->end();
    // |dx| + |dy| equals the length of a snapped line; an oblique one is only estimated.
    int const pixels = start == end ? 0 : std::abs(end.x() - start.x()) + std::abs(end.y() - start.y());
    m_lineLength = pixels;
    dimensionSpinBox->setEnabled(pixels != 0);
    if (pixels != 0) {
        imagePixelLabel->setText(tr("per %n image pixels", nullptr, pixels));
        return;
    }
    // Without a line the field holds the stored scale, which is the length
    // of one image pixel.
    imagePixelLabel->setText(tr("per image pixel"));
    dimensionSpinBox->setValue(m_storedScale);
}

void ScaleBackgroundDialog::retranslate()
{
    refresh();
}

void ScaleBackgroundDialog::offsetScale(int steps)
{
    float const stepped = float(dimensionSpinBox->value()) + float(steps) * 0.1f;
    if (stepped >= dimensionSpinBox->minimum() && stepped <= dimensionSpinBox->maximum())
        dimensionSpinBox->setValue(stepped);
}

void ScaleBackgroundDialog::accept()
{
    if (m_lineLength > 0) {
        double const scale = dimensionSpinBox->value() / m_lineLength;
        Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
        // The field shows two decimals, so its lowest value reads as 0: a zero
        // length would store a zero scale, which hides the background.
        if (canvas && scale > 0 && !qFuzzyCompare(scale, canvas->backgroundScale))
            ArchiveCommand::execute(std::make_unique<SetCanvasBackgroundScaleCommand>(scale));
    }
    QDialog::accept();
}
