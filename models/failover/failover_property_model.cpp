/*
 * Presents the failover settings and the state of both processors as numbered properties, and
 * offers actions to request a failover or reset the settings. Archive changes arrive through the
 * two change hooks, which compare the new object with cached members, recompute the derived
 * statuses and emit only for what is affected. Edits go the other way: setValue runs a command and
 * leaves the members alone, so a new value shows once the changed object comes back. State is held
 * as local and partner, and is turned into primary and backup by the current role when a property
 * is read. The local video status comes from the preset editor's input lock, with a timer counting
 * the seconds since the lock was lost.
 */
#include "failover_property_model.h"

#include <appengine/failover_actions.h>
#include <appengine/failover_request.h>
#include <models/presets/preset_editor.h>
#include <appengine/processor_identity.h>

#include <commands/archive_command.h>
#include <commands/live_controls/reset_failover_to_defaults_command.h>
#include <commands/live_controls/set_failover_enabled_command.h>
#include <commands/live_controls/set_failover_mode_enabled_command.h>
#include <commands/live_controls/set_failover_partner_timeout_command.h>
#include <commands/live_controls/set_failover_partner_video_timeout_command.h>
#include <commands/live_controls/set_failover_role_command.h>

#include <models/platform/platform_context.h>
#include <models/prompts/user_prompts.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/failover/failover_network_state.h>
#include <halcyte_objects/failover/failover_properties.h>

#include <gorvik_gui/arrow_drawing.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <os/time.h>

#include <QAction>
#include <QCoreApplication>
#include <QPainter>

#include <chrono>
#include <memory>
#include <utility>

// One id for all instances of the model, so that a later notify or clear addresses the same
// notification.
QUuid const FailoverPropertyModel::duplicateRoleNotificationId = NotificationController::createNotificationId();

namespace FailoverModelHelpers {

// Returns a value only so that the constructor can run it as the initializer of a function-local
// static, which happens once per process.
bool registerTypes()
{
    qRegisterMetaType<FailoverRole>("FailoverRole");
    qRegisterMetaType<FailoverProcessorStatus>("FailoverProcessorStatus");
    return true;
}

bool standbyOrActive(FailoverProcessorStatus status)
{
    return status == FailoverProcessorStatus::Standby || status == FailoverProcessorStatus::Active;
}

// Accepts a real FailoverRole or a plain number, as an editor may hand over either. Only the
// number 1 means Backup; 0, 2 or text that is not a number gives Primary.
FailoverRole roleFrom(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<FailoverRole>())
        return value.value<FailoverRole>();
    bool ok = false;
    unsigned int const number = value.toUInt(&ok);
    return ok && number == 1 ? FailoverRole::Backup : FailoverRole::Primary;
}

// The pixmap's side is scaled to the display and cut to whole pixels. The line's direction decides
// where the arrow points: it runs from the right edge to 0 for left, and from 0 to the right edge
// for right.
QPixmap drawArrowPixmap(bool pointingLeft)
{
    int const side = int(Gorvik::dpiScaled(16));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(HalcyteColours::lightestGrey);
    pen.setWidthF(Gorvik::dpiScaled(3));
    double const middle = side / 2.0;
    QLineF const line = pointingLeft ? QLineF(side, middle, 0, middle) : QLineF(0, middle, side, middle);
    Gorvik::drawArrow(painter, pen, QBrush(HalcyteColours::lightestGrey), Gorvik::dpiScaled(7), Gorvik::dpiScaled(9),
                      line, false);
    return pixmap;
}

// True only for an explicit Accept; Cancel or any other answer counts as a refusal.
bool askDisableAnyway()
{
    UserPrompts::Prompt prompt;
    prompt.picture = UserPrompts::Picture::Warning;
    prompt.text = QCoreApplication::translate("QObject", "Redundant processor detected.");
    prompt.informativeText = QCoreApplication::translate(
        "QObject", "To avoid network instability, please disconnect the other processor before disabling processor "
                   "redundancy.");
    prompt.acceptText = QCoreApplication::translate("QObject", "Disable Anyway");
    prompt.buttons = UserPrompts::Cancel;
    return UserPrompts::current().ask(prompt) == UserPrompts::Accept;
}

} // namespace FailoverModelHelpers

