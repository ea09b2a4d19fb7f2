#pragma once

#include <commands/archive_command.h>
#include <commands/hidden_marker_override_operation.h>

#include <boost/dynamic_bitset.hpp>

#include <QString>

// Switches the hidden-marker override of a set of groups on or off. The
// record is built when the command is made; undo takes the overrides it
// switched on, with every later edit to them, so that redo puts exactly
// those back. Consecutive switches in one direction merge.
class HiddenMarkerOverrideEnabledCommand : public ArchiveCommand
{
public:
    // Groups from 200 up are dropped (the group array's capacity).
    HiddenMarkerOverrideEnabledCommand(boost::dynamic_bitset<> const& groups, bool enable);

    // "Enable Hidden Markers Override" or "Disable Hidden Markers Override".
    static QString commandText(bool enable);

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
    // False, silently, when no group would change.
    bool prepare() override;

    HiddenMarker::Operation::OverrideUndoData const& undoData() const { return m_undoData; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void setOverrideEnabled();

    HiddenMarker::Operation::OverrideUndoData m_undoData;
};

namespace HiddenMarker::Command {

// Makes the command and hands it to the command runner; true when it was
// accepted (and so run once).
bool setOverrideEnabled(boost::dynamic_bitset<> const& groups, bool enable);

} // namespace HiddenMarker::Command
