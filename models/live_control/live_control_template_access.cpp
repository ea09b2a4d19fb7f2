/*
 * Holds the installed implementation in one file-local pointer that install overwrites and get
 * returns, so a pointer fetched earlier does not follow a later install.
 */
#include "live_control_template_access.h"

namespace {

LiveControlTemplateAccess* s_liveControlTemplateAccess = nullptr;

} // namespace

LiveControlTemplateAccess::~LiveControlTemplateAccess() = default;

LiveControlTemplateAccess* LiveControlTemplateAccess::get()
{
    return s_liveControlTemplateAccess;
}

void LiveControlTemplateAccess::install(LiveControlTemplateAccess* access)
{
    s_liveControlTemplateAccess = access;
}
