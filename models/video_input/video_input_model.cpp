/*
 * Lists the project's video inputs as rows, led by a "None" row, and marks the one the edit preset
 * currently uses. Opening a project collects the input states, builds a list of names parallel to
 * the rows and hands the rows to the base model; closing empties everything again. Row n of
 * m_names must always describe row n of the base, so both are filled from the same list. Input
 * keys are found from a row through its state object, and rows from a key through the usage
 * tracker.
 */
#include "video_input_model.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/video_common.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>

#include <list>

namespace {

// The array of the processor's video input states.
constexpr unsigned int videoInputModelStateArray = Halcyte::VIDEO_INPUT_ARRAY_ID;
// Stands for "no input": the key of the "None" row and the current input while no edit preset is
// available.
constexpr VideoInputKey videoInputModelNoInput{VideoInputType::Internal, 255};

} // namespace

VideoInputModel::VideoInputModel(QObject* parent)
    : ArchiveObjectModel(parent)
    , m_platform(Platform(7))
{
}

VideoInputModel::~VideoInputModel() = default;

QVariant VideoInputModel::data(QModelIndex const& index, int role) const
{
    ObjectEntry const* const row = index.isValid() ? entry(index.row()) : nullptr;
    if (!row)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0 && index.row() < m_names.size())
            return m_names.at(index.row());
        return ArchiveObjectModel::data(index, role);
    case InputKeyRole:
        return QVariant::fromValue(keyOfRow(index.row()));
    case CurrentInputRole:
        // The "None" row is excluded explicitly. Its key equals m_currentInput when there is no
        // current input, and it would otherwise be reported as current.
        return row->objectId != noneObjectId && keyOfRow(index.row()) == m_currentInput;
    default:
        return ArchiveObjectModel::data(index, role);
    }
}

void VideoInputModel::onProjectOpened(PlatformDefinition const& definition)
{
    // The platform has to be set before the names are built, because rowName uses it.
    m_platform = definition.getPlatform();
    m_tracker = Archive::ConstObjectPtr<VideoInputUsageTracker>(Archive::get(Halcyte::videoInputUsageTag));
    Archive::ConstObjectPtr<EditPreset> const editPreset(Archive::get(Halcyte::editPresetTag));
    m_currentInput = editPreset ? editPreset->currentInputKey() : videoInputModelNoInput;

    std::list<ObjectEntry> entries;
    entries.push_back({noneObjectId, QString(), {}});
    Archive::TypedObjectIterator<VideoInputState> states(
        Archive::getIterator(videoInputModelStateArray, Archive::CurrentDatabase));
    while (states.next())
        entries.push_back({states->getObjectId(), QString(), states.current()});
    // The rows' texts live beside the base's rows so that a language change
    // can renew them silently; they are named before the reset ends.
    m_names.clear();
    for (ObjectEntry const& entry : entries) {
        auto const* state = dynamic_cast<VideoInputState const*>(entry.object.object());
        m_names << rowName(state);
    }
    // Resetting makes views read the rows, so the names and the current input must be ready by
    // now.
    resetEntries(entries);
}

void VideoInputModel::onProjectClosed()
{
    m_names.clear();
    // No rows remain, not even "None".
    resetEntries({});
    m_tracker = Archive::ConstObjectPtr<VideoInputUsageTracker>();
    m_platform = Platform(7);
    m_currentInput = videoInputModelNoInput;
}

void VideoInputModel::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    auto const* preset = dynamic_cast<Preset const*>(signal.newObject.object());
    if (!preset || preset->currentInputKey() == m_currentInput)
        return;
    m_currentInput = preset->currentInputKey();
    // Both the old and the new current row change, so the whole list is announced, limited to the
    // one role.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {CurrentInputRole});
}

void VideoInputModel::retranslate()
{
    for (int row = 0; row < m_names.size(); ++row) {
        ObjectEntry const* const item = entry(row);
        auto const* state = item ? dynamic_cast<VideoInputState const*>(item->object.object()) : nullptr;
        m_names[row] = rowName(state);
    }
}

int VideoInputModel::indexOf(VideoInputKey const& key) const
{
    // The tracker translates the key into an object id, which the base looks up among the rows.
    // Without a tracker the id of the "None" row is used.
    unsigned int const id = m_tracker ? m_tracker->getVideoInputIdForKey(key) : noneObjectId;
    return ArchiveObjectModel::indexOf(id);
}

VideoInputKey VideoInputModel::keyOfRow(int row) const
{
    ObjectEntry const* const item = entry(row);
    auto const* state = item ? dynamic_cast<VideoInputState const*>(item->object.object()) : nullptr;
    return state ? state->key : videoInputModelNoInput;
}

QString VideoInputModel::rowName(VideoInputState const* state) const
{
    return state ? VideoCommon::videoInputUiString(state->key, m_platform) : tr("None");
}
