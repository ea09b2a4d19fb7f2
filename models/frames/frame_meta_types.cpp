/*
 * Registers the frame value types with Qt by name.
 */
#include "frame_meta_types.h"

void registerFrameMetaTypes()
{
    // The static initialiser runs on the first call only, so each model constructor may call this
    // freely.
    static bool const registered = [] {
        qRegisterMetaType<FrameId>("FrameId");
        qRegisterMetaType<std::optional<FrameId>>("std::optional<FrameId>");
        qRegisterMetaType<HdrFormat>("HdrFormat");
        qRegisterMetaType<TestPatternType>("TestPatternType");
        qRegisterMetaType<TestPatternTypeOrFrame>("TestPatternTypeOrFrame");
        return true;
    }();
    Q_UNUSED(registered)
}
