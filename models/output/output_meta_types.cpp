/*
 * Makes the output stage's enums, durations and keys known to Qt's meta-type system under fixed
 * names, and reads a duration back out of a variant.
 */
#include "output_meta_types.h"

#include <halcyte_objects/data_model/frame_rate.h>
#include <halcyte_objects/platform/cable_redundancy_state.h>
#include <halcyte_objects/video/video_input_key.h>

namespace OutputMetaTypes {

void registerAll()
{
    // The initialiser of a function-local static runs on the first call alone, so later calls cost
    // one check and register nothing again.
    static bool const registered = [] {
        qRegisterMetaType<PhaseOffsetType>("PhaseOffsetType");
        qRegisterMetaType<FrameRemappingSettings::FrameRemappingType>("FrameRemappingType");
        qRegisterMetaType<BlinkwardSettings::BlinkwardViewer>("BlinkwardViewer");
        qRegisterMetaType<BlinkwardSettings::BlinkwardMode>("BlinkwardMode");
        qRegisterMetaType<BlinkwardSettings::CameraSensorType>("CameraSensorType");
        qRegisterMetaType<BlinkwardSettings::DarkTimeMode>("DarkTimeMode");
        qRegisterMetaType<BlinkwardSettings::MsAsDouble>("BlinkwardSettings::MsAsDouble");
        qRegisterMetaType<std::optional<BlinkwardSettings::MsAsDouble>>("std::optional<BlinkwardSettings::MsAsDouble>");
        qRegisterMetaType<LoopCableRedundancyState>("LoopCableRedundancyState");
        qRegisterMetaType<FrameRate>("FrameRate");
        qRegisterMetaType<VideoInputKey>("VideoInputKey");
        return true;
    }();
    Q_UNUSED(registered)
}

BlinkwardSettings::MsAsDouble durationFrom(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<BlinkwardSettings::MsAsDouble>())
        return value.value<BlinkwardSettings::MsAsDouble>();
    bool ok = false;
    double const ms = value.toDouble(&ok);
    // The number 12.5 and the text "12.5" both give 12.5 ms.
    return BlinkwardSettings::MsAsDouble(ok ? ms : 0.0);
}

} // namespace OutputMetaTypes
