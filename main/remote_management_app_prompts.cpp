#include "remote_management_app.h"
#include "remote_project_operations.h"

#include <main/project/halcyte_project.h>
#include <main/project/project_session.h>

#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <halcyte_objects/data_model/remote_app_state.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <QCoreApplication>
#include <QEvent>

bool RemoteManagementApp::event(QEvent* event)
{
    bool const activate = event->type() == QEvent::ApplicationActivate;
    if ((activate || event->type() == QEvent::ApplicationDeactivate) && projectSession().isOpen()) {
        // The processor sends thumbnails and histograms only while this
        // program is the active one. The project's own database, which is
        // not the current one while its synchronisation runs.
        m_projectOperations->writeApplicationActive(activate, Archive::DatabaseId(projectSession().currentProject()->databaseId()));
    }
    return ManagementApp::event(event);
}
