#pragma once

#include <commands/colour/colour_scope_value_command.h>

#include <halcyte_objects/colour_processing/colour_gains.h>

// Sets one of the four colour gains, of the canvas or of fixtures or groups.
// A target without gains of its own is given its own entry at the first run:
// the gains it inherited with the one member changed; undo writes the old
// member back and leaves the entry. A value equal to the stored one, or no
// target at all, still makes a step.
class SetColourGainCommand : public ColourScopeValueCommand<quint16>
{
public:
    using Member = quint16 ColourGains::*;

    SetColourGainCommand(TitleFunction const& title, Member member, quint16 value, quint32 mergeKey);
    SetColourGainCommand(TitleFunction const& title, quint32 array, bitvector const& objects, Member member,
        quint16 value, quint32 mergeKey);

protected:
    void exchange(ColourPreset& colour, Archive::ObjectTag const& tag, quint16& record) override;

private:
    Member m_member;
};
