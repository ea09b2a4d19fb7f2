#pragma once

#include <models/frames/frame_id.h>

#include <halcyte_objects/project/project_properties.h>

#include <QMetaType>

// The front-panel button properties travel in QVariants under the names
// "ProjectProperties::FreezeButtonBehaviour" and "std::optional<FrameId>";
// the live-control property model registers them when it is made.
Q_DECLARE_METATYPE(ProjectProperties::FreezeButtonBehaviour)

void registerLiveControlMetaTypes();
