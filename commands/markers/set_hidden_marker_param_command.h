#pragma once

#include <commands/archive_command.h>
#include <commands/markers/hidden_marker_param_selector.h>

#include <boost/dynamic_bitset.hpp>

#include <map>

// Sets one field of the global hidden-marker record, or of the override
// records of a set of groups, as one undo step. Each run exchanges the held
// values with the stored ones, so redo and undo are the same edit. A group
// without an override is skipped; no override is ever created here.
// Consecutive edits of one field in the same scope (global or groups) merge.
template <typename T>
class SetHiddenMarkerParamCommand : public ArchiveCommand
{
public:
    // The key of the global record among the group ids.
    static constexpr unsigned globalKey = 0xFFFFFFFFu;

    SetHiddenMarkerParamCommand(TitleFunction title, T const& value, HiddenMarkerParamSelector<T> const& selector);
    SetHiddenMarkerParamCommand(TitleFunction title, boost::dynamic_bitset<> const& groups, T const& value,
                                HiddenMarkerParamSelector<T> const& selector);

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
    // False, silently, when no target exists or every target holds its value.
    bool prepare() override;

    std::map<unsigned, T> const& values() const { return m_values; }

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    HiddenMarkerParamSelector<T> m_selector;
    std::map<unsigned, T> m_values;
};
