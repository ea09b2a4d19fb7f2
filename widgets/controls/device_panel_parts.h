#pragma once

#include <functional>

class HalcytePanelOsdController;
class QString;
class QWidget;

namespace Solvenor {
class OperationDelegate;
} // namespace Solvenor

// What the device panel and its controls need of the application object:
// the on-screen display controller, the colour-uniformity operation
// delegate, and the current-profile display that the profile pages supply.
// Each slot is filled once at start-up; an empty slot, or one that gives
// null, leaves its piece inert (the remote control sends nothing, a profile
// value gets no editor and its name shows as plain text). GUI thread only.
struct DevicePanelParts
{
    std::function<HalcytePanelOsdController*()> osdController;
    std::function<Solvenor::OperationDelegate*()> operationDelegate;
    // The widget that shows the current colour-uniformity profile with its
    // "Change..." button, and the setter of the profile name it shows.
    std::function<QWidget*(Solvenor::OperationDelegate& delegate, QWidget* parent)> currentProfileDisplay;
    std::function<void(QWidget* display, QString const& name)> setProfileName;

    // The process's slots.
    static DevicePanelParts& get();
    // The controller, or null.
    static HalcytePanelOsdController* controller();
};
