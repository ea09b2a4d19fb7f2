#pragma once

#include <commands/archive_command.h>

class FrameImageMetadata;
namespace Archive {
template <typename T>
class ObjectPtr;
}

// The base of the commands that edit one stored frame's metadata: it names
// the frame by its id and refuses, silently, a frame that the metadata array
// does not hold. Never merges. GUI thread.
class EditFrameMetadataCommand : public ArchiveCommand
{
public:
    ~EditFrameMetadataCommand() override;

    bool prepare() override;

protected:
    EditFrameMetadataCommand(TitleFunction title, unsigned int frameId);

    // Whether the metadata array holds the frame (committed).
    bool doesFrameExist() const;
    // The frame's metadata opened in the run's edit context; a missing frame
    // is the database's find error.
    Archive::ObjectPtr<FrameImageMetadata> modifiableMetadata() const;

    unsigned int frameId() const { return m_frameId; }

private:
    unsigned int m_frameId;
};
