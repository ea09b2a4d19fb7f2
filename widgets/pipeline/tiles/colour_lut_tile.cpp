#include "colour_lut_tile.h"

#include <models/colour_stages/colour_lut_property_model.h>
#include <models/platform/property_id.h>

#include <gorvik_gui/dpi.h>

#include <halcyte_objects/colour_processing/colour_lut_colour_corrector.h>
#include <halcyte_objects/colour_processing/colour_lut_data.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <archive/archive_error.h>
#include <archive/archive_types.h>
#include <archive/object_access.h>

#include <QPainter>

#include <vector>

namespace ColourLutTilePicture {

QString const cubePath = QStringLiteral(":/images/3d_lut_cube.png");

// The cube picture for the screen's density, premultiplied, as the LUT
// picture is worked out on premultiplied pixels.
QImage loadCube()
{
    QString const path = Gorvik::getDpiScaledImagePath(cubePath);
    QImage image(path);
    if (image.isNull())
        return image;
    if (path != cubePath)
        image.setDevicePixelRatio(2.0);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The stored table the number names; empty when there is none, it is no
// table, or no project is open.
Archive::ConstObjectPtr<ColourLutData> storedLut(int index)
{
    try {
        Archive::ConstObjectPtr<ColourLutData> data(
            Archive::get(Halcyte::COLOUR_LUT_DATA_ARRAY_ID, unsigned(index), Archive::CurrentDatabase));
        if (data && data->size() != 0)
            return data;
    } catch (Archive::archive_exception const&) {
    }
    return {};
}

// A channel of the LUT's result premultiplied into a byte. A table may
// give results outside 0 to 1; they are held to what the pixel's alpha
// allows rather than wrapping round into another colour.
int premultiplied(float channel, float alpha)
{
    int const value = int(channel * alpha * 255.0f);
    return qBound(0, value, int(alpha * 255.0f + 0.5f));
}

// The strength in thousandths.
float strengthFrom(QVariant const& value)
{
    return float(value.toUInt());
}

// The LUT number; 0 when the value holds none.
int indexFrom(QVariant const& value)
{
    bool ok = false;
    int const index = value.toInt(&ok);
    return ok ? index : 0;
}

} // namespace ColourLutTilePicture

ColourLutTile::ColourLutTile(PropertyWidgetList& list)
    : PipelineTile(list)
    , m_baseImage(ColourLutTilePicture::loadCube())
{
    if (!m_baseImage.isNull())
        m_inactivePixmap = QPixmap::fromImage(dimmedImage(m_baseImage));
    setPropertyId(PropertyId::ColourLut);
    setObjectName(QStringLiteral("colourLutTile"));
}

ColourLutTile::~ColourLutTile() = default;

QImage ColourLutTile::dimmedImage(QImage const& base)
{
    QImage image = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* const line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb const pixel = line[x];
            double const red = qRed(pixel);
            double const green = qGreen(pixel);
            double const blue = qBlue(pixel);
            double const luma = 0.2126 * red + 0.7152 * green + 0.0722 * blue;
            auto dim = [luma](double channel) { return int((channel + luma) * 0.25); };
            line[x] = qRgba(dim(red), dim(green), dim(blue), qAlpha(pixel));
        }
    }
    return image;
}

void ColourLutTile::onPropertyModelChange()
{
    using namespace ColourLutTilePicture;
    AbstractPropertyModel const* const model = propertyModel();
    setControlAction(model ? model->action(ColourLutPropertyModel::EnableAction) : nullptr);
    if (model) {
        // Both inputs first, then one picture: a strength read before the
        // number would otherwise work a picture out for the old number.
        m_strength = strengthFrom(model->value(ColourLutPropertyModel::StrengthProperty));
        m_lutIndex = indexFrom(model->value(ColourLutPropertyModel::DataIdProperty));
        refreshImage();
    } else {
        m_lutIndex = -1;
    }
}

void ColourLutTile::updatePropertyValue(int propertyId, QVariant const& value)
{
    using namespace ColourLutTilePicture;
    switch (propertyId) {
    case ColourLutPropertyModel::StrengthProperty:
        m_strength = strengthFrom(value);
        refreshImage();
        break;
    case ColourLutPropertyModel::DataIdProperty:
        m_lutIndex = indexFrom(value);
        refreshImage();
        break;
    case ColourLutPropertyModel::ActiveProperty:
        refreshImage();
        break;
    default:
        break;
    }
}

void ColourLutTile::refreshImage()
{
    Archive::ConstObjectPtr<ColourLutData> const data = ColourLutTilePicture::storedLut(m_lutIndex);
    // A replaced table is a new stored object, so the object tells whether
    // the table changed; the one the picture was made from is kept so that
    // its address cannot be taken by another.
    bool const unchanged = data ? data.get() == m_builtFrom.get() && m_strength == m_builtStrength
                                : !m_builtFrom && m_activePixmap.isNull();
    if (!unchanged) {
        m_builtFrom = data;
        m_builtStrength = m_strength;
        m_activePixmap = QPixmap();
        if (data && !m_baseImage.isNull()) {
            using ColourLutTilePicture::premultiplied;
            ColourLutColourCorrector const corrector(data, m_strength / 1000.0f);
            QImage image = m_baseImage;
            // A line at a time through the corrector: one call per run of pixels.
            std::vector<ColourCorrector::Colour> in(std::size_t(image.width()));
            std::vector<ColourCorrector::Colour> out(in.size());
            for (int y = 0; y < image.height(); ++y) {
                QRgb* const line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    QRgb const pixel = line[x];
                    float const alpha = qAlpha(pixel) / 255.0f;
                    ColourCorrector::Colour& colour = in[std::size_t(x)];
                    colour = {qRed(pixel) / 255.0f, qGreen(pixel) / 255.0f, qBlue(pixel) / 255.0f};
                    if (alpha > 0) {
                        colour.red /= alpha;
                        colour.green /= alpha;
                        colour.blue /= alpha;
                    }
                }
                out = in;
                corrector.applyRun(in.data(), out.data(), in.size());
                for (int x = 0; x < image.width(); ++x) {
                    QRgb const pixel = line[x];
                    float const alpha = qAlpha(pixel) / 255.0f;
                    ColourCorrector::Colour const& colour = out[std::size_t(x)];
                    line[x] = qRgba(premultiplied(colour.red, alpha), premultiplied(colour.green, alpha),
                                    premultiplied(colour.blue, alpha), qAlpha(pixel));
                }
            }
            m_activePixmap = QPixmap::fromImage(image);
            ++m_lutPictureBuilds;
        }
    }
    emit repaintRequested();
}

void ColourLutTile::renderBody(QPainter& painter, QRectF const& body) const
{
    QPixmap const& pixmap = isActive() ? m_activePixmap : m_inactivePixmap;
    if (pixmap.isNull())
        return;
    double const width = pixmap.width() / pixmap.devicePixelRatioF();
    Gorvik::drawPixmap(painter, body.x() + (body.width() - width) / 2, body.y(), pixmap);
}
