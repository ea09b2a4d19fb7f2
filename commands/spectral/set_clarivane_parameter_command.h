#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/colour_processing/clarivane_parameters.h>

#include <boost/dynamic_bitset.hpp>

#include <map>

// Sets one spectral light-output parameter of the edit preset, preset-wide
// or for a set of groups, as one undo step. Only the scopes whose value
// differs when the command is built are held; each run exchanges the held
// values with the stored ones. A group without its own parameters edits the
// preset-wide ones. Number edits of one gesture (same parameter, merge key and
// scopes) merge; switch edits never do.
template <typename T>
class SetClarivaneParameterCommand : public ArchiveCommand
{
public:
    using Member = T ClarivaneParameters::*;
    static constexpr unsigned presetScope = 0xFFFFFFFFu;

    // The preset-wide scope. Reads the edit preset.
    SetClarivaneParameterCommand(TitleFunction title, Member member, T value, unsigned mergeKey);
    // The groups' scopes (bit index = group id). Reads the edit preset.
    SetClarivaneParameterCommand(TitleFunction title, boost::dynamic_bitset<> const& groups, Member member, T value,
                                 unsigned mergeKey);

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
    // False, silently, when no scope changes.
    bool prepare() override;

    std::map<unsigned, T> const& values() const { return m_values; }

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void addIfDifferent(unsigned key, T value);
    void archiveEdit();

    unsigned m_scopeArray;
    std::map<unsigned, T> m_values;
    unsigned m_mergeKey;
    Member m_member;
};
