#pragma once

#include <commands/colour/colour_scope_value_command.h>

#include <halcyte_objects/colour_processing/colour_parameters.h>

#include <utility>

// Sets one member of the colour parameters, of the canvas or of groups with
// an override of their own (other groups are left out; fixtures refused).
// A value equal to the stored one still makes a step.
template <typename T> class SetColourParameterCommand : public ColourScopeValueCommand<T>
{
public:
    using Member = T ColourParameters::*;
    using TitleFunction = ArchiveCommand::TitleFunction;

    SetColourParameterCommand(TitleFunction const& title, Member member, T const& value, quint32 mergeKey)
        : ColourScopeValueCommand<T>(title, value, mergeKey)
        , m_member(member)
    {
    }
    SetColourParameterCommand(TitleFunction const& title, quint32 array, bitvector const& objects, Member member,
        T const& value, quint32 mergeKey)
        : ColourScopeValueCommand<T>(title, array, objects, value, mergeKey)
        , m_member(member)
    {
    }

    bool prepare() override { return this->prepareParameterTargets(); }

protected:
    void exchange(ColourPreset& colour, Archive::ObjectTag const& tag, T& record) override
    {
        std::swap(colour.colourParameters(tag).*m_member, record);
    }

private:
    Member m_member;
};
