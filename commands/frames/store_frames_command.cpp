#include <commands/frames/store_frames_command.h>
#include <commands/operations/operation_access_p.h>
#include <commands/platform_definition_access.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <archive/database_registry.h>
#include <archive/object_access.h>

#include <QObject>

#include <set>

namespace {

Archive::ConstObjectPtr<FrameStoreDirectory> committedFrameStoreDirectory()
{
    return Archive::ConstObjectPtr<FrameStoreDirectory>(Archive::get(Halcyte::frameStoreDirectoryTag));
}

} // namespace

StoreFramesCommand::StoreFramesCommand(std::vector<FrameImage>&& frames)
    : ArchiveCommand([] { return QObject::tr("Add frames to Frame Store"); })
    , m_frames(std::move(frames))
{
}

StoreFramesCommand::~StoreFramesCommand() = default;

bool StoreFramesCommand::prepare()
{
    std::shared_ptr<PlatformDefinition const> const platform = HalcyteOperations::platformDefinition();
    Archive::ConstObjectPtr<FrameStoreDirectory> const directory = committedFrameStoreDirectory();
    if (m_frames.empty() || !platform || !directory)
        return false;
    std::set<unsigned int> requested;
    for (FrameImage const& frame : m_frames) {
        if (!frame.metadata || !frame.data || frame.data->compressedData.isEmpty())
            return false;
        if (frame.number) {
            unsigned int const number = *frame.number;
            if (number < minimumFrameNumber || number > maximumFrameNumber || directory->contains(number)
                || !requested.insert(number).second)
                return false;
        }
    }
    unsigned long const stored = unsigned(
        qMax(0, Archive::getArrayObjectCount(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, Archive::CurrentDatabase)));
    if (stored + m_frames.size() > platform->getMaximumStoredFrames())
        return false;
    // Decoding is the dearest check and comes last.
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        QString reason;
        if (!m_frames[i].checkImage(&reason)) {
            QString name = m_frames[i].metadata->frameName();
            if (name.isEmpty())
                name = QObject::tr("Frame %1").arg(i + 1);
            setErrorMessage(QObject::tr("The frame \"%1\" cannot be stored: %2").arg(name, reason));
            return false;
        }
    }
    return true;
}

void StoreFramesCommand::doArchiveEdit()
{
    if (state() == 0)
        doEdit();
    else
        redoEdit();
}

void StoreFramesCommand::doEdit()
{
    using namespace HalcyteOperations::detail;
    Archive::ObjectPtr<FrameStoreDirectory> const directory =
        modify<FrameStoreDirectory>(Halcyte::frameStoreDirectoryTag);
    // A frame without a number must not take one that a later frame asks for.
    std::set<double> requested;
    for (FrameImage const& frame : m_frames) {
        if (frame.number)
            requested.insert(*frame.number);
    }
    std::vector<unsigned int> ids;
    std::vector<double> numbers;
    for (FrameImage& frame : m_frames) {
        Archive::ObjectPtr<FrameImageMetadata> const metadata(frame.metadata.release());
        Archive::ObjectPtr<FrameImageData> const data(frame.data.release());
        unsigned int id = noId;
        Archive::addObject(Halcyte::FRAME_STORE_DATA_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(data),
                           Archive::CurrentDatabase);
        double number = 1;
        if (frame.number) {
            number = *frame.number;
        } else {
            while (directory->contains(number) || requested.count(number) != 0)
                ++number;
        }
        directory->insert(number, metadata, id);
        ids.push_back(id);
        numbers.push_back(number);
    }
    m_frames.clear();
    m_frameIds = std::move(ids);
    m_frameNumbers = std::move(numbers);
}

void StoreFramesCommand::redoEdit()
{
    using namespace HalcyteOperations::detail;
    Archive::ObjectPtr<FrameStoreDirectory> const directory =
        modify<FrameStoreDirectory>(Halcyte::frameStoreDirectoryTag);
    for (std::size_t i = 0; i < m_takenMetadata.size() && i < m_takenData.size() && i < m_frameNumbers.size(); ++i) {
        directory->reinsert(m_frameNumbers[i], m_takenMetadata[i]);
        Archive::restoreObject(Halcyte::FRAME_STORE_DATA_ARRAY_ID,
                               Archive::ConstObjectPtr<Archive::ObjectBase>(m_takenData[i]), Archive::CurrentDatabase);
    }
    m_takenMetadata.clear();
    m_takenData.clear();
}

void StoreFramesCommand::undoArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    Archive::ObjectPtr<FrameStoreDirectory> const directory =
        modify<FrameStoreDirectory>(Halcyte::frameStoreDirectoryTag);
    std::vector<Archive::ConstObjectPtr<FrameImageMetadata>> takenMetadata;
    std::vector<Archive::ConstObjectPtr<FrameImageData>> takenData;
    for (std::size_t i = 0; i < m_frameIds.size(); ++i) {
        unsigned int const id = m_frameIds[i];
        Archive::ConstObjectPtr<FrameImageMetadata> metadata = directory->take(m_frameNumbers[i]);
        if (!metadata) {
            // The number lost its entry: the metadata still has to leave the
            // array, or the redo could not put it back.
            metadata = readInContext<FrameImageMetadata>(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, id);
            if (metadata) {
                Archive::removeObject(Halcyte::FRAME_STORE_METADATA_ARRAY_ID,
                                      Archive::ConstObjectPtr<Archive::ObjectBase>(metadata), Archive::CurrentDatabase);
            }
        }
        Archive::ConstObjectPtr<FrameImageData> const data =
            readInContext<FrameImageData>(Halcyte::FRAME_STORE_DATA_ARRAY_ID, id);
        if (data) {
            Archive::removeObject(Halcyte::FRAME_STORE_DATA_ARRAY_ID,
                                  Archive::ConstObjectPtr<Archive::ObjectBase>(data), Archive::CurrentDatabase);
        }
        takenMetadata.push_back(metadata);
        takenData.push_back(data);
    }
    m_takenMetadata = std::move(takenMetadata);
    m_takenData = std::move(takenData);
}
