// The output model's notifications and the question asked before a change of
// cable redundancy.

#include "output_property_model.h"

#include <models/prompts/user_prompts.h>

#include <appengine/halcyte_actions.h>

#include <appengine/topology/network_load_calculator.h>
#include <appengine/topology/redundancy_error_monitor.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QCoreApplication>

// These ids are set during static initialisation, whose order across source files is not fixed, so
// a static initialiser elsewhere must not rely on them.
QUuid const OutputPropertyModel::frameRateOutOfRangeNotificationId = NotificationController::createNotificationId();
QUuid const OutputPropertyModel::panelFrameRateNotificationId = NotificationController::createNotificationId();
QUuid const OutputPropertyModel::capacityOverloadNotificationId = NotificationController::createNotificationId();
QUuid const OutputPropertyModel::vqUnSupportedErrorNotificationId = NotificationController::createNotificationId();
QUuid const OutputPropertyModel::redundancyErrorNotificationId = NotificationController::createNotificationId();

namespace OutputModelNotifications {

// Both sets keep the user from dismissing the message, so it goes away only when the update
// methods below clear it. Only the network set also asks for the ticker at once.
constexpr std::uint32_t networkFlags = Notification::NotDismissable | Notification::ShowInTickerAtOnce;
constexpr std::uint32_t redundancyFlags = Notification::NotDismissable;

Notification makeError(char const* text, QAction* action, std::uint32_t flags)
{
    Notification notification;
    // Translation happens each time the text is requested, so it follows the language in use then.
    // Only the pointer is captured, so text must outlive the notification; the callers pass string
    // literals. Their QT_TRANSLATE_NOOP context has to match the one named here or the lookup
    // fails.
    notification.text = [text] { return QCoreApplication::translate("OutputPropertyModel", text); };
    notification.action = action;
    notification.type = Notification::Error;
    notification.flags = flags;
    return notification;
}

// A notification already present under id is left untouched, so repeated updates do not raise it
// again. This suits only messages whose text and action are fixed for their id, since a changed
// one would be ignored.
void raiseOnce(QUuid const& id, char const* text, QAction* action, std::uint32_t flags)
{
    if (!NotificationController::exists(id))
        NotificationController::notify(makeError(text, action, flags), id);
}

} // namespace OutputModelNotifications

void OutputPropertyModel::updateFrameRateOutOfRangeNotification()
{
    // The decision is taken from the property's own flags, so the message and the marking of the
    // output rate follow one rule. State that the flag depends on must be updated before this is
    // called.
    if (!flags(OutputFrameRateProperty).testFlag(Flag(OutOfRange))) {
        NotificationController::clear(frameRateOutOfRangeNotificationId);
        return;
    }
    OutputModelNotifications::raiseOnce(frameRateOutOfRangeNotificationId,
                                        QT_TRANSLATE_NOOP("OutputPropertyModel", "Output frame rate is out of range."),
                                        HalcyteActions::showPanelNetworkProperties,
                                        OutputModelNotifications::networkFlags);
}

void OutputPropertyModel::updatePanelFrameRateNotification()
{
    // The texts read the rate when shown, so a later rate shows at once.
    auto const rate = [this] { return m_outputFrameRate; };
    Notification notification;
    notification.type = Notification::Error;
    notification.flags = OutputModelNotifications::networkFlags;
    // A limit of 0 skips its test. The stronger case comes first: with a highest limit of 144 and
    // a common limit of 60, an output rate of 150 is beyond every panel, while 120 passes this
    // test and falls to the next one, which reports that only some panels cannot follow. A rate
    // equal to a limit raises nothing.
    if (m_fixtureMaxFrameRate != 0.0 && m_fixtureMaxFrameRate < m_outputFrameRate) {
        notification.text = [rate] {
            return QCoreApplication::translate("OutputPropertyModel",
                                               "None of the connected panels support frame rates of %1Hz or "
                                               "greater. Please reduce the frame rate.")
                .arg(rate(), 0, 'g', -1);
        };
        notification.action = HalcyteActions::showPanelNetworkProperties;
    } else if (m_fixtureCommonMaxFrameRate != 0.0 && m_outputFrameRate > m_fixtureCommonMaxFrameRate) {
        notification.text = [rate] {
            return QCoreApplication::translate("OutputPropertyModel",
                                               "Some connected panels do not support frame rates %1Hz or greater. "
                                               "Please reduce the frame rate")
                .arg(rate(), 0, 'g', -1);
        };
    } else {
        NotificationController::clear(panelFrameRateNotificationId);
        return;
    }
    // Unlike raiseOnce, this notifies even if the id exists, because the message may have to
    // change between the two cases while it is showing.
    NotificationController::notify(notification, panelFrameRateNotificationId);
}

