#pragma once

#include <halcyte_objects/stacking/stack_group.h>
#include <halcyte_objects/stacking/stacking_mode.h>

#include <QMetaType>

// The stacking properties' values travel in QVariants under the names
// "StackGroup" and "StackingMode"; the models register them on first use.
Q_DECLARE_METATYPE(StackGroup)
Q_DECLARE_METATYPE(StackingMode)

void registerStackingMetaTypes();
