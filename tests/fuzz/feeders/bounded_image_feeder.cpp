#include "fuzz_feeders.h"

#include <gorvik_core/reading/reading_payload.h>
#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/told_colour_space.h>

#include <QByteArray>
#include <QColorSpace>
#include <QDataStream>
#include <QGuiApplication>
#include <QImage>

namespace {

// Vector graphics draw their text with the fonts of a GUI application: one
// is made, off screen, unless the caller runs one. It lives as long as the
// process.
void boundedImageApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "bounded_image_fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* const application = new QGuiApplication(argc, argv);
    Q_UNUSED(application)
}

} // namespace

bool feedBoundedImage(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return true;
    boundedImageApplication();
    static char const* const hints[] = {"", "svg", "png", "bmp", "gif", "ico", "icns", "jpg"};
    QByteArray const hint(hints[data[0] & 7]);
    QByteArray const bytes(reinterpret_cast<char const*>(data + 1), int(size - 1));
    Gorvik::BoundedImage const read = Gorvik::readBoundedImageHere(bytes, hint);
    if (read.image.isNull())
        return !read.refusal.isEmpty() && read.decodedFormat == QImage::Format_Invalid;
    QSize const decoded = read.image.size();
    if (!read.refusal.isEmpty() || read.notAnImage || decoded.width() > Gorvik::maximumImageSide
        || decoded.height() > Gorvik::maximumImageSide
        || qint64(decoded.width()) * decoded.height() > Gorvik::maximumImagePixels || read.image.depth() > 32)
        return false;
    // What was decoded was let through by the same check made before
    // decoding, for a caller that decodes with a reader of its own.
    if (!Gorvik::declaredImageRefusal(bytes, hint, Gorvik::maximumImageSide, Gorvik::maximumImagePixels).isEmpty())
        return false;
    // The colour space the file's profile gave, as the reading process
    // tells it: by names, or by the points of its primaries, that the
    // program builds an equal space from, the pixels converted where it
    // cannot be told, the image's size and format kept.
    QImage told = read.image;
    Gorvik::makeColourSpaceTellable(told);
    if (told.size() != decoded || told.format() != read.image.format())
        return false;
    QByteArray words;
    QDataStream stream(&words, QIODevice::WriteOnly);
    Gorvik::writeToldColourSpace(stream, told.colorSpace());
    ReadingPayload payload(words);
    QColorSpace space;
    QColorSpace const kept = told.colorSpace();
    return Gorvik::readToldColourSpace(payload, space) && payload.atEnd() && space.isValid() == kept.isValid()
           && (!kept.isValid() || space == kept);
}
