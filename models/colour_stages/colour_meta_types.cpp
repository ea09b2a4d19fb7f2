/*
 * Registers the colour value types with Qt by name, so they can travel in queued signal
 * connections.
 */
#include "colour_meta_types.h"

#include <halcyte_objects/spectral_preview/spectral_preview_panel_info.h>

void registerColourMetaTypes()
{
    qRegisterMetaType<Clarivane::Gains>("Clarivane::Gains");
    qRegisterMetaType<BatchHashToRgbfParamsMap>("BatchHashToRgbfParamsMap");
    qRegisterMetaType<Solvenor::ScopeSupportData>("Solvenor::ScopeSupportData");
}
