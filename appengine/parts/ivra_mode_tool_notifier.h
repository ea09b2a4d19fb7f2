#pragma once

#include <halcyte_objects/ivra/ivra_key_table.h>

#include <QMetaType>
#include <QObject>

// Carried by the nudge signal, also across queued connections.
Q_DECLARE_METATYPE(Halcyte::IvraAdjustmentType)

// The change notices of the on-screen colour adjustment tool, for the panels
// that follow it (the adjustment controls and the side panel), which sit
// beside the canvas scene rather than above it. The tool owns it and emits
// through it; GUI thread only.
class IvraModeToolNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // The set of active adjustments (the held adjustment keys) changed.
    void adjustmentMaskChanged();
    // Asks the control of the type to turn its wheel by value steps.
    void nudgeThumbWheel(Halcyte::IvraAdjustmentType type, int value);
    void onSeamSelectionStateChanged(bool verticalSelected, bool horizontalSelected);
    // The pattern colour (0 white to 6 yellow) the panels show.
    void currentColourChanged(int colour);
    // The tool's mode, a Halcyte::IvraModeFlags value.
    void emitIvraModeChange(int mode);
};
