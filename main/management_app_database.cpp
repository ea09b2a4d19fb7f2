/*
 * Supplies the properties a project database is set up with, adds the project's live control
 * profile to the library and queues captioned messages for the GUI thread.
 */
#include "management_app.h"


#include <appengine/live_controls/live_control_library.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/live_control_profile.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QModelIndex>

std::optional<DatabaseInitProperties> ManagementApp::getDatabaseInitProperties(bool, NewProjectData const*) const
{
    // Both arguments are ignored. Without a platform configuration or definition the caller gets
    // nullopt and has to handle it.
    std::shared_ptr<PlatformDefinition const> definition = getPlatformDefinition();
    if (!m_platformConfiguration || !definition)
        return std::nullopt;
    return DatabaseInitProperties{false, true, std::move(definition)};
}

void ManagementApp::addLiveControlProfileTemplateToLibrary()
{
    Archive::ConstObjectPtr<LiveControlProfile> const profile(Archive::get(Halcyte::liveControlProfileTag));
    LiveControlLibrary* const library = LiveControlLibrary::get();
    if (!profile || !library || profile->name().isEmpty())
        return;
    // A name already in the library is left alone, so repeated calls add no duplicates.
    if (!library->nameToIndex(profile->name()).isValid())
        library->addExternalProfileTemplate(*profile);
}

void ManagementApp::postMessage(QString const& title, QString const& text)
{
    // Queued even on the GUI thread, so the call returns before the message is handled; the lambda
    // therefore holds its own copies of the strings.
    QMetaObject::invokeMethod(
        this, [this, title, text] { handleCaptionedMessage(title, text); }, Qt::QueuedConnection);
}