// The confirmation and the clock start with the real prompt and the system time, and both can be
// replaced through their setters. The actions are created here because refreshActions() and
// retranslate() use them without a null check.
FailoverPropertyModel::FailoverPropertyModel(PlatformContext const& configuration, PresetEditor& editor,
                                             QObject* parent)
    : AbstractPropertyModel(parent)
    , m_editor(editor)
    , m_offline(configuration.isOffline() ? 1u : 0u)
    , m_disableConfirmation(&FailoverModelHelpers::askDisableAnyway)
    , m_clock(&Time::getCurrent)
{
    static bool const registered = FailoverModelHelpers::registerTypes();
    static_cast<void>(registered);
    createActions();
    m_unlockTimer.setInterval(1000);
    connect(&m_unlockTimer, &QTimer::timeout, this, &FailoverPropertyModel::onUnlockTimerTick);
}

// The global pointer is cleared only while it still names this model's action, so a model built
// later keeps its own entry. The actions themselves are children of this object and go with it.
FailoverPropertyModel::~FailoverPropertyModel()
{
    if (HalcyteActions::requestFailover == m_requestFailoverAction)
        HalcyteActions::requestFailover = nullptr;
}

void FailoverPropertyModel::createActions()
{
    m_leftArrow = FailoverModelHelpers::drawArrowPixmap(true);
    m_rightArrow = FailoverModelHelpers::drawArrowPixmap(false);
    m_requestFailoverAction = new QAction(this);
    // Disabled until refreshActions() has seen both processors in a usable state.
    m_requestFailoverAction->setEnabled(false);
    m_requestFailoverAction->setIcon(QIcon(m_leftArrow));
    HalcyteActions::requestFailover = m_requestFailoverAction;
    connect(m_requestFailoverAction, &QAction::triggered, this, &FailoverPropertyModel::requestFailover);
    m_resetAction = new QAction(this);
    m_resetAction->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/reset_to_defaults_16x16.png")}));
    connect(m_resetAction, &QAction::triggered, this, &FailoverPropertyModel::resetToDefaults);
    // Comes last because it sets the texts of both actions, which must exist by then.
    retranslate();
}

QString FailoverPropertyModel::name() const
{
    return tr("Failover");
}

// Wraps the enum under its own type, so that a view can tell a status from a plain number.
QVariant FailoverPropertyModel::status(FailoverProcessorStatus status) const
{
    return QVariant::fromValue(status);
}

// Reads cached members only. Each primary or backup property picks the local or the partner member
// by role: on a backup processor, PrimaryStatusProperty is the partner's status and
// BackupStatusProperty the local one.
QVariant FailoverPropertyModel::value(int propertyId) const
{
    bool const primary = !isBackup();
    unsigned int const unlocked = unsigned(m_unlockedSeconds);
    switch (propertyId) {
    case OfflineProperty:
        return m_offline;
    case EnabledProperty:
        return m_enabled;
    case RoleProperty:
        return QVariant::fromValue(m_role);
    case PartnerFailModeProperty:
    case PartnerVideoFailModeProperty:
    case ButtonPressModeProperty:
        // The mode ids must stay consecutive and in the order of m_modes, since the index is the
        // distance from PartnerFailModeProperty. setValue() and refreshFailoverProperties() count
        // on the same order.
        return m_modes[std::size_t(propertyId - PartnerFailModeProperty)];
    case PreferPrimaryModeProperty:
        // A backup reports false whatever is stored. The stored mode is kept, so it shows again
        // when the role returns to primary.
        return primary && m_modes[3];
    case PartnerTimeoutProperty:
        return m_partnerTimeout;
    case PartnerVideoTimeoutProperty:
        return m_partnerVideoTimeout;
    case PartnerIdentityProperty:
        // Invalid while failover is off or no partner is present, even if an identity text is
        // still cached.
        return m_enabled && m_partnerPresent ? QVariant(m_partnerIdentity) : QVariant();
    case PrimaryStatusProperty:
        return status(primary ? m_localStatus : m_partnerStatus);
    case PrimaryLostForProperty:
        // The local processor is never counted as lost, so its side is always 0; only the partner
        // has a lost time.
        return primary ? 0u : m_partnerLostFor;
    case PrimaryVideoStatusProperty:
        return status(primary ? m_localVideoStatus : m_partnerVideoStatus);
    case PrimaryVideoLostForProperty:
        // For the local side the time is the seconds since the input lock was lost; for the
        // partner it is the figure from the network state.
        return primary ? unlocked : m_partnerVideoLostFor;
    case BackupStatusProperty:
        return status(primary ? m_partnerStatus : m_localStatus);
    case BackupLostForProperty:
        return primary ? m_partnerLostFor : 0u;
    case BackupVideoStatusProperty:
        return status(primary ? m_partnerVideoStatus : m_localVideoStatus);
    case BackupVideoLostForProperty:
        return primary ? m_partnerVideoLostFor : unlocked;
    default:
        return QVariant();
    }
}

