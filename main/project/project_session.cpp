/*
 * Builds the session around its shared recursive operations lock, and destroys or replaces the
 * owned project where HalcyteProject is a complete type.
 */
#include "project_session.h"

#include "halcyte_project.h"

#include <gorvik_core/progress_handler.h>

ProjectSession::ProjectSession(ManagementApp& app)
    : m_app(app)
    , m_operationsLock(std::make_shared<std::recursive_timed_mutex>())
{
}

ProjectSession::~ProjectSession() = default;

void ProjectSession::setCurrentProject(std::unique_ptr<HalcyteProject> project)
{
    m_currentProject = std::move(project);
}
