#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/gravisk/gravisk_targets.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <functional>
#include <map>
#include <optional>
#include <set>

// Changes the dynamic-calibration targets of every output key of a selection
// as one undo step. The new targets are worked out once, when the command is
// built (from the stored targets, or the output defaults for a key without
// properties); each run then exchanges them with the stored ones, so a key
// that had no properties gets them on redo and loses them on undo.
// Consecutive commands of one kind over the same keys merge.
class SetOutputColourSpaceTargetsCommand : public ArchiveCommand
{
public:
    using Modifier = std::function<void(Gravisk::Targets&)>;

    bool mergeWith(QUndoCommand const* other) override;
    // False, silently, for an empty selection.
    bool prepare() override;

protected:
    SetOutputColourSpaceTargetsCommand(std::set<FixTemplateKey> const& keys, Modifier const& modifier,
                                     TitleFunction const& text, QUndoCommand* parent);

    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    // Per key: the targets the next run stores; none to remove the key's
    // properties on an undo.
    std::map<FixTemplateKey, std::optional<Gravisk::Targets>> m_targets;
};

// Gives each kind of output target command a merge identity of its own.
template <typename Leaf>
class OutputColourSpaceTargetsLeaf : public SetOutputColourSpaceTargetsCommand
{
public:
    int id() const override
    {
        static int const id_ = nextMergeId();
        return id_;
    }

protected:
    using SetOutputColourSpaceTargetsCommand::SetOutputColourSpaceTargetsCommand;
};
