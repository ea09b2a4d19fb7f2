#include "told_colour_space.h"

#include "colour_space_points.h"

#include <gorvik_core/reading/reading_payload.h>

#include <QColorSpace>
#include <QColorTransform>
#include <QDataStream>
#include <QImage>
#include <QPointF>
#include <QVector>

#include <cmath>
#include <new>
#include <utility>

namespace Gorvik {

namespace {

// The gammas a curve is told by: every display's and file's gamma lies well
// within them; beyond, a curve is converted as one of its own would be.
constexpr double toldLeastGamma = 0.1;
constexpr double toldMostGamma = 10;

bool toldPrimaries(qint32 value)
{
    return value > qint32(QColorSpace::Primaries::Custom) && value <= qint32(QColorSpace::Primaries::ProPhotoRgb);
}

bool toldTransfer(qint32 value)
{
    return value > qint32(QColorSpace::TransferFunction::Custom)
           && value <= qint32(QColorSpace::TransferFunction::ProPhotoRgb);
}

bool toldGamma(double gamma)
{
    return std::isfinite(gamma) && gamma >= toldLeastGamma && gamma <= toldMostGamma;
}

// Whether the space's curve can be told: a named transfer function, and a
// gamma within the bound for a gamma curve.
bool toldCurve(QColorSpace const& space)
{
    return space.isValid() && space.transferFunction() != QColorSpace::TransferFunction::Custom
           && (space.transferFunction() != QColorSpace::TransferFunction::Gamma || toldGamma(double(space.gamma())));
}

// Whether the space can be told by name: named primaries and a curve that
// can be told.
bool toldNamed(QColorSpace const& space)
{
    return toldCurve(space) && space.primaries() != QColorSpace::Primaries::Custom;
}

// Whether the space can be told by the points of its primaries: primaries
// of no name, the points that build them again, and a curve that can be
// told.
bool toldByPoints(QColorSpace const& space, ColourSpacePoints& points)
{
    return toldCurve(space) && space.primaries() == QColorSpace::Primaries::Custom
           && colourSpacePoints(space, points);
}

// The format the colour transform converts in place that holds the
// image's pixels without loss: 32-bit for 8-bit samples, 64-bit for wider.
QImage::Format toldWorkFormat(QImage const& image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return image.format();
    default:
        break;
    }
    // Samples wider than 8 bits (16-bit grey, 30-bit colour, 64-bit
    // pixels) keep them.
    bool const wide = image.pixelFormat().redSize() > 8;
    if (image.hasAlphaChannel())
        return wide ? QImage::Format_RGBA64 : QImage::Format_ARGB32;
    return wide ? QImage::Format_RGBX64 : QImage::Format_RGB32;
}

} // namespace

void makeColourSpaceTellable(QImage& image)
{
    QColorSpace const space = image.colorSpace();
    ColourSpacePoints points;
    if (!space.isValid() || toldNamed(space) || toldByPoints(space, points))
        return;
    QColorSpace const sRgb(QColorSpace::SRgb);
    QColorTransform const transform = space.transformationToColorSpace(sRgb);
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
        || image.format() == QImage::Format_MonoLSB) {
        // The colours of a table are converted, each as a pixel of them
        // would be, and the indices stay.
        QVector<QRgb> colours = image.colorTable();
        for (QRgb& colour : colours)
            colour = transform.map(colour);
        image.setColorTable(colours);
        image.setColorSpace(sRgb);
        return;
    }
    QImage::Format const format = image.format();
    QImage::Format const work = toldWorkFormat(image);
    if (work != format) {
        QImage converted = image.convertToFormat(work);
        if (converted.isNull()) {
            image.setColorSpace(QColorSpace());
            return;
        }
        image = std::move(converted);
    }
    image.applyColorTransform(transform);
    if (work != format) {
        QImage back = image.convertToFormat(format);
        // The pixels are converted already: without the memory to have
        // them back in their own format, the image is past what its read
        // may spend.
        if (back.isNull())
            throw std::bad_alloc();
        image = std::move(back);
    }
    image.setColorSpace(sRgb);
}

void writeToldColourSpace(QDataStream& reply, QColorSpace const& space)
{
    ColourSpacePoints points;
    bool const named = toldNamed(space);
    if (!named && !toldByPoints(space, points)) {
        reply << qint32(0) << qint32(0) << double(0);
        return;
    }
    bool const gamma = space.transferFunction() == QColorSpace::TransferFunction::Gamma;
    reply << qint32(space.primaries()) << qint32(space.transferFunction()) << (gamma ? double(space.gamma()) : 0.0);
    if (named)
        return;
    for (QPointF const& point : {points.white, points.red, points.green, points.blue})
        reply << point.x() << point.y();
}

bool readToldColourSpace(ReadingPayload& reply, QColorSpace& space)
{
    space = QColorSpace();
    qint32 primaries = 0;
    qint32 transfer = 0;
    double gamma = 0;
    if (!reply.read(primaries) || !reply.read(transfer) || !reply.read(gamma))
        return false;
    if (primaries == 0 && transfer == 0 && gamma == 0)
        return true;
    bool const byPoints = primaries == qint32(QColorSpace::Primaries::Custom);
    if ((!byPoints && !toldPrimaries(primaries)) || !toldTransfer(transfer))
        return reply.fail(QStringLiteral("a colour space of no name (primaries %1, transfer function %2)")
                              .arg(primaries)
                              .arg(transfer));
    bool const isGamma = transfer == qint32(QColorSpace::TransferFunction::Gamma);
    if (isGamma ? !toldGamma(gamma) : gamma != 0)
        return reply.fail(QStringLiteral("a colour space of a gamma no curve has (%1)").arg(gamma));
    auto const curve = static_cast<QColorSpace::TransferFunction>(transfer);
    if (!byPoints) {
        space = QColorSpace(static_cast<QColorSpace::Primaries>(primaries), curve, float(gamma));
        return true;
    }
    ColourSpacePoints points;
    for (QPointF* const point : {&points.white, &points.red, &points.green, &points.blue}) {
        double x = 0;
        double y = 0;
        if (!reply.read(x) || !reply.read(y))
            return false;
        *point = QPointF(x, y);
    }
    space = colourSpaceFromPoints(points, curve, float(gamma));
    if (!space.isValid())
        return reply.fail(QStringLiteral("a colour space of primaries that are no gamut (white %1, %2; red %3, %4; "
                                         "green %5, %6; blue %7, %8)")
                              .arg(points.white.x())
                              .arg(points.white.y())
                              .arg(points.red.x())
                              .arg(points.red.y())
                              .arg(points.green.x())
                              .arg(points.green.y())
                              .arg(points.blue.x())
                              .arg(points.blue.y()));
    return true;
}

} // namespace Gorvik
