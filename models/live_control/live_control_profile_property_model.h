#pragma once

#include <gorvik_widgets/models/abstract_property_model.h>

#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/stacking/stacking_error.h>
#include <halcyte_objects/stacking/stacking_mode.h>

#include <QString>

#include <map>
#include <optional>

class IpControlProfile;
class LiveControlState;
class PlatformContext;
class StackingCommunicationState;
class StackingMemberState;
class StackingProperties;
namespace Archive {
class ObjectChangeSignal;
}

// The project's external-control settings as the live-control panel shows
// them: IP control (switch, the processor's address and ports), live control
// over a lighting protocol (protocol, universe, the profile with its
// footprint and start address, the switch and the input indicator), the
// processor's stacking settings and what the stack reports, and the
// front-panel buttons. Every edit is one undoable command; the values follow
// the committed objects through the hooks. Action 0 imports template files
// into the user's library. While the stack reports errors, one notification
// per error is raised.
//
// Made by the family's platform configuration, its QObject parent, and
// registered under PropertyId 23; that configuration calls the hooks after
// each commit. GUI thread only.
class LiveControlProfilePropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        OfflineProperty = 0,
        SupportedProtocolsProperty = 1,
        ProtocolProperty = 2,
        UniverseProperty = 3,
        ProtocolTextProperty = 4,
        ProfileNameProperty = 5,
        FootprintProperty = 6,
        StartAddressProperty = 7,
        ControlListProperty = 8,
        LiveControlEnabledProperty = 9,
        InputIndicatorProperty = 10,
        IpControlEnabledProperty = 11,
        RawTcpAddressProperty = 14,
        RawTcpPortProperty = 15,
        HttpAddressProperty = 16,
        HttpPortProperty = 17,
        LastMessageValidProperty = 18,
        LastMessageTimeProperty = 19,
        StackingModeProperty = 20,
        StackIdProperty = 21,
        StackNameProperty = 22,
        MemberConnectedProperty = 23,
        StackCountProperty = 24,
        StackSummaryProperty = 25,
        StackingErrorsProperty = 26,
        ButtonsEnabledProperty = 27,
        FreezeButtonBehaviourProperty = 28,
        FreezeButtonFrameProperty = 29,
    };

    // A flag of this model: the view shows the value but takes no typing.
    static constexpr unsigned int ReadOnlyFlag = 0x4;

    LiveControlProfilePropertyModel(PlatformContext const& configuration, QObject* parent);
    ~LiveControlProfilePropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;
    // 0: the import of template files.
    QAction* action(int index) const override;
    void retranslate() override;

    // Reads every object the model shows from the current database.
    void onProjectOpened();
    void onIpControlProfileChange(Archive::ObjectChangeSignal const& signal);
    void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal);
    void onLiveControlStateChange(Archive::ObjectChangeSignal const& signal);
    void onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onStackingPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onStackingMemberStateChange(Archive::ObjectChangeSignal const& signal);
    void onStackingCommsStateChange(Archive::ObjectChangeSignal const& signal);

    void refreshIpControlProfile(IpControlProfile const& profile);
    void refresh(LiveControlProfile const& profile);
    void refreshInput(LiveControlState const& state);
    void refreshProjectProperties(ProjectProperties const& properties);
    // The connected processor's address; 0 without one.
    void refreshIpConfiguration();
    void refreshStacking(StackingProperties const& properties);
    void refreshStackingMemberState(StackingMemberState const& state);
    void refreshStackingCommsState(StackingCommunicationState const& state);
    void updateStackGroupState();
    void refreshStackGroupSummary();
    // Raises a notification for each stacking error, or clears all four when
    // there is none.
    void updateNotification();

    // Each runs one command and returns whether it ran; the first six
    // return false without a command when the value is the shown one.
    bool setProtocol(LiveControlProfile::Protocol protocol);
    bool setUniverse(unsigned int universe);
    // A name the library does not hold installs an empty template.
    bool setProfile(QString const& name);
    bool setStartAddress(unsigned int address);
    bool setLiveControlEnabled(bool enabled);
    bool setIpControlEnabled(bool enabled);
    // Records whether the latest remote I/O message was valid, and when.
    bool setLastMessageValidity(bool valid);
    bool setStackingMode(StackingMode mode);
    bool setStackingId(unsigned char id);
    bool setStackingName(QString const& name);

public slots:
    // Asks for template files and copies them into the user's library,
    // asking before replacing a file of the same name; the failures are
    // shown together at the end.
    void importProfileTemplates();

private:
    QVariant stackingValue(int propertyId) const;
    Flags stackingFlags(int propertyId) const;
    void updateProtocolText();

    bool m_offline;
    quint32 m_supportedProtocols = 0;
    qint32 m_protocol = -1;
    bool m_protocolIsArtNet = false;
    bool m_protocolIsSacn = false;
    quint32 m_universe = 0;
    QString m_protocolText;
    QString m_profileName;
    quint32 m_footprint = 0;
    quint32 m_startAddress = 0;
    bool m_liveControlEnabled = false;
    bool m_inputIndicator = false;
    bool m_inputNotice = false;
    bool m_ipControlEnabled = false;
    bool m_lastMessageValid = false;
    quint64 m_lastMessageTime = 0;
    quint16 m_rawTcpPort = 0;
    quint32 m_rawTcpAddress = 0;
    quint16 m_httpPort = 0;
    quint32 m_httpAddress = 0;

    StackingMode m_stackingMode = StackingMode::Disabled;
    quint32 m_stackId = 0;
    QString m_stackName;
    QString m_memberStackName;
    bool m_memberConnected = false;
    QString m_leaderName;
    QString m_leaderIdentifier;
    std::map<QString, QString> m_stackMembers;
    quint32 m_stackCount = 0;
    QString m_stackSummary;
    StackingErrors m_stackingErrors;

    bool m_buttonsSupported = false;
    bool m_buttonsEnabled = false;
    ProjectProperties::FreezeButtonBehaviour m_freezeButtonBehaviour = ProjectProperties::FreezeButtonBehaviour(0);
    std::optional<quint32> m_freezeButtonFrame;
    QAction* m_importAction = nullptr;
};
