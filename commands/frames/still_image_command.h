#pragma once

#include <commands/archive_command.h>
#include <commands/frames/video_settings_operations.h>

// The base of the test pattern and fallback frame commands: it holds one
// still-image state, which a subclass's prepare makes the wanted state.
// Every run writes the held state where the video mode allows it and keeps
// the state it replaced, so redo and undo are the same exchange. Never
// merges. GUI thread.
class StillImageCommand : public ArchiveCommand
{
public:
    ~StillImageCommand() override;

protected:
    explicit StillImageCommand(TitleFunction const& title);

    // Starts the held state from the current one, lets change make it the
    // wanted state and accepts when that differs from the current one.
    // Refuses (without an error text) when the project lacks a source object.
    template <typename Change>
    bool prepareWanted(Change&& change)
    {
        std::optional<VideoSettingsOperations::State> const current = VideoSettingsOperations::getCurrentState();
        if (!current)
            return false;
        m_state = *current;
        change(m_state);
        return m_state != *current;
    }

    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    VideoSettingsOperations::State m_state;
};
