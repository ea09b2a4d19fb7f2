#pragma once

#include "failover_processor_status.h"

#include <halcyte_objects/failover/failover_role.h>

#include <gorvik_widgets/models/abstract_property_model.h>

#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <array>
#include <functional>
#include <optional>

class FailoverNetworkState;
class FailoverProperties;
class PlatformContext;
class PresetEditor;
class QAction;

namespace Archive {
class ObjectChangeSignal;
}

// Processor failover: this processor and a partner drive the same wall, one
// as primary and one as backup, and the active one hands over when it
// fails, loses its video or on request. The model edits the project's
// failover settings through undoable commands, shows the live state of the
// pair with the primary's figures at 10 to 13 and the backup's at 14 to 17
// (so a role change swaps what they report), times how long this
// processor's own input has been unlocked, offers the request-failover and
// reset actions, and raises an error notification while both processors
// claim the same role. GUI thread only.
class FailoverPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        OfflineProperty = 0,
        EnabledProperty = 1,
        RoleProperty = 2,
        PartnerFailModeProperty = 3,
        PartnerVideoFailModeProperty = 4,
        ButtonPressModeProperty = 5,
        PreferPrimaryModeProperty = 6,
        PartnerTimeoutProperty = 7,
        PartnerVideoTimeoutProperty = 8,
        PartnerIdentityProperty = 9,
        PrimaryStatusProperty = 10,
        PrimaryLostForProperty = 11,
        PrimaryVideoStatusProperty = 12,
        PrimaryVideoLostForProperty = 13,
        BackupStatusProperty = 14,
        BackupLostForProperty = 15,
        BackupVideoStatusProperty = 16,
        BackupVideoLostForProperty = 17,
    };
    enum Action {
        RequestFailoverAction = 0,
        ResetAction = 1,
    };

    // Raised while both processors of the pair have the same role.
    static QUuid const duplicateRoleNotificationId;

    // Asked before failover is switched off while the partner is seen;
    // whether to go on.
    using DisableConfirmation = std::function<bool()>;
    // Milliseconds on a steady clock.
    using Clock = std::function<qint64()>;

    // Takes the configuration's offline flag; the editor tells the input
    // lock and must outlive the model.
    FailoverPropertyModel(PlatformContext const& configuration, PresetEditor& editor, QObject* parent);
    ~FailoverPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;
    QAction* action(int propertyId) const override;
    void retranslate() override;

    void onProjectOpened();
    void onProjectClosed();
    void onFailoverPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onFailoverNetworkStateChange(Archive::ObjectChangeSignal const& signal);

    void refreshFailoverProperties(FailoverProperties const& properties);
    void refreshFailoverNetworkState(FailoverNetworkState const& state);
    void currentInputLockChange(bool locked);

    // Asks the application to swap the active processor of the pair.
    void requestFailover();
    // Puts every failover setting back to its default as one undoable step.
    bool resetToDefaults();

    // A message box until replaced (tests answer it directly).
    void setDisableConfirmation(DisableConfirmation confirmation);
    // The process clock until replaced.
    void setClock(Clock clock);
    // The once-a-second re-announcement of the unlocked input's status and
    // duration; the timer calls it while the input is unlocked.
    void onUnlockTimerTick();
    bool isUnlockTimerRunning() const { return m_unlockTimer.isActive(); }

private:
    bool isBackup() const { return m_role == FailoverRole::Backup; }
    int localVideoStatusProperty() const { return isBackup() ? BackupVideoStatusProperty : PrimaryVideoStatusProperty; }
    int partnerVideoStatusProperty() const
    {
        return isBackup() ? PrimaryVideoStatusProperty : BackupVideoStatusProperty;
    }
    QVariant status(FailoverProcessorStatus status) const;

    void createActions();
    void refreshLocalStatus();
    void refreshPartnerStatus();
    // Whether the local video status changed.
    bool refreshLocalVideoStatus();
    void refreshPartnerVideoStatus();
    void refreshActions();
    void refreshDuplicateRoleNotification();
    bool confirmDisable() const;

    PresetEditor& m_editor;
    unsigned int m_offline;

    // The project's failover settings as last read.
    bool m_enabled = false;
    FailoverRole m_role = FailoverRole::Primary;
    std::array<bool, 4> m_modes{};
    unsigned int m_partnerTimeout = 1;
    unsigned int m_partnerVideoTimeout = 1;

    // The pair's live state as last read.
    std::optional<bool> m_localActive;
    bool m_partnerPresent = false;
    FailoverRole m_partnerRole = FailoverRole::Primary;
    QString m_partnerSerial;
    QString m_partnerName;
    QString m_partnerIdentity;
    unsigned int m_partnerLostFor = 0;
    unsigned int m_partnerVideoLostFor = 0;

    FailoverProcessorStatus m_localStatus = FailoverProcessorStatus::None;
    FailoverProcessorStatus m_partnerStatus = FailoverProcessorStatus::None;
    FailoverProcessorStatus m_localVideoStatus = FailoverProcessorStatus::None;
    FailoverProcessorStatus m_partnerVideoStatus = FailoverProcessorStatus::None;

    bool m_inputLocked = false;
    qint64 m_unlockStart = 0;
    qint64 m_unlockedSeconds = 0;
    QTimer m_unlockTimer;

    QAction* m_requestFailoverAction = nullptr;
    QAction* m_resetAction = nullptr;
    QPixmap m_leftArrow;
    QPixmap m_rightArrow;

    DisableConfirmation m_disableConfirmation;
    Clock m_clock;
};
