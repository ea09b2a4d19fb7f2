#pragma once

#include <halcyte_objects/video/blinkward_settings.h>
#include <halcyte_objects/video/frame_remapping_settings.h>
#include <halcyte_objects/video/video_common.h>

#include <QMetaType>
#include <QVariant>

#include <optional>

// The value types of the output stage's properties, as QVariant carries them.
Q_DECLARE_METATYPE(PhaseOffsetType)
Q_DECLARE_METATYPE(FrameRemappingSettings::FrameRemappingType)
Q_DECLARE_METATYPE(BlinkwardSettings::BlinkwardViewer)
Q_DECLARE_METATYPE(BlinkwardSettings::BlinkwardMode)
Q_DECLARE_METATYPE(BlinkwardSettings::CameraSensorType)
Q_DECLARE_METATYPE(BlinkwardSettings::DarkTimeMode)
Q_DECLARE_METATYPE(BlinkwardSettings::MsAsDouble)
Q_DECLARE_METATYPE(std::optional<BlinkwardSettings::MsAsDouble>)

namespace OutputMetaTypes {

// Registers the types above once; the model's constructor calls it.
void registerAll();

// The value as T when the variant holds a T, else its number converted to
// T; 0 when it holds no number.
template <typename T>
T enumFrom(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<T>())
        return value.value<T>();
    bool ok = false;
    unsigned int const number = value.toUInt(&ok);
    return T(ok ? number : 0u);
}

// The duration the variant holds, else its number as milliseconds; 0 when it
// holds no number.
BlinkwardSettings::MsAsDouble durationFrom(QVariant const& value);

} // namespace OutputMetaTypes