// Returns what the command reports, or false for a property that cannot be set, such as a status.
// No member changes here.
bool FailoverPropertyModel::setValue(int propertyId, QVariant const& value)
{
    using std::chrono::seconds;
    switch (propertyId) {
    case EnabledProperty:
        // The command receives the question as a callback and not an answer, so it decides whether
        // the user is asked at all.
        return ArchiveCommand::execute(
            std::make_unique<SetFailoverEnabled>(value.toBool(), [this] { return confirmDisable(); }));
    case RoleProperty:
        return ArchiveCommand::execute(std::make_unique<SetFailoverRole>(FailoverModelHelpers::roleFrom(value)));
    case PartnerFailModeProperty:
    case PartnerVideoFailModeProperty:
    case ButtonPressModeProperty:
    case PreferPrimaryModeProperty:
        // The distance from the first mode id is cast straight to FailoverMode, so the enum has to
        // follow the order of the property ids.
        return ArchiveCommand::execute(
            std::make_unique<SetFailoverModeEnabled>(FailoverMode(propertyId - PartnerFailModeProperty), value.toBool()));
    case PartnerTimeoutProperty:
        return ArchiveCommand::execute(std::make_unique<SetFailoverPartnerTimeout>(seconds(value.toInt())));
    case PartnerVideoTimeoutProperty:
        return ArchiveCommand::execute(std::make_unique<SetFailoverPartnerVideoTimeout>(seconds(value.toInt())));
    default:
        return false;
    }
}

// On a backup the prefer-primary mode is shown but cannot be edited, matching the false that
// value() gives there.
AbstractPropertyModel::Flags FailoverPropertyModel::flags(int propertyId) const
{
    if (propertyId == PreferPrimaryModeProperty && isBackup())
        return Flags(Visible);
    return Flags(Editable | Visible);
}

QAction* FailoverPropertyModel::action(int propertyId) const
{
    switch (propertyId) {
    case RequestFailoverAction:
        return m_requestFailoverAction;
    case ResetAction:
        return m_resetAction;
    default:
        return nullptr;
    }
}

void FailoverPropertyModel::retranslate()
{
    m_requestFailoverAction->setText(tr("Failover"));
    m_resetAction->setText(tr("Reset To Defaults"));
    m_resetAction->setToolTip(tr("Reset the failover settings to defaults"));
    m_resetAction->setStatusTip(tr("Reset the failover settings to defaults"));
}

// Refreshes from the archive first, since no change signal need arrive for objects that already
// exist. The properties go first, so that the network state is judged with the current enabled
// flag and role.
void FailoverPropertyModel::onProjectOpened()
{
    Archive::ConstObjectPtr<FailoverProperties> const properties(Archive::get(Halcyte::failoverPropertiesTag));
    if (properties)
        refreshFailoverProperties(*properties);
    Archive::ConstObjectPtr<FailoverNetworkState> const state(Archive::get(Halcyte::failoverNetworkStateTag));
    if (state)
        refreshFailoverNetworkState(*state);
    currentInputLockChange(m_editor.isCurrentInputLocked());
    // Dropping earlier connections first keeps a second open from delivering each lock change
    // twice.
    disconnect(m_editor.notifier(), nullptr, this, nullptr);
    connect(m_editor.notifier(), &PresetEditorNotifier::currentInputLockChanged, this,
            &FailoverPropertyModel::currentInputLockChange);
}

