/*
 * Exchanges parts of a stored preset with the edit preset, so that the same code serves do, redo
 * and undo. prepare fixes the preset id and the kinds; the first run copies the stored parts into
 * buffers, and each run then swaps or merges those buffers with the edit preset. After a committed
 * run the buffers hold what the next run in the other direction needs. The group usage tracker is
 * updated around the exchange, within the same edit.
 */
#include <commands/presets/apply_preset_command.h>

#include <commands/operations/operation_access_p.h>
#include <commands/presets/preset_applied_event.h>
#include <commands/presets/preset_part_copy_p.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset_directory.h>
#include <halcyte_objects/usage/group_usage_tracker.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>

#include <gorvik_core/bitvector.h>

#include <QCoreApplication>
#include <QObject>

namespace {

// The group array's capacity: the size of the event's group set.
constexpr unsigned long applyPresetGroupBits = 200;

} // namespace

ApplyPresetCommand::ApplyPresetCommand(decimal number)
    : ArchiveCommand([] { return QObject::tr("Apply Preset"); })
    , m_number(number)
{
}

ApplyPresetCommand::~ApplyPresetCommand() = default;

bool ApplyPresetCommand::prepare()
{
    using namespace HalcyteOperations::detail;
    Archive::ConstObjectPtr<PresetDirectory> const directory = Archive::get(Halcyte::presetDirectoryTag);
    if (!directory)
        return false;
    auto const position = directory->lookup(m_number);
    if (position == directory->end())
        return false;
    Archive::ConstObjectPtr<Preset> const preset = read<Preset>(Halcyte::PRESET_ARRAY_ID, position.id());
    if (!preset || !preset->enabled)
        return false;
    // Set only after every check has passed. Later runs find the preset by this id and do not look
    // its number up again.
    m_presetId = position.id();
    m_kinds = preset->kinds();
    return true;
}

int ApplyPresetCommand::id() const
{
    // The static takes one merge id on the first call, so all commands of this class share it.
    static int const applyPresetId = nextMergeId();
    return applyPresetId;
}

bool ApplyPresetCommand::mergeWith(QUndoCommand const* other)
{
    // This test makes the cast below valid. Accepting takes nothing over from the other command:
    // the buffers here still hold the edit preset's parts from before the first application, so
    // one undo goes back past both.
    if (other->id() != id())
        return false;
    return static_cast<ApplyPresetCommand const*>(other)->m_number == m_number;
}

// Copies the stored parts and notes which of them may be exchanged. Everything is reset first,
// because a run that failed before its commit may have left buffers half exchanged. Example: for a
// preset with colour and video kinds that has a colour part but no active area, m_exchanged ends
// as ColourKind alone; the input key still changes, while the active area stays.
void ApplyPresetCommand::fillBuffers(Preset const& stored)
{
    m_exchanged = {};
    m_colour.reset();
    m_position.reset();
    m_videoInput.reset();
    m_activeArea.reset();
    m_gravisk.reset();
    m_savedInputKey = Preset::noInputKey;
    if (m_kinds.testFlag(Preset::ColourKind)) {
        m_colour = PresetPartCopy::copyOf(stored.colourPreset());
        m_exchanged.setFlag(Preset::ColourKind, bool(m_colour));
    }
    if (m_kinds.testFlag(Preset::PositionKind))
        m_position = PresetPartCopy::copyOf(stored.positionPreset());
    if (m_kinds.testFlag(Preset::VideoKind)) {
        // The key comes first because it selects which video input part is copied.
        m_savedInputKey = stored.currentInputKey();
        m_videoInput = PresetPartCopy::copyOf(stored.videoInputPreset(m_savedInputKey));
        m_activeArea = PresetPartCopy::copyOf(stored.activeAreaPreset());
        // Without an active area in the preset the edit preset keeps its own.
        m_exchanged.setFlag(Preset::VideoKind, bool(m_activeArea));
    }
    if (m_kinds.testFlag(Preset::GraviskKind)) {
        m_gravisk = PresetPartCopy::copyOf(stored.graviskPreset());
        m_exchanged.setFlag(Preset::GraviskKind, bool(m_gravisk));
    }
}

void ApplyPresetCommand::execute()
{
    using namespace HalcyteOperations::detail;
    Archive::ObjectPtr<GroupUsageTracker> const usage = modify<GroupUsageTracker>(Halcyte::groupUsageTag);
    Archive::ConstObjectPtr<Preset> const stored = readInContext<Preset>(Halcyte::PRESET_ARRAY_ID, m_presetId);
    // Throwing here ends the run without a commit, before the edit preset is touched.
    if (!stored)
        throw Archive::archive_exception(Archive::FindError, m_presetId, Halcyte::PRESET_ARRAY_ID,
                                         Archive::CurrentDatabase);
    Archive::ObjectPtr<Preset> const edit = modify<Preset>(Halcyte::editPresetTag);

    // These three follow the preset applied last, in both directions.
    if (auto* const editPreset = dynamic_cast<EditPreset*>(edit.get()))
        editPreset->activePresetId = m_presetId;
    edit->fadeTime = stored->fadeTime;
    edit->transition = stored->transition;

    // The tracker must drop the edit preset while it still has its old contents; addPreset below
    // enters it again with the new ones. Moving either call across the exchange would leave the
    // tracker out of step with the preset.
    usage->removePreset(*edit);
    // After a commit the buffers hold the edit preset's former parts. Filling them again would
    // overwrite the only copy that undo can give back.
    if (!m_applied)
        fillBuffers(*stored);

    if (m_exchanged.testFlag(Preset::ColourKind))
        edit->swapContents(m_colour);

    bitvector groups(applyPresetGroupBits);
    // The kind alone is not enough: the copy may be null, and both the merge and the group mask
    // need it. Without a position part the event carries an empty group set and false.
    bool const movesGroups = m_kinds.testFlag(Preset::PositionKind) && m_position;
    if (movesGroups) {
        edit->mergeContents(m_position);
        for (unsigned int const groupId : m_position->groupMask())
            Gorvik::safeBitvectorSet(groups, groupId, true);
    }

    if (m_kinds.testFlag(Preset::VideoKind)) {
        edit->swapContents(m_videoInput);
        if (m_exchanged.testFlag(Preset::VideoKind))
            edit->swapContents(m_activeArea);
        // Exchanges the keys by hand. With key A in the edit preset and B in the stored one, the
        // first run sets B and saves A; undo sets A and saves B, ready for a redo.
        VideoInputKey const former = edit->currentInputKey();
        edit->setCurrentInputKey(m_savedInputKey);
        m_savedInputKey = former;
    }

    if (m_exchanged.testFlag(Preset::GraviskKind))
        edit->swapContents(m_gravisk);

    usage->addPreset(*edit);

    // The application object takes the moved groups while the edit is open.
    if (QCoreApplication::instance()) {
        PresetAppliedEvent event(m_presetId, groups, movesGroups);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    }
}

void ApplyPresetCommand::doArchiveEdit()
{
    execute();
}

void ApplyPresetCommand::undoArchiveEdit()
{
    // With no committed run the buffers hold nothing taken from the edit preset, so an exchange
    // would apply the preset instead of undoing it.
    if (m_applied)
        execute();
}

void ApplyPresetCommand::contextCommitted()
{
    // Never set back: from the first commit on, each run only exchanges.
    m_applied = true;
}
