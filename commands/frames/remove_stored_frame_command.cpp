/*
 * Works out the new still-image state in prepare, then lets each run and undo exchange it with the
 * stored one. m_state holds what comes next: the state without the frame before a run, the former
 * state before an undo. A run changes the settings first and removes the frame last; undo goes the
 * other way round, so the frame is back before the settings name it again.
 */
#include <commands/frames/remove_stored_frame_command.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>

#include <archive/object_access.h>

#include <QObject>

RemoveStoredFrameCommand::RemoveStoredFrameCommand(unsigned int frameId, Confirmation confirmFallbackFrame,
                                                   Confirmation confirmFreezeFrame)
    : ArchiveCommand([] { return QObject::tr("Remove Frame From Frame Store"); })
    , m_frameId(frameId)
    , m_confirmFallbackFrame(std::move(confirmFallbackFrame))
    , m_confirmFreezeFrame(std::move(confirmFreezeFrame))
{
}

RemoveStoredFrameCommand::~RemoveStoredFrameCommand() = default;

bool RemoveStoredFrameCommand::prepare()
{
    // Nobody is asked about a frame that cannot be removed.
    if (!HalcyteOperations::detail::read<FrameImageData>(Halcyte::FRAME_STORE_DATA_ARRAY_ID, m_frameId))
        return false;
    std::optional<VideoSettingsOperations::State> const current = VideoSettingsOperations::getCurrentState();
    if (!current)
        return false;
    m_state = *current;
    // Index 1 selects the frame alternative, so a test pattern whose number equals the frame's id
    // does not match: frame 22 is not pattern 22.
    if (m_state.testPatternOrFrame == TestPatternTypeOrFrame(std::in_place_index<1>, m_frameId)) {
        m_state.testPatternEnabled = false;
        m_state.testPatternOrFrame = TestPatternType(replacementTestPattern);
    }
    if (m_state.fallbackFrameId == m_frameId) {
        // An empty confirmation counts as a decline. A refusal here or below leaves the project as
        // it was, since only the command's own copy of the state has changed.
        if (!m_confirmFallbackFrame || !m_confirmFallbackFrame())
            return false;
        m_state.fallbackFrameEnabled = false;
        m_state.fallbackFrameId = VideoSettingsOperations::State::noFrame;
        // A disabled fallback frame cannot be showing.
        m_state.fallbackFrameActive = false;
    }
    if (m_state.freezeButtonFrame == m_frameId) {
        if (!m_confirmFreezeFrame || !m_confirmFreezeFrame())
            return false;
        m_state.freezeButtonFrame.reset();
    }
    return true;
}

// Each run changes the command's records only once its edit has gone
// through, so a failed run leaves them ready for the next one.
void RemoveStoredFrameCommand::doArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    VideoSettingsOperations::State const former = VideoSettingsOperations::setStateWherePossible(m_state);
    Archive::ObjectPtr<FrameStoreDirectory> const directory =
        modify<FrameStoreDirectory>(Halcyte::frameStoreDirectoryTag);
    double const number = directory->numberOf(m_frameId);
    Archive::ConstObjectPtr<FrameImageMetadata> metadata;
    // numberOf gives anyNumber for a frame that is not listed; the value is kept in m_frameNumber
    // so that undo takes the matching way back.
    if (number == FrameStoreDirectory::anyNumber) {
        // A frame the directory does not list still leaves the metadata array.
        metadata = readInContext<FrameImageMetadata>(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, m_frameId);
        if (metadata) {
            Archive::removeObject(Halcyte::FRAME_STORE_METADATA_ARRAY_ID,
                                  Archive::ConstObjectPtr<Archive::ObjectBase>(metadata), Archive::CurrentDatabase);
        }
    } else {
        metadata = directory->take(number);
    }
    Archive::ConstObjectPtr<FrameImageData> const data =
        readInContext<FrameImageData>(Halcyte::FRAME_STORE_DATA_ARRAY_ID, m_frameId);
    // Metadata and image data are looked up and removed separately; either may be missing here,
    // and undo restores just what was found.
    if (data) {
        Archive::removeObject(Halcyte::FRAME_STORE_DATA_ARRAY_ID, Archive::ConstObjectPtr<Archive::ObjectBase>(data),
                              Archive::CurrentDatabase);
    }
    m_state = former;
    m_frameNumber = number;
    m_metadata = metadata;
    m_data = data;
}

void RemoveStoredFrameCommand::undoArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    if (m_metadata) {
        if (m_frameNumber == FrameStoreDirectory::anyNumber) {
            Archive::restoreObject(Halcyte::FRAME_STORE_METADATA_ARRAY_ID,
                                   Archive::ConstObjectPtr<Archive::ObjectBase>(m_metadata), Archive::CurrentDatabase);
        } else {
            // A frame taken from number 3 goes back in at number 3.
            modify<FrameStoreDirectory>(Halcyte::frameStoreDirectoryTag)->reinsert(m_frameNumber, m_metadata);
        }
    }
    if (m_data) {
        Archive::restoreObject(Halcyte::FRAME_STORE_DATA_ARRAY_ID, Archive::ConstObjectPtr<Archive::ObjectBase>(m_data),
                               Archive::CurrentDatabase);
    }
    // The call returns the state it replaced, which the next run then applies again.
    m_state = VideoSettingsOperations::setStateWherePossible(m_state);
    // The project holds the objects again and the next run looks them up anew, so the command lets
    // go of them.
    m_metadata = Archive::ConstObjectPtr<FrameImageMetadata>();
    m_data = Archive::ConstObjectPtr<FrameImageData>();
}
