#include "project_picture_reading.h"

#include <gorvik_core/off_window_thread.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/prepared_image_reads.h>
#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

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
        pictures.push_back({projectPictureReadingText("the canvas background"), background->imageData});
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
    // run() keeps until the worker has ended.
    std::vector<Gorvik::BoundedImage> reads(pictures.size());
    OffWindowThread thread(handler, windowShowsProgress);
    thread.run([&pictures, &reads, &thread, &text] {
        ProgressHandler* const progress = thread.progress();
        auto const cancelled = [progress] { return progress->isCancelled(); };
        progress->start(unsigned(pictures.size()));
        for (std::size_t i = 0; i < pictures.size() && !cancelled(); ++i) {
            progress->setText(text);
            progress->setSubtext(pictures[i].name);
            reads[i] = Gorvik::readBoundedImage(pictures[i].bytes, QByteArray(), Gorvik::maximumImageSide,
                                                Gorvik::ImageDepth::EightBits, cancelled);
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
        Gorvik::PreparedImageReads::keep(pictures[i].bytes, QByteArray(), Gorvik::maximumImageSide,
                                         Gorvik::ImageDepth::EightBits, read);
        if (read.image.isNull())
            unshown << projectPictureReadingText("%1: %2")
                           .arg(pictures[i].name,
                                read.refusal.isEmpty() ? projectPictureReadingText("it is not an image") : read.refusal);
    }
    return true;
}
