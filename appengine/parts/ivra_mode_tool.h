#pragma once

#include <halcyte_objects/ivra/ivra_ids.h>
#include <halcyte_objects/ivra/ivra_key_table.h>

#include <vector>

class IvraModeData;
class IvraModeToolNotifier;
class QObject;
class QString;

// The canvas scene's tool of the on-screen colour adjustment mode, as far as
// the application object and the adjustment panels drive it: it mirrors the
// project's mode data into its actions, asks before the mode is left,
// filters the application's events while the mode is entered, and sends the
// adjustments that the panels' controls make. The canvas scene owns it; the
// subsystem that owns the scene implements it. GUI thread only.
class IvraModeTool
{
public:
    virtual ~IvraModeTool() = default;

    // Either pointer may be null: before is null when the data is read at
    // project activation, after is null when the data was removed.
    virtual void handleIvraModeDataChange(IvraModeData const* before, IvraModeData const* after) = 0;
    // Asks with a question box titled "Exit IVRA Mode" showing reason; on Ok
    // the tool takes itself down and true is returned, otherwise false.
    virtual bool exitIvraMode(QString const& reason) = 0;
    // The application event filter of the tool (taken out while a file
    // dialog of the mode runs).
    virtual QObject* applicationEventFilter() = 0;

    // Sends steps of one adjustment of the selected seams or modules to the
    // processor (a seam type only with seam correction on, another only with
    // module correction on).
    virtual void onColourAdjustment(Halcyte::IvraAdjustmentType type, int steps) = 0;
    // Resets one adjustment of the selected seams (after asking) or modules.
    virtual void onIvraResetAdjustment(Halcyte::IvraAdjustmentType type) = 0;
    // One entry per adjustment type (0 to 14): true while its key is held.
    virtual std::vector<bool> const& adjustmentMask() const = 0;
    virtual Halcyte::IvraModeFlags mode() const = 0;
    // The pattern colour, 0 white to 6 yellow; -1 before one is chosen.
    virtual int currentColour() const = 0;
    // The correction switches; their actions' toggled signals tell changes.
    virtual bool seamCorrectionOn() const = 0;
    virtual bool moduleCorrectionOn() const = 0;
    // The signals of the mask, nudges, seam selection, colour and mode.
    virtual IvraModeToolNotifier* notifier() = 0;
};
