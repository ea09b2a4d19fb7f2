#include "main_widget_parts.h"

#include <commands/archive_command.h>

// Hands out the one shared instance, built on the first call.
MainWidgetParts& MainWidgetParts::get()
{
    static MainWidgetParts s_mainWidgetParts;
    return s_mainWidgetParts;
}