// Stops following the editor and ends the count of unlocked seconds. The cached settings stay as
// they are; the next open compares against them and emits only the differences.
void FailoverPropertyModel::onProjectClosed()
{
    disconnect(m_editor.notifier(), nullptr, this, nullptr);
    m_inputLocked = false;
    m_unlockStart = 0;
    m_unlockedSeconds = 0;
    m_unlockTimer.stop();
    NotificationController::clear(duplicateRoleNotificationId);
}

// A null object or one of another type fails the cast, and the last known settings stay in place.
void FailoverPropertyModel::onFailoverPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* properties = dynamic_cast<FailoverProperties const*>(signal.newObject.object()))
        refreshFailoverProperties(*properties);
}

void FailoverPropertyModel::onFailoverNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* state = dynamic_cast<FailoverNetworkState const*>(signal.newObject.object()))
        refreshFailoverNetworkState(*state);
}

// Each member is updated before its signal goes out, because a listener may read value() at once.
// The enabled flag comes before the role; if both change, the first block emits for the sides of
// the old role and the role block then announces the statuses of both sides again.
void FailoverPropertyModel::refreshFailoverProperties(FailoverProperties const& properties)
{
    if (properties.enabled != m_enabled) {
        m_enabled = properties.enabled;
        refreshLocalStatus();
        refreshPartnerStatus();
        if (refreshLocalVideoStatus())
            emitValueChanged(localVideoStatusProperty());
        refreshPartnerVideoStatus();
        refreshActions();
        for (int const id : {EnabledProperty, PartnerIdentityProperty, PrimaryStatusProperty, BackupStatusProperty})
            emitValueChanged(id);
    }
    if (properties.role != m_role) {
        m_role = properties.role;
        emitValueChanged(RoleProperty);
        // The role alone changes what this property reads as and whether it can be edited, so both
        // are announced although the stored mode may be unchanged.
        emitValueChanged(PreferPrimaryModeProperty);
        emitFlagsChanged(PreferPrimaryModeProperty);
        for (int const id : {PartnerIdentityProperty, PrimaryStatusProperty, PrimaryVideoStatusProperty,
                             BackupStatusProperty, BackupVideoStatusProperty})
            emitValueChanged(id);
        refreshActions();
    }
    for (std::size_t mode = 0; mode < m_modes.size(); ++mode) {
        if (properties.modes[mode] != m_modes[mode]) {
            m_modes[mode] = properties.modes[mode];
            emitValueChanged(PartnerFailModeProperty + int(mode));
        }
    }
    if (unsigned(properties.partnerFailTimeout) != m_partnerTimeout) {
        m_partnerTimeout = properties.partnerFailTimeout;
        emitValueChanged(PartnerTimeoutProperty);
    }
    if (unsigned(properties.partnerVideoFailTimeout) != m_partnerVideoTimeout) {
        m_partnerVideoTimeout = properties.partnerVideoFailTimeout;
        emitValueChanged(PartnerVideoTimeoutProperty);
    }
    // Runs on every call, which also brings the notification back on reopening a project if the
    // roles still clash, since closing cleared it.
    refreshDuplicateRoleNotification();
}

