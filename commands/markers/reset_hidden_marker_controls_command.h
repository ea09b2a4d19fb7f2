#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/video/hidden_marker_parameters.h>

#include <boost/dynamic_bitset.hpp>

#include <map>

// Puts the global hidden-marker record, or the override records of a set of
// groups, back to the defaults as one undo step. Each run exchanges the held
// records with the stored ones; a group without an override is skipped.
// Global resets merge with global resets, group resets with group resets.
class ResetHiddenMarkerControlsCommand : public ArchiveCommand
{
public:
    static constexpr unsigned globalKey = 0xFFFFFFFFu;

    // The global record.
    ResetHiddenMarkerControlsCommand();
    // The override records of the groups (bit index = group id).
    explicit ResetHiddenMarkerControlsCommand(boost::dynamic_bitset<> const& groups);

    bool isResettingGlobalControls() const { return m_parameters.count(globalKey) != 0; }

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
    // True whenever a target was given: a reset of default values is still a step.
    bool prepare() override;

protected:
    void doArchiveEdit() override { resetControls(); }
    void undoArchiveEdit() override { resetControls(); }

private:
    void resetControls();

    std::map<unsigned, HiddenMarkerParameters> m_parameters;
};

namespace HiddenMarker::Command {

// Build the reset, hand it to the command runner and return whether it was
// accepted (and so run once).
bool resetControls();
bool resetOverrideControls(boost::dynamic_bitset<> const& groups);

} // namespace HiddenMarker::Command
