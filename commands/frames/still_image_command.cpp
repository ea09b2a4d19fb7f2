#include <commands/frames/still_image_command.h>

StillImageCommand::StillImageCommand(TitleFunction const& title)
    : ArchiveCommand(title)
{
}

StillImageCommand::~StillImageCommand() = default;

void StillImageCommand::doArchiveEdit()
{
    archiveEdit();
}

void StillImageCommand::undoArchiveEdit()
{
    archiveEdit();
}

void StillImageCommand::archiveEdit()
{
    m_state = VideoSettingsOperations::setStateWherePossible(m_state);
}
