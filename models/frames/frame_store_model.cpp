#include "frame_store_model.h"

#include "frame_thumbnail_reads.h"
#include "frame_transfer.h"

#include <models/prompts/user_prompts.h>

#include <commands/frames/frame_snapshot_operations.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/frame_store/frame_thumbnail.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_properties.h>

#include <archive/array_change_signal.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/typed_object_iterator.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cmath>

namespace FrameStoreModelParts {

// The source value of a capture asked for from the frame store.
constexpr unsigned char frameStoreSnapshotSource = 1;
// Bit 14 of the second capability word: snapshots are off in low latency.
constexpr quint64 snapshotsOffInLowLatency = quint64(1) << 14;

// The frame's number in the directory as role 260 gives it: 0 for a frame
// the directory does not list.
int userNumberIn(FrameStoreDirectory const* directory, unsigned int frameId)
{
    if (!directory)
        return 0;
    double const number = directory->numberOf(frameId);
    return std::isfinite(number) ? int(number) : 0;
}

Archive::ConstObjectPtr<FrameStoreDirectory> currentDirectory()
{
    return Archive::ConstObjectPtr<FrameStoreDirectory>(Archive::get(Halcyte::frameStoreDirectoryTag));
}

QIcon iconOf(QImage const& thumbnail)
{
    return thumbnail.isNull() ? QIcon() : QIcon(QPixmap::fromImage(thumbnail));
}

} // namespace FrameStoreModelParts

using namespace FrameStoreModelParts;

FrameStoreModel::FrameStoreModel(bool offline, std::shared_ptr<PlatformDefinition const> definition,
                                 QObject* parent)
    : QStandardItemModel(parent)
    , m_offline(offline)
    , m_definition(std::move(definition))
    , m_exportAction(new QAction(this))
    , m_browseAction(new QAction(this))
    , m_captureAction(new QAction(this))
    , m_thumbnailReads(new FrameThumbnailReads(this))
{
    setSortRole(SequenceRole);
    connect(this, &QAbstractItemModel::dataChanged, this, &FrameStoreModel::somethingChanged);
    connect(this, &QAbstractItemModel::rowsInserted, this, &FrameStoreModel::somethingChanged);
    connect(this, &QAbstractItemModel::rowsMoved, this, &FrameStoreModel::somethingChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &FrameStoreModel::somethingChanged);
    connect(m_exportAction, &QAction::triggered, this, &FrameStoreModel::exportFrames);
    connect(m_browseAction, &QAction::triggered, this, &FrameStoreModel::browseForFrames);
    connect(m_captureAction, &QAction::triggered, this, &FrameStoreModel::captureVideoSnapshotForFrame);
    connect(m_thumbnailReads, &FrameThumbnailReads::thumbnailRead, this, &FrameStoreModel::setThumbnail);
}

FrameStoreModel::~FrameStoreModel() = default;

unsigned int FrameStoreModel::capacity() const
{
    return m_definition ? m_definition->getMaximumStoredFrames() : 0;
}

void FrameStoreModel::onProjectOpened(bool currentInputLocked)
{
    m_snapshotInLowLatency = !m_definition || (m_definition->capabilityFlags2() & snapshotsOffInLowLatency) == 0;

    auto frames = Archive::TypedObjectIterator<FrameImageMetadata>(
        Archive::getIterator(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, Archive::CurrentDatabase));
    while (frames.next()) {
        Archive::ConstObjectPtr<FrameImageData> const data(Archive::get(
            Halcyte::FRAME_STORE_DATA_ARRAY_ID, frames->getObjectId(), Archive::CurrentDatabase));
        addFrame(frames.current(), data);
    }

    Archive::ConstObjectPtr<VideoProperties> const video(Archive::get(Halcyte::videoPropertiesTag));
    bool const lowLatency = video && (video->lowLatencyEnabled || video->ultraLowLatencyEnabled);
    if (lowLatency != m_lowLatency) {
        m_lowLatency = lowLatency;
        refreshCaptureAction();
    }
    if (currentInputLocked != m_currentInputLocked) {
        m_currentInputLocked = currentInputLocked;
        refreshCaptureAction();
    }
    refreshExportFramesAction();
    refreshAddFrameActions();
}

