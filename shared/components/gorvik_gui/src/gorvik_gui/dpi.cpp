/*
 * Derives a whole scale step from the primary screen's DPI and uses it to choose between an image
 * and its high-resolution variant. The DPI is rounded first, then fixes the file name marker for
 * the rest of the process, so a later screen change does not alter the choice. Path lookup, icons
 * and pixmaps build on that marker, and fall back to the plain path when the variant does not
 * exist.
 */
#include "dpi.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <cmath>

namespace Gorvik {

namespace {

using DpiReader = qreal (QScreen::*)() const;

int screenDpi(DpiReader reader)
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return ReferenceDpi;
    QScreen const* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return ReferenceDpi;
    return roundedDpi((screen->*reader)());
}

} // namespace

int roundedDpi(double logicalDpi)
{
    // 120 / 96 = 1.25 rounds to 1 and gives 96; 144 / 96 = 1.5 rounds to 2 and gives 192.
    return static_cast<int>(std::round(logicalDpi / ReferenceDpi)) * ReferenceDpi;
}

int defaultDpi()
{
    return screenDpi(&QScreen::logicalDotsPerInch);
}

int defaultDpiX()
{
    return screenDpi(&QScreen::logicalDotsPerInchX);
}

int defaultDpiY()
{
    return screenDpi(&QScreen::logicalDotsPerInchY);
}

double dpiScaled(double length)
{
    return length;
}

QString const& highResolutionMarker()
{
    // The DPI is already a multiple of 96, so above 1.5 means 2 or more: a screen of 144 counts as
    // 192 and takes "@2x.".
    static QString const marker = double(defaultDpi()) / ReferenceDpi > 1.5 ? QStringLiteral("@2x.")
                                                                             : QStringLiteral(".");
    return marker;
}

QString imagePathWithMarker(QString const& path, QString const& marker)
{
    QFileInfo const info(path);
    return info.path() + QLatin1Char('/') + info.baseName() + marker + info.completeSuffix();
}

QString getDpiScaledImagePath(QString const& path)
{
    QString const candidate = imagePathWithMarker(path, highResolutionMarker());
    return QFile::exists(candidate) ? candidate : path;
}

QIcon getDpiScaledIcon(std::initializer_list<QString> const& paths)
{
    QIcon icon;
    for (QString const& path : paths) {
        if (!QFile::exists(path))
            continue;
        icon.addFile(path);
        QString const variant = getDpiScaledImagePath(path);
        if (variant != path)
            icon.addFile(variant);
    }
    return icon;
}

QPixmap getDpiScaledPixmap(QString const& path, int size)
{
    return getDpiScaledPixmap(path, size, size);
}

QPixmap getDpiScaledPixmap(QString const& path, int width, int height)
{
    // A missing file leaves the icon empty and the pixmap null; an image smaller than the size
    // asked for is not enlarged.
    return getDpiScaledIcon({path}).pixmap(QSize(width, height), QIcon::Normal, QIcon::Off);
}

QPixmap getDpiScaledPixmap(QString const& path)
{
    return QPixmap(getDpiScaledImagePath(path));
}

void drawPixmap(QPainter& painter, double x, double y, QPixmap const& pixmap)
{
    painter.drawPixmap(QRectF(x, y, pixmap.width(), pixmap.height()), pixmap, QRectF(pixmap.rect()));
}

void drawPixmap(QPainter& painter, QPointF const& topLeft, QPixmap const& pixmap)
{
    drawPixmap(painter, topLeft.x(), topLeft.y(), pixmap);
}

void drawPixmap(QPainter& painter, QRectF const& rect, QPixmap const& pixmap)
{
    painter.drawPixmap(rect, pixmap, QRectF(pixmap.rect()));
}

} // namespace Gorvik
