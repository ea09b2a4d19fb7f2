#include "project_picture_reading.h"

#include <gorvik_core/progress_handler.h>
#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/prepared_image_reads.h>
#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <atomic>
#include <thread>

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
                                 QStringList& unshown)
{
    if (pictures.empty())
        return true;
    handler->setText(projectPictureReadingText("Reading the project's pictures"));
    handler->start(unsigned(pictures.size()));
    // The worker touches the pictures (their bytes shared, never written),
    // reads (each element its own until it is joined), the handler's
    // cancel flag (which other threads may read) and stop: all of this
    // frame's, which joins the worker before it returns. It tells this
    // thread of each picture through calls queued to the loop, which are
    // dropped with the loop should any be left.
    std::vector<Gorvik::BoundedImage> reads(pictures.size());
    std::atomic<bool> stop{false};
    QEventLoop loop;
    std::thread worker([&pictures, &reads, &stop, &loop, handler] {
        auto const cancelled = [&stop, handler] { return stop.load() || handler->isCancelled(); };
        for (std::size_t i = 0; i < pictures.size() && !cancelled(); ++i) {
            QMetaObject::invokeMethod(
                &loop, [handler, name = pictures[i].name] { handler->setSubtext(name); }, Qt::QueuedConnection);
            reads[i] = Gorvik::readBoundedImage(pictures[i].bytes, QByteArray(), Gorvik::maximumImageSide,
                                                Gorvik::ImageDepth::EightBits, cancelled);
            QMetaObject::invokeMethod(
                &loop, [handler, i] { handler->progress(unsigned(i + 1)); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    // The loop also ends when the program leaves: the reads are given up.
    stop = true;
    worker.join();
    handler->setSubtext(QString());
    handler->finish();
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
