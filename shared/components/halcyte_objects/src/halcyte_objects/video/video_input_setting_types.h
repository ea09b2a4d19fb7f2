#pragma once

#include <QMetaType>
#include <QtGlobal>

// The choices a preset stores for the colour handling of an HDMI input, one
// byte each in VideoInputProperties (colourFormat and quantisationRange).
enum class HdmiColourFormat : quint8 {
    FromInput = 0,
    Rgb = 1,
    YCbCr = 2,
};

enum class HdmiQuantisationRange : quint8 {
    FromInput = 0,
    Full = 1,
    Limited = 2,
};

// How the input's region is fitted into the active area (per input, in the
// preset's VideoInputProperties::inputMode).
enum class ZoomMode : quint32 {
    OneToOne = 0,
    Fit = 1,
    Fill = 2,
    Stretch = 3,
};

// The interpolation the scaler uses (ActiveAreaPreset::scalingMode).
enum class ScalingInterpolationMode : quint32 {
    Lanczos = 0,
    NearestNeighbour = 1,
};

Q_DECLARE_METATYPE(HdmiColourFormat)
Q_DECLARE_METATYPE(HdmiQuantisationRange)
Q_DECLARE_METATYPE(ScalingInterpolationMode)
