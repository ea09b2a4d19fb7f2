/*
 * Wraps the hidden-marker override operation in an undoable command. The constructor builds the
 * record of what would change, and each run hands that record to the operation and keeps what
 * comes back, because the marker parameters move between the record and the project.
 */
#include <commands/hidden_marker_override_enabled_command.h>

#include <QObject>

#include <memory>
#include <utility>

HiddenMarkerOverrideEnabledCommand::HiddenMarkerOverrideEnabledCommand(boost::dynamic_bitset<> const& groups,
                                                                       bool enable)
    : ArchiveCommand([enable] { return commandText(enable); })
    , m_undoData(HiddenMarker::Operation::buildOverrideUndoData(groups, enable))
{
    // Fixes the size at 200 bits: a longer set loses its upper groups, a shorter one gains cleared
    // bits.
    m_undoData.groups.resize(200);
    // Overrides of groups past the array's capacity are no longer switched.
    for (auto it = m_undoData.parameters.begin(); it != m_undoData.parameters.end();)
        it = it->first >= 200 ? m_undoData.parameters.erase(it) : std::next(it);
}

QString HiddenMarkerOverrideEnabledCommand::commandText(bool enable)
{
    return enable ? QObject::tr("Enable Hidden Markers Override") : QObject::tr("Disable Hidden Markers Override");
}

int HiddenMarkerOverrideEnabledCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool HiddenMarkerOverrideEnabledCommand::mergeWith(QUndoCommand const* other)
{
    auto const* newer = dynamic_cast<HiddenMarkerOverrideEnabledCommand const*>(other);
    // The groups may differ, but the direction may not: one record has a single enable flag for
    // all its groups.
    if (!newer || newer->m_undoData.enable != m_undoData.enable)
        return false;
    boost::dynamic_bitset<> theirs = newer->m_undoData.groups;
    // The |= of dynamic_bitset needs both sides to have the same size.
    theirs.resize(m_undoData.groups.size());
    m_undoData.groups |= theirs;
    // The newer command is dropped after a merge: its records are taken over.
    for (auto const& [group, parameters] : newer->m_undoData.parameters)
        m_undoData.parameters.emplace(group, parameters);
    return true;
}

bool HiddenMarkerOverrideEnabledCommand::prepare()
{
    return m_undoData.groups.any();
}

void HiddenMarkerOverrideEnabledCommand::doArchiveEdit()
{
    setOverrideEnabled();
}

void HiddenMarkerOverrideEnabledCommand::undoArchiveEdit()
{
    setOverrideEnabled();
}

void HiddenMarkerOverrideEnabledCommand::setOverrideEnabled()
{
    // The state still holds the previous run: 1 means this run is an undo.
    bool const backwards = state() == 1;
    // The result must be stored: it holds the parameters just taken out, which the opposite run
    // needs.
    m_undoData = HiddenMarker::Operation::applyOverrideUndoData(std::move(m_undoData), backwards);
}

namespace HiddenMarker::Command {

bool setOverrideEnabled(boost::dynamic_bitset<> const& groups, bool enable)
{
    return ArchiveCommand::execute(std::make_unique<HiddenMarkerOverrideEnabledCommand>(groups, enable));
}

} // namespace HiddenMarker::Command
