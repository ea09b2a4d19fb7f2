/*
 * Draws the heat-map colours as a bar between two labels and rewrites the labels when the
 * connected model reports changed data. The range itself comes from the callback given with the
 * model, and updateLabels asks it anew each time.
 */
#include "canvas_temperature_scale.h"

#include <widgets/canvas/scene/canvas_fixture.h>

#include <QAbstractItemModel>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Must equal the heat map number in canvas_view_private.cpp.
constexpr int temperatureScaleHeatMode = 5;

QString temperatureScaleDegrees()
{
    return QString(QChar(0x00B0));
}

// The heat-map table as a bar, entry 0 at the bottom row, 255 at the top.
QPixmap temperatureScaleBar()
{
    QImage image(20, 256, QImage::Format_RGB32);
    for (int row = 0; row < 256; ++row) {
        // Image rows count downwards, hence the reversal: row 0 takes entry 255 and row 255 entry
        // 0.
        QRgb const colour = CanvasFixture::heatMapColour(255 - row);
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, row, colour);
    }
    return QPixmap::fromImage(image);
}

} // namespace

CanvasTemperatureScale::CanvasTemperatureScale(QWidget* parent)
    : QWidget(parent)
    , m_maxLabel(new QLabel(QStringLiteral("70 %1C").arg(temperatureScaleDegrees()), this))
    , m_minLabel(new QLabel(QStringLiteral("0 %1C").arg(temperatureScaleDegrees()), this))
{
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(m_maxLabel);
    auto* const bar = new QLabel(this);
    bar->setPixmap(temperatureScaleBar());
    bar->setScaledContents(true);
    layout->addWidget(bar);
    layout->addWidget(m_minLabel);
}

CanvasTemperatureScale::~CanvasTemperatureScale() = default;

void CanvasTemperatureScale::setPanelModel(QAbstractItemModel* model, TemperatureRange range)
{
    disconnect(m_connection);
    m_connection = QMetaObject::Connection();
    m_range = std::move(range);
    // Both model and callback are needed. The labels keep their present text until the first
    // change arrives.
    if (model && m_range)
        m_connection = connect(model, &QAbstractItemModel::dataChanged, this, [this] { updateLabels(); });
}

void CanvasTemperatureScale::setCanvasDisplayMode(int mode)
{
    setVisible(mode == temperatureScaleHeatMode);
}

void CanvasTemperatureScale::updateLabels()
{
    if (!m_range)
        return;
    std::pair<double, double> const range = m_range();
    // The range can only grow beyond 0 to 70: 12 to 85 is shown as 0 to 85, and -5 to 40 as -5 to
    // 70.
    double const minimum = std::min(range.first, 0.0);
    double const maximum = std::max(range.second, 70.0);
    m_minLabel->setText(QStringLiteral("%1 %2C").arg(minimum, 0, 'g', -1).arg(temperatureScaleDegrees()));
    m_maxLabel->setText(QStringLiteral("%1 %2C").arg(maximum, 0, 'g', -1).arg(temperatureScaleDegrees()));
}
