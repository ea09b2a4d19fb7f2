#pragma once

#include <commands/colour/colour_scope_value_command.h>

#include <halcyte_objects/colour_processing/colour_parameters.h>

#include <utility>

// Sets one member of the colour space inside the colour parameters together
// with the colour-space flag, which an edit always sets; undo restores both.
// Targets as for SetColourParameterCommand.
template <typename T> class SetColourSpaceParamCommand : public ColourScopeValueCommand<std::pair<T, bool>>
{
public:
    using Member = T ColourSpace::*;
    using Record = std::pair<T, bool>;
    using TitleFunction = ArchiveCommand::TitleFunction;

    SetColourSpaceParamCommand(TitleFunction const& title, Member member, T const& value, quint32 mergeKey)
        : ColourScopeValueCommand<Record>(title, Record(value, true), mergeKey)
        , m_member(member)
    {
    }
    SetColourSpaceParamCommand(TitleFunction const& title, quint32 array, bitvector const& objects, Member member,
        T const& value, quint32 mergeKey)
        : ColourScopeValueCommand<Record>(title, array, objects, Record(value, true), mergeKey)
        , m_member(member)
    {
    }

    bool prepare() override { return this->prepareParameterTargets(); }

protected:
    void exchange(ColourPreset& colour, Archive::ObjectTag const& tag, Record& record) override
    {
        ColourSpace& space = colour.colourParameters(tag).colourSpace;
        std::swap(space.*m_member, record.first);
        std::swap(space.whiteFromTemperature, record.second);
    }

private:
    Member m_member;
};
