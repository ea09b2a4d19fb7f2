#include <commands/presets/record_preset_command.h>

#include <commands/operations/capacity_operations.h>
#include <commands/object_removed_event.h>
#include <commands/operations/operation_access_p.h>
#include <commands/presets/preset_part_copy_p.h>
#include <commands/presets/preset_recorded_event.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset_directory.h>
#include <halcyte_objects/usage/group_usage_tracker.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>

#include <QCoreApplication>
#include <QObject>

#include <utility>

RecordPresetCommand::RecordPresetCommand(decimal number, Preset::Kinds kinds, std::set<unsigned int> groupIds)
    : ArchiveCommand([] { return QObject::tr("Record Preset"); })
    , m_requestedNumber(number)
    , m_number(number)
    , m_requestedKinds(kinds)
    , m_kinds(kinds)
    , m_groupIds(std::move(groupIds))
{
}

RecordPresetCommand::~RecordPresetCommand() = default;

bool RecordPresetCommand::prepare()
{
    using namespace HalcyteOperations::detail;
    if (m_requestedKinds.testFlag(Preset::PositionKind) && m_groupIds.empty())
        m_requestedKinds.setFlag(Preset::PositionKind, false);
    m_kinds = m_requestedKinds;
    if (!m_requestedKinds)
        return false;
    Archive::ConstObjectPtr<PresetDirectory> const directory = Archive::get(Halcyte::presetDirectoryTag);
    if (!directory)
        return false;
    auto const position = directory->lookup(m_requestedNumber);
    m_created = position == directory->end();
    m_presetId = m_created ? noId : position.id();
    if (m_created) {
        // Without this check the first run would fail in the database and
        // still leave an undo step that records nothing.
        HalcyteOperations::Result const capacity = HalcyteOperations::hasCapacityForPresets(1);
        if (!capacity) {
            setErrorMessage(capacity.assume_error());
            return false;
        }
    }
    return true;
}

void RecordPresetCommand::firstRun()
{
    using namespace HalcyteOperations::detail;
    // A first run that failed may be tried again: start from the request.
    m_kinds = m_requestedKinds;
    m_number = m_requestedNumber;
    m_savedInputKey = Preset::noInputKey;
    m_colour.reset();
    m_position.reset();
    m_videoInput.reset();
    m_activeArea.reset();
    m_gravisk.reset();

    Archive::ObjectPtr<GroupUsageTracker> const usage = modify<GroupUsageTracker>(Halcyte::groupUsageTag);
    Archive::ConstObjectPtr<Preset> const edit =
        Archive::getFromContext(Halcyte::editPresetTag);
    if (!edit)
        throw Archive::archive_exception(Archive::FindError, Halcyte::editPresetTag.getObjId(),
                                         Halcyte::editPresetTag.getArrayId(), Archive::CurrentDatabase);

    if (m_kinds.testFlag(Preset::ColourKind))
        m_colour = PresetPartCopy::copyOf(edit->colourPreset());
    if (m_kinds.testFlag(Preset::PositionKind)) {
        m_position.reset(new PositionPreset);
        PositionPreset const* const placements = edit->positionPreset();
        for (unsigned int const groupId : m_groupIds) {
            PositionPreset::Transformation const t =
                placements ? placements->transformation(groupId) : PositionPreset::Transformation();
            m_position->addGroup(groupId, t.offset, t.anchor, t.rotation);
        }
    }
    if (m_kinds.testFlag(Preset::VideoKind)) {
        m_savedInputKey = edit->currentInputKey();
        m_videoInput = PresetPartCopy::copyOf(edit->videoInputPreset(m_savedInputKey));
        // The edit preset normally keeps an active area; without one none is
        // recorded.
        m_activeArea = PresetPartCopy::copyOf(edit->activeAreaPreset());
    }
    if (m_kinds.testFlag(Preset::GraviskKind))
        m_gravisk = PresetPartCopy::copyOf(edit->graviskPreset());

    Archive::ObjectPtr<Preset> preset;
    if (m_created) {
        m_presetId = noId;
        Archive::ObjectPtr<PresetDirectory> const directory = modify<PresetDirectory>(Halcyte::presetDirectoryTag);
        // The command keeps the number used, so that a recording into the
        // lowest free number finds its preset again on undo.
        m_number = directory->insert(m_requestedNumber, Archive::ObjectPtr<Preset>(new Preset), m_presetId);
        preset = modify<Preset>(Halcyte::PRESET_ARRAY_ID, m_presetId);
    } else {
        preset = modify<Preset>(Halcyte::PRESET_ARRAY_ID, m_presetId);
        m_savedEnabled = preset->enabled;
        preset->enabled = true;
        usage->removePreset(*preset);
    }
    exchangeParts(*preset);
    usage->addPreset(*preset);
}

void RecordPresetCommand::exchangeParts(Preset& preset)
{
    preset.swapContents(m_kinds, m_videoInput, m_activeArea, m_colour, m_position, m_gravisk);
    VideoInputKey const former = preset.currentInputKey();
    preset.setCurrentInputKey(m_savedInputKey);
    m_savedInputKey = former;
}

void RecordPresetCommand::doArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    if (!m_recorded) {
        firstRun();
        return;
    }
    Archive::ObjectPtr<GroupUsageTracker> const usage = modify<GroupUsageTracker>(Halcyte::groupUsageTag);
    if (m_created) {
        modify<PresetDirectory>(Halcyte::presetDirectoryTag)->reinsert(m_number, m_takenPreset);
        usage->addPreset(*m_takenPreset);
        m_takenPreset = Archive::ConstObjectPtr<Preset>();
        return;
    }
    Archive::ObjectPtr<Preset> const preset = modify<Preset>(Halcyte::PRESET_ARRAY_ID, m_presetId);
    usage->removePreset(*preset);
    exchangeParts(*preset);
    usage->addPreset(*preset);
    preset->enabled = true;
}

void RecordPresetCommand::undoArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    if (!m_recorded)
        return;
    Archive::ObjectPtr<GroupUsageTracker> const usage = modify<GroupUsageTracker>(Halcyte::groupUsageTag);
    if (m_created) {
        Archive::ConstObjectPtr<Preset> const taken =
            modify<PresetDirectory>(Halcyte::presetDirectoryTag)->take(m_number);
        if (!taken)
            throw Archive::archive_exception(Archive::FindError, m_presetId, Halcyte::PRESET_ARRAY_ID,
                                             Archive::CurrentDatabase);
        usage->removePreset(*taken);
        m_takenPreset = taken;
        return;
    }
    Archive::ObjectPtr<Preset> const preset = modify<Preset>(Halcyte::PRESET_ARRAY_ID, m_presetId);
    usage->removePreset(*preset);
    exchangeParts(*preset);
    usage->addPreset(*preset);
    preset->enabled = m_savedEnabled;
}

void RecordPresetCommand::aboutToCreateContext()
{
    // After a redo the next run is the undo, which takes a created preset out.
    if (state() == 1 && m_recorded && m_created && QCoreApplication::instance()) {
        ObjectRemovedEvent event(Halcyte::PRESET_ARRAY_ID, m_presetId);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    }
}

void RecordPresetCommand::contextCommitted()
{
    if (m_recorded)
        return;
    m_recorded = true;
    if (QCoreApplication::instance()) {
        PresetRecordedEvent event(m_presetId);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    }
}

void RecordPresetCommand::contextDestroyed()
{
    // A first run that failed recorded nothing: the id the database handed
    // it may go to another preset, which an undo must not take.
    if (!m_recorded && m_created)
        m_presetId = HalcyteOperations::detail::noId;
}
