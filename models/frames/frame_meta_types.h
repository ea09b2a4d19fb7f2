#pragma once

#include <halcyte_objects/video/test_pattern_type.h>
#include <halcyte_objects/video/video_common.h>

#include "frame_id.h"

#include <QMetaType>

// The values of the frame and test-pattern property models travel in
// QVariants under the names "std::optional<FrameId>" (a stored frame's id or
// none), "HdrFormat", "TestPatternType" and "TestPatternTypeOrFrame"; the
// models register them on first use.
Q_DECLARE_METATYPE(HdrFormat)
Q_DECLARE_METATYPE(TestPatternType)
Q_DECLARE_METATYPE(TestPatternTypeOrFrame)

void registerFrameMetaTypes();
