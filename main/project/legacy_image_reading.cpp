#include "legacy_image_reading.h"

#include "project_migration.h"

#include <gorvik_core/off_window_thread.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/prepared_image_reads.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/video/legacy_test_pattern_image.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <functional>
#include <vector>

namespace {

QString legacyImageReadingText(char const* text)
{
    return QCoreApplication::translate("LegacyImageReading", text);
}

// An image to read: the bytes given, or those of the file at path; name
// is what the user calls it.
struct LegacyImage
{
    QString name;
    QString path;
    QByteArray bytes;
};

// Reads the images on a worker, keeping the facts of each read; false when
// cancelled. The worker reads images, whose bytes are shared and never
// written, and keeps the facts under their own lock: run() returns once it
// has ended, and nothing of this frame is touched after.
bool readLegacyImages(std::function<std::vector<LegacyImage>()> const& list, ProgressHandler* handler,
                      bool windowShowsProgress)
{
    QString const text = legacyImageReadingText("Reading the project's legacy images");
    handler->setText(text);
    bool cancelled = false;
    OffWindowThread thread(handler, windowShowsProgress);
    thread.run([&list, &thread, &text, &cancelled] {
        ProgressHandler* const progress = thread.progress();
        auto const isCancelled = [progress] { return progress->isCancelled(); };
        // Listed here: a folder on a stuck file system stops the worker only.
        std::vector<LegacyImage> const images = list();
        progress->start(unsigned(images.size()));
        for (std::size_t i = 0; i < images.size() && !isCancelled(); ++i) {
            LegacyImage const& image = images[i];
            progress->setText(text);
            progress->setSubtext(image.name);
            QByteArray bytes = image.bytes;
            if (!image.path.isEmpty()) {
                QFile file(image.path);
                if (file.open(QIODevice::ReadOnly) && file.size() <= FrameImageData::maxUncompressedSize)
                    bytes = file.readAll();
            }
            if (!bytes.isEmpty()) {
                Gorvik::BoundedImage const read
                    = Gorvik::readBoundedImage(bytes, QByteArray(), Gorvik::maximumImageSide,
                                               Gorvik::ImageDepth::EightBits, isCancelled);
                cancelled = cancelled || read.cancelled;
                Gorvik::PreparedImageReads::keepFacts(bytes, read);
            }
            progress->progress(unsigned(i + 1));
        }
        progress->finish();
    });
    handler->setSubtext(QString());
    return !cancelled && !handler->isCancelled();
}

} // namespace

bool LegacyImageReading::readFolder(QString const& folder, ProgressHandler* handler, bool windowShowsProgress)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return true;
    return readLegacyImages(
        [&folder] {
            // A reference names a file directly inside the folder, hidden or
            // not, as FrameImageMetadata::legacyImagePath finds it.
            std::vector<LegacyImage> images;
            for (QString const& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
                images.push_back({name, QDir(folder).filePath(name), QByteArray()});
            return images;
        },
        handler, windowShowsProgress);
}

bool LegacyImageReading::readLoaded(ProgressHandler* handler, bool windowShowsProgress)
{
    std::vector<LegacyImage> images;
    QByteArray const frame = ProjectMigration::legacyFrameImageBytes();
    if (!frame.isEmpty())
        images.push_back({legacyImageReadingText("the legacy frame image"), QString(), frame});
    if (!Halcyte::legacyCustomTestPatternImageData.isEmpty())
        images.push_back({legacyImageReadingText("the legacy custom test pattern"), QString(),
                          Halcyte::legacyCustomTestPatternImageData});
    if (images.empty())
        return true;
    return readLegacyImages([&images] { return images; }, handler, windowShowsProgress);
}
