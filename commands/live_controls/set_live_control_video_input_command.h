#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/video/video_input_key.h>

#include <gorvik_core/bitvector.h>

#include <vector>

// Binds a set of live controls to a video input (a key of type 0: to none)
// in the profile and in their live values, and moves the properties they
// drive from the old input to the new one in the live-control tracker. An
// input may have each property driven by one control only.
class SetLiveControlVideoInputCommand : public ArchiveCommand
{
public:
    SetLiveControlVideoInputCommand(std::vector<unsigned int> const& controlIndexes, VideoInputKey const& key,
                                    QUndoCommand* parent = nullptr);
    ~SetLiveControlVideoInputCommand() override;

    // False, silently, for no controls, a control index not below the
    // profile's control count, or a first control already bound to the
    // input; false with an error text when the input already has one of the
    // controls' properties driven.
    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    std::vector<unsigned int> m_indexes;
    bitvector m_properties;
    VideoInputKey m_key;
};
