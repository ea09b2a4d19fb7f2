// The import and the export of the frame store's actions.

#include "frame_file_services.h"
#include "frame_store_model.h"
#include "frame_transfer.h"

#include <models/prompts/user_prompts.h>
#include <models/prompts/window_work.h>

#include <commands/archive_command.h>
#include <commands/frames/store_frames_command.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <gorvik_core/progress_handler.h>
#include <gorvik_gui/bounded_image.h>

#include <archive/object_access.h>

#include <os/file_utils.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <utility>
#include <vector>

namespace FrameStoreModelTransfer {

// One file of an export, decided before anything is written.
struct ExportEntry {
    // Name inside the chosen folder, with the extension already added when the frame has one.
    QString fileName;
    // Taken while the list is decided, so the write loop, which lets window events run, never has
    // to look the frame up again.
    Archive::ConstObjectPtr<FrameImageData> data;
};

// A progress handler that reports nowhere, for an application without one.
ProgressHandler& progressOf(FrameFileServices& services, ProgressHandler& fallback)
{
    ProgressHandler* const handler = services.progressHandler();
    // The result may refer to fallback, so the caller has to keep that object alive for as long as
    // it uses the reference.
    return handler ? *handler : fallback;
}

} // namespace FrameStoreModelTransfer

using namespace FrameStoreModelTransfer;

// Runs in three stages: the choice of files is cut to the free room, a worker reads the files into
// ImportedFile values, and back on this thread each value is validated, with a prompt for a bad
// one, and turned into a FrameImage. All accepted frames go to the store in a single command.
void FrameStoreModel::browseForFrames()
{
    FrameFileServices* const services = FrameFileServices::installed();
    if (!services)
        return;
    // Held until the function returns, so it spans the reading of the files as well as the dialog.
    boost::shared_ptr<MountGuard> mountGuard;
    QStringList files = services->browseForImages(UserPrompts::current().dialogParent(), &mountGuard);
    if (files.isEmpty())
        return;

    unsigned int const held = unsigned(m_items.size());
    // Both counts are unsigned, so the comparison keeps a store holding more than its capacity
    // from wrapping round to a huge free count.
    unsigned long const free = capacity() > held ? capacity() - held : 0;
    // With a capacity of 100 and 98 frames held, free is 2: choosing 5 files asks first, and Ok
    // keeps the first 2. In a full store Ok leaves an empty list, which ends the import below.
    if (free < unsigned(files.size())) {
        if (!FrameTransfer::createTooManyFramesWarning(unsigned(files.size()), free))
            return;
        files = files.mid(0, int(free));
        if (files.isEmpty())
            return;
    }

    // Each file is read, decoded by the reader and compressed on a worker
    // while the window draws and offers Cancel; the worker touches only the
    // list of files and what it read, of this frame. A cancelled import
    // stores nothing and tells nothing.
    std::vector<FrameTransfer::ImportedFile> read;
    bool cancelled = false;
    WindowWork::current().run(QStandardItemModel::tr("Importing Frames"), [&](ProgressHandler& progress) {
        // Handed on to the reader, so that Cancel can also take effect in the middle of a file and
        // not just between two.
        auto const isCancelled = [&progress] { return progress.isCancelled(); };
        progress.start(unsigned(files.size()), 0);
        for (QString const& path : files) {
            progress.setSubtext(QFileInfo(path).fileName());
            read.push_back(FrameTransfer::readImportedFile(path, isCancelled));
            // The first test catches a read that was itself cut short, the second a Cancel that
            // came once the file had been read. Either way the flag discards the files already
            // read too.
            if (read.back().read.cancelled || progress.isCancelled()) {
                cancelled = true;
                break;
            }
            progress.increment(1);
        }
        progress.finish();
    });
    // The window ran its events meanwhile: the project may have closed.
    if (cancelled || !Archive::ConstObjectPtr<FrameStoreDirectory>(Archive::get(Halcyte::frameStoreDirectoryTag)))
        return;
    std::vector<FrameImage> frames;
    // A refused file is told to the user and left out; the others are still imported, in the order
    // they were chosen.
    for (FrameTransfer::ImportedFile const& file : read) {
        if (FrameTransfer::validateImageFile(file))
            frames.push_back(FrameTransfer::createFrameImage(file));
    }
    ArchiveCommand::execute(std::make_unique<StoreFramesCommand>(std::move(frames)));
}

