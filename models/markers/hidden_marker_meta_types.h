#pragma once

#include <halcyte_objects/video/hidden_marker_parameters.h>

#include <gorvik_core/bitvector_meta_type.h>

#include <QMetaType>

// The value types of the tracking-marker properties, as QVariant carries
// them (Gorvik::ScaleMode is declared with its enumeration, bitvector in
// its own header).
Q_DECLARE_METATYPE(HiddenMarker::MarkersMode)
Q_DECLARE_METATYPE(CustomMarkersImage)
