#pragma once

#include <appengine/parts/solvenor_support_data.h>

#include <halcyte_objects/colour/led_emitter_colour.h>
#include <halcyte_objects/spectral_preview/spectral_preview_panel_info.h>

#include <archive/object_ptr.h>

#include <QMap>
#include <QMetaType>

namespace Clarivane {
// The spectral preview's output level per LED emitter colour.
using Gains = LedEmitterArray;
} // namespace Clarivane

// The spectral preview's panel types by their batch hash.
using BatchHashToRgbfParamsMap = QMap<int, Archive::ConstObjectPtr<SpectralPreviewPanelInfo>>;

// The colour models' values travel in QVariants under the names
// "Clarivane::Gains", "BatchHashToRgbfParamsMap" and
// "Solvenor::ScopeSupportData"; the models register them when first built.
Q_DECLARE_METATYPE(Clarivane::Gains)
Q_DECLARE_METATYPE(BatchHashToRgbfParamsMap)

void registerColourMetaTypes();
