/*
 * Keeps the installed object in an unowned global pointer, which the destructor clears only if it
 * still points there.
 */
#include "panel_operations.h"

namespace {

PanelOperations* g_panelOperations = nullptr;

} // namespace

PanelOperations::~PanelOperations()
{
    if (g_panelOperations == this)
        g_panelOperations = nullptr;
}

PanelOperations* PanelOperations::get()
{
    return g_panelOperations;
}

void PanelOperations::install(PanelOperations* operations)
{
    g_panelOperations = operations;
}
