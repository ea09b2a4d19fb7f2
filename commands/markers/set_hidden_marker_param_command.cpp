/*
 * Edits one field of the camera settings by exchange. prepare() compares the held values with the
 * stored ones and changes nothing; archiveEdit() then swaps them, so the map that brought the new
 * values holds the old ones afterwards and the next run puts them back. The selector finds the
 * field inside whichever record a key names. The template members are defined in this source file,
 * so just the value types instantiated at its end can be linked from elsewhere.
 */
#include <commands/markers/set_hidden_marker_param_command.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_properties.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <utility>

namespace {

// The record a key names in the camera settings: the global one, or a
// group's override; null for a group without an override.
HiddenMarkerParameters* setHiddenMarkerParamTarget(CameraSettings& camera, unsigned key)
{
    if (key == 0xFFFFFFFFu)
        return &camera.hiddenMarkerParameters;
    auto const it = camera.groupHiddenMarkerParameters.find(key);
    return it == camera.groupHiddenMarkerParameters.end() ? nullptr : &it->second;
}

} // namespace

template <typename T>
SetHiddenMarkerParamCommand<T>::SetHiddenMarkerParamCommand(TitleFunction title, T const& value,
                                                            HiddenMarkerParamSelector<T> const& selector)
    : ArchiveCommand(std::move(title))
    , m_selector(selector)
{
    m_values.emplace(globalKey, value);
}

template <typename T>
SetHiddenMarkerParamCommand<T>::SetHiddenMarkerParamCommand(TitleFunction title,
                                                            boost::dynamic_bitset<> const& groups, T const& value,
                                                            HiddenMarkerParamSelector<T> const& selector)
    : ArchiveCommand(std::move(title))
    , m_selector(selector)
{
    // A set without bits leaves the map empty, and prepare() then returns false.
    for (auto g = groups.find_first(); g != boost::dynamic_bitset<>::npos; g = groups.find_next(g))
        m_values.emplace(unsigned(g), value);
}

// Each instantiation has its own static, drawn once, so commands of one value type share an id.
template <typename T>
int SetHiddenMarkerParamCommand<T>::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

// Qt merges after the newer command has run, so both maps hold values to restore. emplace leaves a
// present key alone: {3: 10} merged with {3: 20, 5: 7} becomes {3: 10, 5: 7}, and one undo returns
// to the state before both edits.
template <typename T>
bool SetHiddenMarkerParamCommand<T>::mergeWith(QUndoCommand const* other)
{
    auto const* newer = dynamic_cast<SetHiddenMarkerParamCommand const*>(other);
    if (!newer || newer->m_selector != m_selector)
        return false;
    // Global and override edits never merge.
    if ((m_values.count(globalKey) != 0) != (newer->m_values.count(globalKey) != 0))
        return false;
    // Where both hold a target, this command's value is the older one.
    for (auto const& [key, value] : newer->m_values)
        m_values.emplace(key, value);
    return true;
}

template <typename T>
bool SetHiddenMarkerParamCommand<T>::prepare()
{
    Archive::ConstObjectPtr<VideoProperties> const properties = Archive::get(Halcyte::videoPropertiesTag);
    if (!properties || !m_selector.hasValidColour())
        return false;
    CameraSettings camera = properties->cameraSettings();
    for (auto const& [key, value] : m_values) {
        HiddenMarkerParameters* const target = setHiddenMarkerParamTarget(camera, key);
        // Unequal, so a NaN on either side differs.
        if (target && !(*m_selector.field(*target) == value))
            return true;
    }
    return false;
}

template <typename T>
void SetHiddenMarkerParamCommand<T>::archiveEdit()
{
    Archive::ObjectPtr<VideoProperties> const properties =
        HalcyteOperations::detail::modify<VideoProperties>(Halcyte::videoPropertiesTag);
    CameraSettings camera = properties->cameraSettings();
    for (auto& [key, value] : m_values) {
        HiddenMarkerParameters* const target = setHiddenMarkerParamTarget(camera, key);
        if (!target)
            continue;
        if (T* const field = m_selector.field(*target))
            std::swap(*field, value);
    }
    // The swaps above worked on a copy; without this write the held values would change and the
    // stored ones would not.
    properties->setCameraSettings(camera);
}

template class SetHiddenMarkerParamCommand<HiddenMarker::MarkersMode>;
template class SetHiddenMarkerParamCommand<Gorvik::ScaleMode>;
template class SetHiddenMarkerParamCommand<CustomMarkersImage>;
template class SetHiddenMarkerParamCommand<bool>;
template class SetHiddenMarkerParamCommand<boost::dynamic_bitset<>>;
template class SetHiddenMarkerParamCommand<int>;
template class SetHiddenMarkerParamCommand<double>;
template class SetHiddenMarkerParamCommand<unsigned short>;
