#pragma once

#include <commands/frames/edit_frame_metadata_command.h>

#include <halcyte_objects/frame_store/frame_image_metadata.h>

#include <QString>

// Renames a stored frame. The name it replaces is kept whole, so undo gives
// a capture or the old custom test pattern its generated name back. A null
// name is refused, an empty one accepted. GUI thread.
class SetFrameNameCommand : public EditFrameMetadataCommand
{
public:
    SetFrameNameCommand(unsigned int frameId, QString name);
    ~SetFrameNameCommand() override;

    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    QString m_name;
    FrameImageMetadata::Origin m_previous;
};