// Collects what changed in two flags and recomputes the statuses once at the end, when all partner
// members are up to date. Recomputing earlier would mix new and old partner data.
void FailoverPropertyModel::refreshFailoverNetworkState(FailoverNetworkState const& state)
{
    bool statusChanged = false;
    bool videoChanged = false;
    if (state.localActive != m_localActive) {
        m_localActive = state.localActive;
        statusChanged = true;
    }
    bool const present = state.partner.has_value();
    bool const presenceChanged = present != m_partnerPresent;
    if (presenceChanged) {
        m_partnerPresent = present;
        emitValueChanged(PartnerIdentityProperty);
        statusChanged = true;
    }
    // An absent partner counts as Primary. That cannot raise the duplicate role notification by
    // itself, because the partner status is then Offline or None.
    FailoverRole const partnerRole = present ? state.partner->role : FailoverRole::Primary;
    bool const partnerRoleChanged = partnerRole != m_partnerRole;
    m_partnerRole = partnerRole;
    QString const serial = present ? state.partner->serial : QString();
    QString const name = present ? state.partner->name : QString();
    if (serial != m_partnerSerial || name != m_partnerName) {
        m_partnerSerial = serial;
        m_partnerName = name;
        m_partnerIdentity = processorIdentityText(name, serial);
        emitValueChanged(PartnerIdentityProperty);
    }
    // A new lost time sets both flags: the partner's status depends on it, and so does its video
    // status, which is None while the partner is lost.
    unsigned int const lostFor = present ? state.partner->lostFor : 0;
    if (lostFor != m_partnerLostFor) {
        m_partnerLostFor = lostFor;
        statusChanged = true;
        videoChanged = true;
    }
    if (presenceChanged)
        videoChanged = true;
    unsigned int const videoLostFor = present ? state.partner->videoLostFor : 0;
    if (videoLostFor != m_partnerVideoLostFor) {
        m_partnerVideoLostFor = videoLostFor;
        videoChanged = true;
    }
    // Kept from before the refresh, so that the notification is touched only when the partner's
    // role or status really changed and not on each new lost time.
    FailoverProcessorStatus const partnerStatusBefore = m_partnerStatus;
    if (statusChanged) {
        refreshLocalStatus();
        refreshPartnerStatus();
        refreshActions();
        emitValueChanged(PrimaryStatusProperty);
        emitValueChanged(BackupStatusProperty);
    }
    if (videoChanged)
        refreshPartnerVideoStatus();
    if (partnerRoleChanged || m_partnerStatus != partnerStatusBefore)
        refreshDuplicateRoleNotification();
}

// Starts counting when the lock goes and stops when it returns. The checks on the timer make a
// repeated call with the same state harmless: a second "unlocked" does not restart the count.
void FailoverPropertyModel::currentInputLockChange(bool locked)
{
    m_inputLocked = locked;
    if (locked && m_unlockTimer.isActive()) {
        m_unlockTimer.stop();
        m_unlockStart = 0;
        m_unlockedSeconds = 0;
    } else if (!locked && !m_unlockTimer.isActive()) {
        m_unlockStart = m_clock();
        m_unlockedSeconds = 0;
        m_unlockTimer.start();
    }
    if (refreshLocalVideoStatus())
        emitValueChanged(localVideoStatusProperty());
}

// The clock gives milliseconds and the division drops the rest: a start of 5000 and a reading of
// 8400 give 3 seconds. Measuring from the start keeps late ticks from adding up.
void FailoverPropertyModel::onUnlockTimerTick()
{
    m_unlockedSeconds = (m_clock() - m_unlockStart) / 1000;
    emitValueChanged(localVideoStatusProperty());
}

// While it is not known which processor is active, the local one is taken as Standby.
void FailoverPropertyModel::refreshLocalStatus()
{
    if (!m_enabled)
        m_localStatus = FailoverProcessorStatus::None;
    else if (m_localActive.value_or(false))
        m_localStatus = FailoverProcessorStatus::Active;
    else
        m_localStatus = FailoverProcessorStatus::Standby;
}

// The order of the tests matters: absence outranks being lost, and both outrank the active state.
// The partner is the opposite of the local processor, except that an unknown local state gives
// Standby here as well, so that neither side is shown as active on a guess.
void FailoverPropertyModel::refreshPartnerStatus()
{
    if (!m_enabled)
        m_partnerStatus = FailoverProcessorStatus::None;
    else if (!m_partnerPresent)
        m_partnerStatus = FailoverProcessorStatus::Offline;
    else if (m_partnerLostFor != 0)
        m_partnerStatus = FailoverProcessorStatus::Lost;
    else if (m_localActive.value_or(true))
        m_partnerStatus = FailoverProcessorStatus::Standby;
    else
        m_partnerStatus = FailoverProcessorStatus::Active;
}

