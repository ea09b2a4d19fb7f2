/*
 * Removes every preset in the directory as one undoable edit. prepare asks for confirmation and
 * lists number and id of each preset; the edit clears the usage tracker and takes the presets out
 * of the directory, with the records holding them until undo puts them back. A removal event goes
 * out before each removing run, built from the same records.
 */
#include <commands/presets/clear_all_presets_command.h>

#include <commands/object_removed_event.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset_directory.h>
#include <halcyte_objects/usage/group_usage_tracker.h>

#include <gorvik_core/bitvector.h>

#include <QCoreApplication>
#include <QObject>

#include <utility>

namespace {

// The preset array's capacity.
constexpr unsigned long clearAllPresetsBits = 129;

} // namespace

ClearAllPresetsCommand::ClearAllPresetsCommand(std::function<bool()> confirm)
    : ArchiveCommand([] { return QObject::tr("Clear All Presets"); })
    , m_confirm(std::move(confirm))
{
}

ClearAllPresetsCommand::~ClearAllPresetsCommand() = default;

bool ClearAllPresetsCommand::prepare()
{
    using namespace HalcyteOperations::detail;
    if (!m_confirm())
        return false;
    // Emptied first, so that a repeated prepare does not list a preset twice.
    m_records.clear();
    Archive::ConstObjectPtr<PresetDirectory> const directory = Archive::get(Halcyte::presetDirectoryTag);
    if (!directory)
        return false;
    for (auto position = directory->begin(); position != directory->end(); ++position)
        m_records.push_back({position.number(), position.id(), {}});
    // An empty directory refuses the command, as there is nothing to remove.
    return !m_records.empty();
}

void ClearAllPresetsCommand::aboutToCreateContext()
{
    // State 1 is the undo, which removes nothing.
    if (state() == 1 || !QCoreApplication::instance())
        return;
    bitvector ids(clearAllPresetsBits);
    // The event goes by preset id, the directory by number: presets 1 and 2.5 with ids 4 and 7 set
    // bits 4 and 7 here, but are taken out under 1 and 2.5.
    for (PresetRemovalRecord const& record : m_records)
        Gorvik::safeBitvectorSet(ids, record.presetId, true);
    ObjectRemovedEvent event(Halcyte::PRESET_ARRAY_ID, ids);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

void ClearAllPresetsCommand::doArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    modify<GroupUsageTracker>(Halcyte::groupUsageTag)->clearAllPresets();
    Archive::ObjectPtr<PresetDirectory> const directory = modify<PresetDirectory>(Halcyte::presetDirectoryTag);
    // The record keeps the object taken out, since undo reinserts that same object.
    for (PresetRemovalRecord& record : m_records)
        record.preset = directory->take(record.number);
}

void ClearAllPresetsCommand::undoArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    Archive::ObjectPtr<PresetDirectory> const directory = modify<PresetDirectory>(Halcyte::presetDirectoryTag);
    for (PresetRemovalRecord& record : m_records) {
        directory->reinsert(record.number, record.preset);
        // Drops the command's reference once the directory has the preset back; a redo fills it
        // again through take.
        record.preset = Archive::ConstObjectPtr<Preset>();
    }
    // Comes last, the reverse of the removal, so that the directory is complete again when the
    // tracker restores its entries.
    modify<GroupUsageTracker>(Halcyte::groupUsageTag)->restoreAllPresets();
}
