#include <commands/presets/clear_presets_command.h>

#include <commands/object_removed_event.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset_directory.h>
#include <halcyte_objects/usage/group_usage_tracker.h>

#include <QCoreApplication>
#include <QObject>

namespace {

// The preset array's capacity.
constexpr unsigned long clearPresetsBits = 129;

} // namespace

ClearPresetsCommand::ClearPresetsCommand(bitvector const& presetIds)
    : ArchiveCommand([] { return QObject::tr("Delete Presets"); })
    , m_presetIds(clearPresetsBits)
{
    using namespace HalcyteOperations::detail;
    Archive::ConstObjectPtr<PresetDirectory> const directory = Archive::get(Halcyte::presetDirectoryTag);
    if (!directory)
        return;
    forEachId(presetIds, [&](unsigned int id) {
        auto const position = directory->lookupId(id);
        if (position == directory->end())
            return;
        m_records.push_back({position.number(), id, {}});
        Gorvik::safeBitvectorSet(m_presetIds, id, true);
    });
}

ClearPresetsCommand::~ClearPresetsCommand() = default;

bool ClearPresetsCommand::prepare()
{
    return !m_records.empty();
}

void ClearPresetsCommand::aboutToCreateContext()
{
    if (state() == 1 || !QCoreApplication::instance())
        return;
    ObjectRemovedEvent event(Halcyte::PRESET_ARRAY_ID, m_presetIds);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

void ClearPresetsCommand::doArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    Archive::ObjectPtr<PresetDirectory> const directory = modify<PresetDirectory>(Halcyte::presetDirectoryTag);
    Archive::ObjectPtr<GroupUsageTracker> const usage = modify<GroupUsageTracker>(Halcyte::groupUsageTag);
    for (PresetRemovalRecord& record : m_records) {
        record.preset = directory->take(record.number);
        if (record.preset)
            usage->removePreset(*record.preset);
    }
}

void ClearPresetsCommand::undoArchiveEdit()
{
    using namespace HalcyteOperations::detail;
    Archive::ObjectPtr<PresetDirectory> const directory = modify<PresetDirectory>(Halcyte::presetDirectoryTag);
    Archive::ObjectPtr<GroupUsageTracker> const usage = modify<GroupUsageTracker>(Halcyte::groupUsageTag);
    for (PresetRemovalRecord& record : m_records) {
        // A preset that was already gone when the command ran has nothing
        // to give back.
        if (!record.preset)
            continue;
        directory->reinsert(record.number, record.preset);
        usage->addPreset(*record.preset);
        record.preset = Archive::ConstObjectPtr<Preset>();
    }
}
