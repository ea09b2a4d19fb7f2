/*
 * Keeps one process-wide pointer to the application object without owning it; the destructor
 * clears it only if it still names that object.
 */
#include "application_core_state.h"

namespace {

ApplicationCoreState* g_applicationCoreState = nullptr;

} // namespace

ApplicationCoreState::~ApplicationCoreState()
{
    if (g_applicationCoreState == this)
        g_applicationCoreState = nullptr;
}

ApplicationCoreState* ApplicationCoreState::instance()
{
    return g_applicationCoreState;
}

void ApplicationCoreState::install(ApplicationCoreState* state)
{
    g_applicationCoreState = state;
}
