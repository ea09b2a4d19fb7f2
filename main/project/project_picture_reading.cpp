#include "project_picture_reading.h"

#include <gorvik_core/off_window_thread.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/prepared_image_reads.h>
#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_thumbnail.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <QCoreApplication>

namespace {

QString projectPictureReadingText(char const* text)
{
    return QCoreApplication::translate("ProjectPictureReading", text);
}

} // namespace

std::vector<ProjectPictureReading::Picture> ProjectPictureReading::pictures()
{
    std::vector<Picture> pictures;
    Archive::ConstObjectPtr<ArchiveImageData> const background(Archive::get(Halcyte::canvasBackgroundTag));
    if (background && !background->imageData.isEmpty())
        pictures.push_back({projectPictureReadingText("the canvas background"), background->imageData, QByteArray(), 0,
                            QSize()});
    QSize const thumbnail = FrameThumbnail::size();
    auto frames = Archive::TypedObjectIterator<FrameImageMetadata>(
        Archive::getIterator(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, Archive::CurrentDatabase));
    while (frames.next()) {
        Archive::ConstObjectPtr<FrameImageData> const data(
            Archive::get(Halcyte::FRAME_STORE_DATA_ARRAY_ID, frames->getObjectId(), Archive::CurrentDatabase));
        // A frame without bytes has no thumbnail, and nothing to tell.
        if (data && !data->compressedData.isEmpty())
            pictures.push_back({projectPictureReadingText("the frame \"%1\"").arg(frames->frameName()), QByteArray(),
                                data->compressedData, data->uncompressedSize, thumbnail});
    }
    return pictures;
}

bool ProjectPictureReading::read(std::vector<Picture> const& pictures, ProgressHandler* handler,
                                 bool windowShowsProgress, QStringList& unshown)
{
    if (pictures.empty())
        return true;
    QString const text = projectPictureReadingText("Reading the project's pictures");
    handler->setText(text);
    // The worker writes each element of reads, and reads the pictures,
    // whose bytes are shared and never written: both this frame's, which
    // run() keeps until the worker has ended. What the views are to show is
    // kept as each picture is read, so that no more than one full image is
    // held at a time.
    std::vector<Gorvik::BoundedImage> reads(pictures.size());
    OffWindowThread thread(handler, windowShowsProgress);
    thread.run([&pictures, &reads, &thread, &text] {
        ProgressHandler* const progress = thread.progress();
        auto const cancelled = [progress] { return progress->isCancelled(); };
        progress->start(unsigned(pictures.size()));
        for (std::size_t i = 0; i < pictures.size() && !cancelled(); ++i) {
            Picture const& picture = pictures[i];
            progress->setText(text);
            progress->setSubtext(picture.name);
            QString damage;
            QByteArray const bytes
                = picture.compressed.isNull()
                      ? picture.bytes
                      : FrameImageData::decompressImageData(picture.uncompressedSize, picture.compressed, &damage);
            Gorvik::BoundedImage& read = reads[i];
            if (bytes.isNull()) {
                read.refusal = damage;
            } else {
                read = Gorvik::readBoundedImage(bytes, QByteArray(), Gorvik::maximumImageSide,
                                                Gorvik::ImageDepth::EightBits, cancelled);
                if (!picture.fittedTo.isEmpty())
                    read.image = FrameThumbnail::fitted(read.image, picture.fittedTo);
                // Kept by the bytes the view holds: a frame's compressed
                // ones, which it need not inflate to find its thumbnail.
                if (!read.cancelled)
                    Gorvik::PreparedImageReads::keep(picture.compressed.isNull() ? bytes : picture.compressed,
                                                     QByteArray(), Gorvik::maximumImageSide,
                                                     Gorvik::ImageDepth::EightBits, read, picture.fittedTo);
            }
            progress->progress(unsigned(i + 1));
        }
        progress->finish();
    });
    handler->setSubtext(QString());
    for (Gorvik::BoundedImage const& read : reads) {
        if (read.cancelled || handler->isCancelled())
            return false;
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Gorvik::BoundedImage const& read = reads[i];
        if (read.image.isNull())
            unshown << projectPictureReadingText("%1: %2")
                           .arg(pictures[i].name,
                                read.refusal.isEmpty() ? projectPictureReadingText("it is not an image") : read.refusal);
    }
    return true;
}