void OutputPropertyModel::updateCapacityNotification()
{
    // The processor's own overload is enough; otherwise the outputs are asked in turn until the
    // first overloaded one. Without a calculator both steps are skipped and the notification is
    // cleared.
    bool overloaded = m_calculator && m_processorOverloaded;
    for (unsigned int output = 0; m_calculator && !overloaded && output < m_outputCount; ++output)
        overloaded = m_calculator->isOutputOverloaded(output);
    if (!overloaded) {
        NotificationController::clear(capacityOverloadNotificationId);
        return;
    }
    OutputModelNotifications::raiseOnce(
        capacityOverloadNotificationId,
        QT_TRANSLATE_NOOP("OutputPropertyModel", "Panel network capacity has been exceeded."),
        HalcyteActions::showPanelNetworkProperties, OutputModelNotifications::networkFlags);
}

void OutputPropertyModel::updateRedundancyNotifications()
{
    // The offline editor has no cabling to report on.
    if (m_offline)
        return;
    // The two checks are independent, so both messages can be present at once and each is cleared
    // by its own condition.
    if (!m_monitor.hasVQError()) {
        NotificationController::clear(vqUnSupportedErrorNotificationId);
    } else {
        OutputModelNotifications::raiseOnce(
            vqUnSupportedErrorNotificationId,
            QT_TRANSLATE_NOOP("OutputPropertyModel", "VQ panels currently do not support cable redundancy."),
            HalcyteActions::showRedundancyErrors, OutputModelNotifications::redundancyFlags);
    }
    if (m_monitor.badRedundancyConnections().empty()) {
        NotificationController::clear(redundancyErrorNotificationId);
    } else {
        OutputModelNotifications::raiseOnce(
            redundancyErrorNotificationId,
            QT_TRANSLATE_NOOP("OutputPropertyModel", "Errors in the network topology were detected."),
            HalcyteActions::showRedundancyErrors, OutputModelNotifications::redundancyFlags);
    }
}

// Clears every id defined in this file, raised or not. A new notification id has to be added to
// this list or its message would be left standing.
void OutputPropertyModel::clearNotifications()
{
    for (QUuid const& id : {frameRateOutOfRangeNotificationId, panelFrameRateNotificationId,
                            capacityOverloadNotificationId, vqUnSupportedErrorNotificationId,
                            redundancyErrorNotificationId})
        NotificationController::clear(id);
}

bool OutputPropertyModel::willDisableDetectedLoop(unsigned int currentMask, unsigned int newMask) const
{
    // Keeps the loops that are on now and off afterwards. With current 0110 and new 0010 the
    // result is 0100, so only loop 2 is examined. Loops being switched on don't matter here.
    unsigned int const switchedOff = currentMask & ~newMask;
    if (switchedOff == 0)
        return false;
    Archive::ConstObjectPtr<PanelNetworkState> const state(Archive::get(Halcyte::panelNetworkStateTag));
    // Without a network state no cable loop can be detected, so the answer is no.
    if (!state)
        return false;
    unsigned int const loops = m_definition.getRedundantLoopCount();
    // The limit of 32 keeps the shift below within the width of the mask, as a shift by 32 or more
    // is undefined.
    for (unsigned int loop = 0; loop < loops && loop < 32; ++loop) {
        if (!(switchedOff & (1u << loop)))
            continue;
        LoopCableRedundancyState const found = m_definition.getLoopCableRedundancyState(loop, state->channelLoopState());
        // The state is optional: a loop without one does not count as detected, and neither does
        // one in any state other than Loop.
        if (found && *found == CableRedundancyState::Loop)
            return true;
    }
    return false;
}

bool OutputPropertyModel::confirmRedundancyChange(unsigned int currentMask, unsigned int newMask,
                                                  QString const& title) const
{
    // Offline there is no connected panel to disturb, so the change is accepted without asking.
    if (m_offline)
        return true;
    QString text = QCoreApplication::translate(
        "QObject", "Switching redundancy mode will temporarily disrupt video on all connected panels on all ports.");
    QString informative;
    if (willDisableDetectedLoop(currentMask, newMask)) {
        // When a cabled loop would lose its redundancy, the general disruption warning moves into
        // the detail text behind the advice to disconnect. It must be appended before text is
        // replaced below, or it would be lost.
        informative = QCoreApplication::translate("QObject",
                                                  "To avoid network instability, please disconnect cable loops "
                                                  "before disabling cable redundancy.")
                      + QStringLiteral("\n\n") + text;
        text = QCoreApplication::translate("QObject", "Redundant cable loops detected.");
    }
    UserPrompts::Prompt prompt;
    prompt.title = title;
    prompt.picture = UserPrompts::Picture::Warning;
    prompt.text = text;
    prompt.informativeText = informative;
    prompt.acceptText = QCoreApplication::translate("QObject", "Continue");
    prompt.buttons = UserPrompts::Cancel;
    // Anything but Cancel counts as consent, so a button added to the prompt would also be taken
    // as a yes.
    return UserPrompts::current().ask(prompt) != UserPrompts::Cancel;
}