// Returns whether the status changed and leaves the signal to the caller. With failover on, a
// missing input lock means Lost at once, with no delay.
bool FailoverPropertyModel::refreshLocalVideoStatus()
{
    FailoverProcessorStatus next = FailoverProcessorStatus::None;
    if (m_enabled)
        next = m_inputLocked ? FailoverProcessorStatus::Active : FailoverProcessorStatus::Lost;
    if (next == m_localVideoStatus)
        return false;
    m_localVideoStatus = next;
    return true;
}

// Emits by itself, unlike its local counterpart. It relies on the enabled flag, the presence and
// the lost time being updated before the call.
void FailoverPropertyModel::refreshPartnerVideoStatus()
{
    FailoverProcessorStatus next = FailoverProcessorStatus::Active;
    if (!m_enabled || !m_partnerPresent || m_partnerLostFor != 0)
        next = FailoverProcessorStatus::None;
    else if (m_partnerVideoLostFor != 0)
        next = FailoverProcessorStatus::Lost;
    if (next != m_partnerVideoStatus) {
        m_partnerVideoStatus = next;
        emitValueChanged(partnerVideoStatusProperty());
    } else if (next == FailoverProcessorStatus::Lost) {
        emitValueChanged(isBackup() ? PrimaryVideoLostForProperty : BackupVideoLostForProperty);
    }
}

// The arrow points right when the primary is taken to be active: locally Active on a primary, or
// locally Standby on a backup. Needs both statuses refreshed first. An Offline or Lost partner
// disables the action.
void FailoverPropertyModel::refreshActions()
{
    bool const pointRight = (!isBackup() && m_localStatus == FailoverProcessorStatus::Active)
                            || (isBackup() && m_localStatus == FailoverProcessorStatus::Standby);
    m_requestFailoverAction->setIcon(QIcon(pointRight ? m_rightArrow : m_leftArrow));
    m_requestFailoverAction->setEnabled(m_enabled && FailoverModelHelpers::standbyOrActive(m_localStatus)
                                        && FailoverModelHelpers::standbyOrActive(m_partnerStatus));
}

// Needs equal roles and a partner in Standby or Active. With a partner that is absent or lost, its
// role is no evidence of a clash, so the notification is cleared.
void FailoverPropertyModel::refreshDuplicateRoleNotification()
{
    if (m_role != m_partnerRole || !FailoverModelHelpers::standbyOrActive(m_partnerStatus)) {
        NotificationController::clear(duplicateRoleNotificationId);
        return;
    }
    bool const backup = m_role == FailoverRole::Backup;
    Notification notification;
    // The text is a function, translated when it is called. It captures only the flag by value and
    // not the model, so it does not depend on the model's lifetime.
    notification.text = [backup] {
        QString const role = backup ? QCoreApplication::translate("FailoverPropertyModel", "backup")
                                    : QCoreApplication::translate("FailoverPropertyModel", "primary");
        return QCoreApplication::translate("FailoverPropertyModel", "Both redundant processors are set to %1.")
            .arg(role);
    };
    notification.action = HalcyteActions::showFailoverProperties;
    notification.type = Notification::Error;
    notification.flags = Notification::NotDismissable;
    NotificationController::notify(notification, duplicateRoleNotificationId);
}

// With no confirmation set the answer is false, without asking.
bool FailoverPropertyModel::confirmDisable() const
{
    return m_disableConfirmation && m_disableConfirmation();
}

void FailoverPropertyModel::requestFailover()
{
    FailoverRequest::request();
}

// The members are not reset here; they follow when the changed properties reach
// refreshFailoverProperties().
bool FailoverPropertyModel::resetToDefaults()
{
    return ArchiveCommand::execute(std::make_unique<ResetFailoverToDefaultsCommand>());
}

void FailoverPropertyModel::setDisableConfirmation(DisableConfirmation confirmation)
{
    m_disableConfirmation = std::move(confirmation);
}

// The clock must return milliseconds and must be callable, as it is used without a check. Swapping
// it while the unlock timer runs would measure the new clock against a start taken from the old
// one.
void FailoverPropertyModel::setClock(Clock clock)
{
    m_clock = std::move(clock);
}
