#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/gravisk/gravisk_targets.h>
#include <halcyte_objects/video/video_input_key.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <functional>
#include <map>
#include <optional>
#include <set>

// The two sides whose dynamic-calibration targets the commands below change:
// the video inputs (keyed by input) and the outputs (keyed by fixture type).
// Each knows its keys and how the edit preset stores the properties that
// hold the targets (colour_space_targets_command.cpp).
struct InputColourSpaceSide {
    using Key = VideoInputKey;
};
struct OutputColourSpaceSide {
    using Key = FixTemplateKey;
};

// Changes the dynamic-calibration targets of every key of a selection on one
// side as one undo step. The new targets are worked out once, when the
// command is built (from the stored targets, or the side's defaults for a
// key without properties); each run then exchanges them with the stored
// ones, so a key that had no properties gets them on redo and loses them on
// undo. The outputs write only fixture types with a template state in the
// project. Consecutive commands of one kind over the same keys merge.
template <class Side>
class ColourSpaceTargetsCommand : public ArchiveCommand
{
public:
    using Key = typename Side::Key;
    using Modifier = std::function<void(Gravisk::Targets&)>;

    bool mergeWith(QUndoCommand const* other) override;
    // False, silently, for an empty selection.
    bool prepare() override;

protected:
    ColourSpaceTargetsCommand(std::set<Key> const& keys, Modifier const& modifier, TitleFunction const& text,
                              QUndoCommand* parent);

    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    // Per key: the targets the next run stores; none to remove the key's
    // properties on an undo.
    std::map<Key, std::optional<Gravisk::Targets>> m_targets;
};

extern template class ColourSpaceTargetsCommand<InputColourSpaceSide>;
extern template class ColourSpaceTargetsCommand<OutputColourSpaceSide>;

// Gives each kind of target command a merge identity of its own.
template <class Side, typename Leaf>
class ColourSpaceTargetsLeaf : public ColourSpaceTargetsCommand<Side>
{
public:
    int id() const override
    {
        static int const id_ = ColourSpaceTargetsLeaf::nextMergeId();
        return id_;
    }

protected:
    using ColourSpaceTargetsCommand<Side>::ColourSpaceTargetsCommand;
};
