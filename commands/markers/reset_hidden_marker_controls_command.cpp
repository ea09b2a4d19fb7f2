/*
 * Resets hidden-marker records by swapping them with default ones, so a second run of the same
 * routine puts the old records back. The constructors list the targets in m_parameters, under
 * globalKey or under group ids; prepare refuses an empty list, and mergeWith takes in the targets
 * of a newer reset of the same sort.
 */
#include <commands/markers/reset_hidden_marker_controls_command.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_properties.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QObject>

#include <memory>
#include <utility>

ResetHiddenMarkerControlsCommand::ResetHiddenMarkerControlsCommand()
    : ArchiveCommand([] { return QObject::tr("Reset Hidden Markers Controls"); })
{
    m_parameters.emplace(globalKey, HiddenMarkerParameters());
}

ResetHiddenMarkerControlsCommand::ResetHiddenMarkerControlsCommand(boost::dynamic_bitset<> const& groups)
    : ArchiveCommand([] { return QObject::tr("Reset Override Hidden Markers Controls"); })
{
    // With no bit set, find_first returns npos at once, the map stays empty and prepare refuses
    // the command.
    for (auto g = groups.find_first(); g != boost::dynamic_bitset<>::npos; g = groups.find_next(g))
        m_parameters.emplace(unsigned(g), HiddenMarkerParameters());
}

int ResetHiddenMarkerControlsCommand::id() const
{
    // Drawn once and shared by all instances: Qt tries mergeWith only between commands whose ids
    // are equal.
    static int const id_ = nextMergeId();
    return id_;
}

bool ResetHiddenMarkerControlsCommand::mergeWith(QUndoCommand const* other)
{
    auto const* newer = dynamic_cast<ResetHiddenMarkerControlsCommand const*>(other);
    if (!newer || newer->isResettingGlobalControls() != isResettingGlobalControls())
        return false;
    // Where both hold a target, this command's record is the older one.
    for (auto const& [key, parameters] : newer->m_parameters)
        m_parameters.emplace(key, parameters);
    return true;
}

bool ResetHiddenMarkerControlsCommand::prepare()
{
    return !m_parameters.empty();
}

void ResetHiddenMarkerControlsCommand::resetControls()
{
    Archive::ObjectPtr<VideoProperties> const properties =
        HalcyteOperations::detail::modify<VideoProperties>(Halcyte::videoPropertiesTag);
    // A local copy: the swaps below reach the stored object only through the setCameraSettings
    // call at the end.
    CameraSettings camera = properties->cameraSettings();
    for (auto& [key, parameters] : m_parameters) {
        if (key == globalKey) {
            std::swap(camera.hiddenMarkerParameters, parameters);
            continue;
        }
        auto const it = camera.groupHiddenMarkerParameters.find(key);
        // A group without an override record is skipped, not given one, and its held default stays
        // as it was.
        if (it != camera.groupHiddenMarkerParameters.end())
            std::swap(it->second, parameters);
    }
    properties->setCameraSettings(camera);
}

namespace HiddenMarker::Command {

bool resetControls()
{
    return ArchiveCommand::execute(std::make_unique<ResetHiddenMarkerControlsCommand>());
}

bool resetOverrideControls(boost::dynamic_bitset<> const& groups)
{
    return ArchiveCommand::execute(std::make_unique<ResetHiddenMarkerControlsCommand>(groups));
}

} // namespace HiddenMarker::Command
