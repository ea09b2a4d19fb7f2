/*
 * Loads, saves and compares the input settings of a preset, leaving most of the work to
 * VideoInputProperties. Loading adds what old streams kept outside the properties: the key before
 * them and the active area after them. Saving writes the properties alone.
 */
#include "video_input_preset.h"

#include "active_area_preset.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

#include <QRect>
#include <QVariant>
#include <gorvik_core/io/tagged_value_stream.h>

namespace {

constexpr quint16 lastOuterKeyVersion = 5;
constexpr quint16 aspectRatioLockVersion = 14;
constexpr quint16 separateActiveAreaVersion = 250;

void* createVideoInputPreset()
{
    return new VideoInputPreset;
}

TagFactoryRegistrar const s_videoInputPresetFactory(VideoInputPreset::_getClassTag(), &createVideoInputPreset,
                                                    &typeid(VideoInputPreset));

} // namespace

void VideoInputPreset::load(InStream& in)
{
    quint16 const version = in.version();
    // The key has to be set before the properties load, because they choose their colour and HDR
    // defaults by its type.
    if (version <= lastOuterKeyVersion) {
        quint8 type = 0;
        in >> type >> properties.key.index;
        properties.key.type = VideoInputType(type);
    }
    readTaggedValue(in, properties);
    if (version >= separateActiveAreaVersion)
        return;
    // The area is read even when nobody takes it, so that the stream stands at the next item.
    QRect area;
    quint8 lock = 0;
    in >> area;
    if (version >= aspectRatioLockVersion)
        in >> lock;
    QVariant const owner = in.getOOBData(activeAreaPresetKey);
    if (!owner.canConvert<ActiveAreaPreset*>())
        return;
    if (ActiveAreaPreset* const activeArea = owner.value<ActiveAreaPreset*>()) {
        activeArea->activeArea = area;
        activeArea->aspectRatioLock = lock;
    }
}

void VideoInputPreset::save(OutStream& out) const
{
    writeTaggedValue(out, properties);
}

// Picture, colour and HDR differences give false, so a changed brightness alone needs no new
// pipeline.
bool VideoInputPreset::requiresPipelineChange(VideoInputPreset const& other) const
{
    VideoInputProperties const& a = properties;
    VideoInputProperties const& b = other.properties;
    return a.key != b.key || a.regionLeft != b.regionLeft || a.regionTop != b.regionTop
        || a.regionWidth != b.regionWidth || a.regionHeight != b.regionHeight || a.inputMode != b.inputMode;
}