// Works in two passes. The first settles every file name and asks about clashes, the second
// writes, so a Cancel at any clash question leaves the folder untouched.
void FrameStoreModel::exportFrames()
{
    FrameFileServices* const services = FrameFileServices::installed();
    if (!services)
        return;
    unsigned int const frameCapacity = capacity();
    boost::shared_ptr<MountGuard> mountGuard;
    QString const folder = services->browseForExistingDirectory(
        UserPrompts::current().dialogParent(), QStandardItemModel::tr("Export all frames"), QString(), &mountGuard);
    if (folder.isEmpty())
        return;

    std::vector<ExportEntry> entries;
    UserPrompts::ClashAnswer clash;
    unsigned int position = 0;
    // Goes by ascending frame id, the order of the map. The position counts every frame, even one
    // skipped below, so if the second of three frames is skipped the files are numbered 1 and 3.
    for (auto const& [frameId, item] : m_items) {
        Q_UNUSED(item)
        ++position;
        Archive::ConstObjectPtr<FrameImageMetadata> const metadata(
            Archive::get(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, frameId, Archive::CurrentDatabase));
        Archive::ConstObjectPtr<FrameImageData> const data(
            Archive::get(Halcyte::FRAME_STORE_DATA_ARRAY_ID, frameId, Archive::CurrentDatabase));
        if (!metadata || !data)
            continue;
        // Drops just the last suffix: "a.b.png" gives "a.b". The extension comes from the stored
        // format instead.
        QString const baseName = QFileInfo(metadata->frameName()).completeBaseName();
        QString const format = FrameTransfer::exportFormat(*metadata);
        QString const numbered = FrameTransfer::buildFileName(position, baseName, frameCapacity);
        QString const fileName = FrameTransfer::exportFileName(numbered, format);
        if (!QFileInfo::exists(folder + QLatin1Char('/') + fileName)) {
            entries.push_back({fileName, data});
            continue;
        }
        // Once an answer applies to all, it is kept and used for each later clash without asking;
        // otherwise the new answer replaces the old one whole.
        if (!clash.applyToAll)
            clash = UserPrompts::current().askFileNameClash(fileName);
        switch (clash.choice) {
        case UserPrompts::Clash::Replace:
            // The same entry as for a name without a clash: the save file used for writing
            // replaces the existing file when it commits.
            entries.push_back({fileName, data});
            break;
        case UserPrompts::Clash::KeepBoth:
            // The numbered name and the format go in separately, not as the joined file name that
            // clashed.
            entries.push_back({Gorvik::createUniqueFileName(numbered, format, folder), data});
            break;
        case UserPrompts::Clash::Skip:
            break;
        case UserPrompts::Clash::Cancel:
            return;
        }
    }

    // Declared here because progress may refer to it until the end of the function.
    ProgressHandler silent;
    ProgressHandler& progress = progressOf(*services, silent);
    progress.start(entries.size(), 0);
    progress.setText(QStandardItemModel::tr("Exporting Frame"));
    std::vector<std::pair<QString, QString>> errors;
    for (ExportEntry const& entry : entries) {
        progress.setSubtext(entry.fileName);
        Archive::ConstObjectPtr<FrameImageData> const data = entry.data;
        QString const fileName = entry.fileName;
        // The task captures copies of the folder, the name and the data pointer, not references to
        // the loop's variables.
        QFuture<std::optional<std::pair<QString, QString>>> written =
            QtConcurrent::run([folder, fileName, data] { return FrameTransfer::writeFrameData(folder, fileName, *data); });
        // Waiting here keeps the window responsive and the writes strictly one after another: the
        // next starts when this one has ended.
        while (!written.isFinished())
            QCoreApplication::processEvents();
        // A failure does not stop the export; failures are collected and shown together after the
        // last file.
        if (std::optional<std::pair<QString, QString>> const error = written.result())
            errors.push_back(*error);
        progress.increment(1);
    }
    if (!errors.empty())
        UserPrompts::current().showFileErrors(errors);
    progress.finish();
}