void FrameStoreModel::onProjectClosed()
{
    m_thumbnailReads->clear();
    clear();
    m_items.clear();
    m_currentInputLocked = false;
}

void FrameStoreModel::onFrameStoreArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (!signal.changes)
        return;
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        Archive::ConstObjectPtr<FrameImageMetadata> const before(change.oldObject);
        Archive::ConstObjectPtr<FrameImageMetadata> const after(change.newObject);
        if (before && !after) {
            removeFrame(before);
        } else if (before && after) {
            Archive::ConstObjectPtr<FrameStoreDirectory> const directory = currentDirectory();
            updateFrame(after, userNumberIn(directory.get(), after->getObjectId()));
        } else if (after) {
            Archive::ConstObjectPtr<FrameImageData> const data(
                Archive::get(Halcyte::FRAME_STORE_DATA_ARRAY_ID, after->getObjectId(), Archive::CurrentDatabase));
            addFrame(after, data);
        }
        refreshExportFramesAction();
        refreshAddFrameActions();
    }
}

void FrameStoreModel::onFrameStoreDirectoryChange(Archive::ObjectChangeSignal const& signal)
{
    auto const* directory = dynamic_cast<FrameStoreDirectory const*>(signal.newObject.object());
    auto frames = Archive::TypedObjectIterator<FrameImageMetadata>(
        Archive::getIterator(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, Archive::CurrentDatabase));
    while (frames.next()) {
        if (m_items.count(frames->getObjectId()) != 0)
            updateFrame(frames.current(), userNumberIn(directory, frames->getObjectId()));
    }
}

QModelIndex FrameStoreModel::indexForFrame(unsigned int frameId) const
{
    auto const found = m_items.find(frameId);
    return found == m_items.end() ? QModelIndex() : found->second->index();
}

bool FrameStoreModel::isFrameStoreEmpty() const
{
    return m_items.empty();
}

void FrameStoreModel::setCurrentInputLock(bool locked)
{
    if (locked == m_currentInputLocked)
        return;
    m_currentInputLocked = locked;
    refreshCaptureAction();
}

void FrameStoreModel::captureVideoSnapshotForFrame()
{
    if (HalcyteOperations::isSnapshotAllowed(std::nullopt)
        && HalcyteOperations::captureVideoSnapshotForFrame(SnapshotSource(frameStoreSnapshotSource), std::nullopt))
        return;
    UserPrompts::current().warning(QStandardItemModel::tr("Capture frame"),
                                   QStandardItemModel::tr("Failed to request frame capture"));
}

void FrameStoreModel::retranslate()
{
    QString const fullNote = HalcyteOperations::isFrameStoreFull()
                                 ? QStandardItemModel::tr("\nFrame Store full. Remove frames to free up space.")
                                 : QString();
    QString const lowLatencyNote = m_lowLatency && !m_snapshotInLowLatency
                                       ? QStandardItemModel::tr("\nDisabled when Low Latency is enabled ")
                                       : QString();

    m_exportAction->setText(QStandardItemModel::tr("Export All"));
    QString const exportTip = QStandardItemModel::tr("Export all images in the frame store.");
    m_exportAction->setToolTip(exportTip);
    m_exportAction->setStatusTip(exportTip);

    m_browseAction->setText(QStandardItemModel::tr("Browse..."));
    QString const browseTip = QStandardItemModel::tr("Browse for an image to add to the frame store.") + fullNote;
    m_browseAction->setToolTip(browseTip);
    m_browseAction->setStatusTip(browseTip);

    m_captureAction->setText(QStandardItemModel::tr("Video Snapshot"));
    QString const captureTip =
        QStandardItemModel::tr("Capture a video frame and add it to the frame store.") + lowLatencyNote + fullNote;
    m_captureAction->setToolTip(captureTip);
    m_captureAction->setStatusTip(captureTip);
}

