#pragma once

#include <halcyte_objects/project/project_properties.h>

#include <QMetaType>
#include <QtGlobal>

#include <optional>

// The number of a stored frame, as the freeze button names it.
using FrameId = quint32;

// The front-panel button properties travel in QVariants under the names
// "ProjectProperties::FreezeButtonBehaviour" and "std::optional<FrameId>";
// the live-control property model registers them when it is made.
Q_DECLARE_METATYPE(ProjectProperties::FreezeButtonBehaviour)
Q_DECLARE_METATYPE(std::optional<FrameId>)

void registerLiveControlMetaTypes();
