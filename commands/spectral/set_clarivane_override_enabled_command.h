#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/colour_processing/clarivane_parameters.h>

#include <boost/dynamic_bitset.hpp>

#include <map>

// Gives a set of groups their own spectral light-output parameters (copies
// of the preset-wide ones) or takes them away, as one undo step. Undo takes
// back exactly what the command gave or returns what it took, with every
// edit made in between.
class SetClarivaneOverrideEnabled : public ArchiveCommand
{
public:
    SetClarivaneOverrideEnabled(boost::dynamic_bitset<> const& groups, bool enable);

    // Keeps only the groups that change; false, silently, when none does.
    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    boost::dynamic_bitset<> m_groups;
    // True: the next run gives the groups their parameters.
    bool m_give;
    std::map<unsigned, ClarivaneParameters> m_held;
};
