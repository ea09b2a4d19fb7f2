/*
 * Keeps the set of groups a recording takes and matches one notification to it. Changing the set
 * does not touch the notification, so updateWarning has to be called after a change.
 */
#include "recorded_groups.h"

#include <models/presets/preset_editor.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <QCoreApplication>

#include <cstdint>

namespace RecordedGroupsParts {
// The warning's flags: kept out of the ticker and of the feeds.
constexpr std::uint32_t warningFlags = 18;
} // namespace RecordedGroupsParts

void RecordedGroups::setAll(bitvector const& groupIds)
{
    // The old groups go first, so an empty bit vector leaves none.
    m_ids.clear();
    for (auto id = groupIds.find_first(); id != bitvector::npos; id = groupIds.find_next(id))
        m_ids.insert(unsigned(id));
}

void RecordedGroups::set(unsigned int groupId, bool recorded)
{
    // Repeating a call is harmless: a set ignores a second insert and the erasing of an absent id.
    if (recorded)
        m_ids.insert(groupId);
    else
        m_ids.erase(groupId);
}

void RecordedGroups::updateWarning(bool recording, Preset::Kinds kinds) const
{
    // Kinds are tested as bits, so position combined with other kinds still counts.
    if (recording && (kinds & Preset::PositionKind) && m_ids.empty()) {
        Notification notification;
        notification.icon = NotificationController::getDefaultIcon(Notification::Warning);
        notification.text = [] {
            return QCoreApplication::translate("PresetEditor",
                                               "A Position preset needs at least one group to be selected.");
        };
        notification.type = Notification::Warning;
        notification.flags = RecordedGroupsParts::warningFlags;
        NotificationController::notify(notification, PresetEditor::noGroupMaskNotificationId);
    } else {
        // Uses the id notify was given, so it removes that same warning.
        NotificationController::clear(PresetEditor::noGroupMaskNotificationId);
    }
}
