#pragma once

#include <QMetaType>
#include <QRect>
#include <QtGlobal>

class InStream;
class OutStream;

// The part of a preset that places the video on the canvas: the active area,
// its aspect-ratio lock and the scaler settings.
class ActiveAreaPreset
{
public:
    static unsigned int _getClassTag() { return 170; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The area and lock always; the scaler flag from version 254 and the
    // scaling mode from version 444.
    void load(InStream& in);
    void save(OutStream& out) const;

    bool operator==(ActiveAreaPreset const& other) const;
    bool operator!=(ActiveAreaPreset const& other) const { return !(*this == other); }
    // The scaler flag, the area or the scaling mode differ; the aspect-ratio
    // lock alone does not reshape the pipeline.
    bool requiresPipelineChange(ActiveAreaPreset const& other) const;

    QRect activeArea;
    quint8 aspectRatioLock = 0;
    // A ScalingInterpolationMode, 8 bits on the stream.
    quint32 scalingMode = 0;
    bool scalerEnabled = true;
};

// An old preset's video input part hands its active area to the preset
// through the stream's side table, as this pointer type.
Q_DECLARE_METATYPE(ActiveAreaPreset*)
