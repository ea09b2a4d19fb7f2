#pragma once

#include <initializer_list>

class QIcon;
class QPainter;
class QPixmap;
class QPointF;
class QRectF;
class QString;

// Lengths, icons and images for the screen's resolution. Every widget length
// passes through dpiScaled. Image files may come in a high-resolution
// variant named with "@2x" after the base name ("a@2x.png" beside "a.png"),
// chosen once per process when the screen's scale factor is above 1.5.
// GUI thread only; the choice is process-wide and unlocked.
namespace Gorvik {

// The reference DPI that widget lengths are designed for.
constexpr int ReferenceDpi = 96;

// The primary screen's logical DPI rounded to a whole multiple of 96 (halves
// up); exactly 96 with Qt::AA_Use96Dpi or without a screen.
int defaultDpi();
int defaultDpiX();
int defaultDpiY();
// A logical DPI rounded the same way.
int roundedDpi(double logicalDpi);

// A widget length: unchanged, as Qt scales whole windows.
double dpiScaled(double length);

// "@2x." when the process's scale factor (defaultDpi() / 96) is above 1.5,
// else "."; decided on the first call.
QString const& highResolutionMarker();
// folder/base name + marker + complete suffix, as a path of that image.
QString imagePathWithMarker(QString const& path, QString const& marker);
// The high-resolution variant of the path when that file exists, else path.
QString getDpiScaledImagePath(QString const& path);
// Every existing path of the list, each with its high-resolution variant;
// missing paths are skipped.
QIcon getDpiScaledIcon(std::initializer_list<QString> const& paths);
// The icon of the path at that size.
QPixmap getDpiScaledPixmap(QString const& path, int size);
QPixmap getDpiScaledPixmap(QString const& path, int width, int height);
// The image of getDpiScaledImagePath(path).
QPixmap getDpiScaledPixmap(QString const& path);

// Draw the whole pixmap at its own size, or into the rectangle.
void drawPixmap(QPainter& painter, double x, double y, QPixmap const& pixmap);
void drawPixmap(QPainter& painter, QPointF const& topLeft, QPixmap const& pixmap);
void drawPixmap(QPainter& painter, QRectF const& rect, QPixmap const& pixmap);

} // namespace Gorvik
