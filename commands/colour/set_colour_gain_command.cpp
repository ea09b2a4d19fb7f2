/*
 * Supplies the exchange step for a single gain, chosen by member pointer; the base class handles
 * targets, merging and undo.
 */
#include <commands/colour/set_colour_gain_command.h>

#include <utility>

SetColourGainCommand::SetColourGainCommand(TitleFunction const& title, Member member, quint16 value, quint32 mergeKey)
    : ColourScopeValueCommand(title, value, mergeKey)
    , m_member(member)
{
}

SetColourGainCommand::SetColourGainCommand(
    TitleFunction const& title, quint32 array, bitvector const& objects, Member member, quint16 value, quint32 mergeKey)
    : ColourScopeValueCommand(title, array, objects, value, mergeKey)
    , m_member(member)
{
}

void SetColourGainCommand::exchange(ColourPreset& colour, Archive::ObjectTag const& tag, quint16& record)
{
    ColourGains gains = colour.colourGains(tag);
    // With 65535 stored and 40000 in the record, the preset gets 40000 and the record keeps 65535
    // for undo.
    std::swap(gains.*m_member, record);
    colour.setColourGains(tag, gains);
}
