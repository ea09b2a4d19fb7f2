#pragma once

#include <commands/colour/colour_override_command.h>

#include <halcyte_objects/colour_processing/colour_parameters.h>

// Switches the colour override of groups on or off. Each group with an
// override holds a slot of the group usage tracker's table of 64, counted
// by every preset that uses it; switching on is refused with a message when
// too few slots are free for the groups that have none yet.
class SetColourOverriddenCommand : public ColourOverrideCommand<ColourParameters>
{
public:
    SetColourOverriddenCommand(quint32 array, bitvector const& objects, bool overridden);

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
};