void FrameStoreModel::addFrame(Archive::ConstObjectPtr<FrameImageMetadata> const& metadata,
                               Archive::ConstObjectPtr<FrameImageData> const& data)
{
    if (!metadata)
        return;
    // The thumbnail the open made, or else none until the frame's read
    // ends; a frame without bytes has none.
    QSize const size = FrameThumbnail::size();
    QImage thumbnail;
    bool const prepared = !data || data->compressedData.isEmpty() || FrameThumbnail::prepared(*data, size, thumbnail);
    Archive::ConstObjectPtr<FrameStoreDirectory> const directory = currentDirectory();
    unsigned int const frameId = metadata->getObjectId();
    addFrameStoreModelItem(metadata.getSequenceNum(), frameId, userNumberIn(directory.get(), frameId),
                           metadata->frameName(), iconOf(thumbnail), metadata->hasAlpha);
    if (prepared)
        m_thumbnailReads->forget(frameId);
    else
        m_thumbnailReads->read(frameId, data->compressedData, data->uncompressedSize, size);
}

void FrameStoreModel::addFrameStoreModelItem(unsigned int sequence, unsigned int frameId, int userNumber,
                                             QString const& name, QIcon const& icon, bool hasAlpha)
{
    auto* const item = new QStandardItem(icon, name);
    item->setToolTip(name);
    item->setData(sequence, SequenceRole);
    item->setData(frameId, FrameIdRole);
    item->setData(hasAlpha, HasAlphaRole);
    item->setData(userNumber, UserNumberRole);
    item->setEditable(false);
    item->setSelectable(false);
    m_items[frameId] = item;
    appendRow(item);
}

void FrameStoreModel::updateFrame(Archive::ConstObjectPtr<FrameImageMetadata> const& metadata, int userNumber)
{
    updateFrameStoreModelItem(metadata.getSequenceNum(), metadata->getObjectId(), userNumber,
                              metadata->frameName());
}

void FrameStoreModel::updateFrameStoreModelItem(unsigned int sequence, unsigned int frameId, int userNumber,
                                                QString const& name)
{
    auto const found = m_items.find(frameId);
    if (found == m_items.end())
        return;
    QStandardItem* const item = found->second;
    item->setText(name);
    item->setToolTip(name);
    item->setData(sequence, SequenceRole);
    item->setData(userNumber, UserNumberRole);
}

void FrameStoreModel::removeFrame(Archive::ConstObjectPtr<FrameImageMetadata> const& metadata)
{
    auto const found = m_items.find(metadata->getObjectId());
    if (found == m_items.end())
        return;
    int const row = found->second->row();
    m_thumbnailReads->forget(found->first);
    m_items.erase(found);
    removeRows(row, 1);
}

void FrameStoreModel::setThumbnail(unsigned int frameId, QImage const& thumbnail)
{
    auto const found = m_items.find(frameId);
    if (found != m_items.end() && !thumbnail.isNull())
        found->second->setIcon(iconOf(thumbnail));
}

void FrameStoreModel::refreshAddFrameActions()
{
    m_browseAction->setEnabled(!HalcyteOperations::isFrameStoreFull());
    refreshCaptureAction();
}

void FrameStoreModel::refreshCaptureAction()
{
    m_captureAction->setEnabled(HalcyteOperations::isSnapshotAllowed(std::nullopt));
    m_captureAction->setVisible(!m_offline && HalcyteOperations::doesPlatformSupportSnapshot());
    retranslate();
}

void FrameStoreModel::refreshExportFramesAction()
{
    m_exportAction->setEnabled(!m_items.empty());
}
