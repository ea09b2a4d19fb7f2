#include "application_core_state.h"

namespace {

ApplicationCoreState* g_instance = nullptr;

} // namespace

ApplicationCoreState::~ApplicationCoreState()
{
    if (g_instance == this)
        g_instance = nullptr;
}

ApplicationCoreState* ApplicationCoreState::instance()
{
    return g_instance;
}

void ApplicationCoreState::install(ApplicationCoreState* state)
{
    g_instance = state;
}
