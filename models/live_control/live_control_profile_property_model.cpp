/*
 * Keeps a cached copy of the project's control, IP, stacking and button state and offers it as
 * numbered properties. Reads are answered from the members. Writes, except for the last-message
 * validity, run an archive command and leave the cache alone; the change hooks then hand the
 * committed object to a refresh method, which compares it with the cache, stores what differs and
 * announces it. Opening a project goes through the same refresh methods, so a view follows edits,
 * undo and a newly opened project along one path.
 */
#include "live_control_profile_property_model.h"

#include "live_control_meta_types.h"
#include "live_control_template_access.h"

#include <models/stages/stacking_meta_types.h>

#include <models/platform/platform_context.h>

#include <commands/archive_command.h>
#include <commands/live_controls/set_buttons_enabled_command.h>
#include <commands/live_controls/set_freeze_button_behaviour_command.h>
#include <commands/live_controls/set_freeze_button_frame_command.h>
#include <commands/live_controls/set_ip_control_enabled_command.h>
#include <commands/live_controls/set_live_control_enabled_command.h>
#include <commands/live_controls/set_live_control_profile_command.h>
#include <commands/live_controls/set_live_control_profile_protocol_command.h>
#include <commands/live_controls/set_live_control_start_address_command.h>
#include <commands/live_controls/set_live_control_universe_command.h>
#include <commands/live_controls/set_stack_id_command.h>
#include <commands/live_controls/set_stacking_mode_command.h>
#include <commands/live_controls/set_stacking_name_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/project/ip_control_profile.h>
#include <halcyte_objects/live_control/live_control_state.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/stacking/stacking_communication_state.h>
#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>

#include <processor_comms/remote_processor_comms.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <os/network.h>
#include <os/time.h>

#include <QAction>

#include <memory>

namespace {

// Bits 9 to 11 of the platform's first capability word: the protocols.
constexpr quint64 liveControlProtocolBits = 0xE00;
// The largest universe or start address accepted, as both commands take an unsigned short.
constexpr quint32 liveControlLargestField = 0xFFFF;

// Gives null when the signal has no new object or one of another type; the hooks then keep the
// cached values.
template <typename T>
T const* liveControlChangedObject(Archive::ObjectChangeSignal const& signal)
{
    return dynamic_cast<T const*>(signal.newObject.object());
}

} // namespace

void registerLiveControlMetaTypes()
{
    // The initialiser of the static runs on the first call only, so each model can call this
    // without registering the types again.
    static bool const registered = [] {
        qRegisterMetaType<ProjectProperties::FreezeButtonBehaviour>("ProjectProperties::FreezeButtonBehaviour");
        qRegisterMetaType<std::optional<FrameId>>("std::optional<FrameId>");
        return true;
    }();
    Q_UNUSED(registered)
}

LiveControlProfilePropertyModel::LiveControlProfilePropertyModel(PlatformContext const& configuration,
                                                                 QObject* parent)
    : AbstractPropertyModel(parent)
    , m_offline(configuration.isOffline())
{
    registerStackingMetaTypes();
    registerLiveControlMetaTypes();
    // Without a platform definition the supported protocols and the button support keep their
    // defaults.
    if (PlatformDefinition const* const definition = configuration.getPlatformDefinition().get()) {
        quint64 const capabilities = definition->capabilityFlags();
        // Moves bits 9 to 11 down to bits 1 to 3 and leaves bit 0 clear: 0x600 shifted by 8 is 6,
        // and 6 & 0xE stays 6. With none of the three bits set, the default mask remains.
        if (capabilities & liveControlProtocolBits)
            m_supportedProtocols = quint32((capabilities >> 8) & 0xE);
        m_buttonsSupported = definition->hasCapability(PlatformDefinition::SwitchableButtons);
    }
    // Has to exist before retranslate() runs below, which sets its text without a null check.
    m_importAction = new QAction(this);
    connect(m_importAction, &QAction::triggered, this, &LiveControlProfilePropertyModel::importProfileTemplates);
    retranslate();
}

LiveControlProfilePropertyModel::~LiveControlProfilePropertyModel() = default;

QString LiveControlProfilePropertyModel::name() const
{
    return tr("Control");
}

QVariant LiveControlProfilePropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case OfflineProperty:
        return m_offline;
    case SupportedProtocolsProperty:
        return uint(m_supportedProtocols);
    case ProtocolProperty:
        return int(m_protocol);
    case UniverseProperty:
        return uint(m_universe);
    case ProtocolTextProperty:
        return m_protocolText;
    case ProfileNameProperty:
        // A footprint of 0 means that there is no profile, and then name, footprint and start
        // address all read as an empty variant instead of an old name or number.
        return m_footprint == 0 ? QVariant() : QVariant(m_profileName);
    case FootprintProperty:
        return m_footprint == 0 ? QVariant() : QVariant(uint(m_footprint));
    case StartAddressProperty:
        return m_footprint == 0 ? QVariant() : QVariant(uint(m_startAddress));
    case LiveControlEnabledProperty:
        return m_liveControlEnabled;
    case InputIndicatorProperty:
        return m_inputIndicator;
    case IpControlEnabledProperty:
        return m_ipControlEnabled;
    case RawTcpAddressProperty:
        return QString::fromStdString(Network::ipAddressToStdString(m_rawTcpAddress));
    case RawTcpPortProperty:
        return int(m_rawTcpPort);
    case HttpAddressProperty:
        return QString::fromStdString(Network::ipAddressToStdString(m_httpAddress));
    case HttpPortProperty:
        return int(m_httpPort);
    case LastMessageValidProperty:
        return m_lastMessageValid;
    case LastMessageTimeProperty:
        return QVariant(qulonglong(m_lastMessageTime));
    case ButtonsEnabledProperty:
        return m_buttonsEnabled;
    case FreezeButtonBehaviourProperty:
        return QVariant::fromValue(m_freezeButtonBehaviour);
    case FreezeButtonFrameProperty:
        // The type is spelt out so that the variant carries the same registered type that setValue
        // asks for.
        return QVariant::fromValue(std::optional<FrameId>(m_freezeButtonFrame));
    default:
        // Ids not handled above are left to the stacking properties.
        return stackingValue(propertyId);
    }
}

bool LiveControlProfilePropertyModel::setValue(int propertyId, QVariant const& value)
{
    // False can mean that nothing had to change as well as that a value was refused: the setters
    // for protocol, universe, profile, start address and the two enabled flags return it for a
    // value equal to the cached one.
    switch (propertyId) {
    case ProtocolProperty:
        return setProtocol(LiveControlProfile::Protocol(value.toUInt()));
    case UniverseProperty:
        return setUniverse(value.toUInt());
    case ProfileNameProperty:
        return setProfile(value.toString());
    case StartAddressProperty:
        return setStartAddress(value.toUInt());
    case LiveControlEnabledProperty:
        return setLiveControlEnabled(value.toBool());
    case IpControlEnabledProperty:
        return setIpControlEnabled(value.toBool());
    case LastMessageValidProperty:
        return setLastMessageValidity(value.toBool());
    case StackingModeProperty:
        // A variant of another type that does not convert gives 0.
        return setStackingMode(value.userType() == qMetaTypeId<StackingMode>() ? value.value<StackingMode>()
                                                                               : qvariant_cast<StackingMode>(value));
    case StackIdProperty:
        return setStackingId(value.userType() == QMetaType::UChar ? value.value<uchar>() : qvariant_cast<uchar>(value));
    case StackNameProperty:
        return setStackingName(value.toString());
    case ButtonsEnabledProperty:
        return ArchiveCommand::execute(std::make_unique<SetButtonsEnabledCommand>(value.toBool()));
    case FreezeButtonBehaviourProperty: {
        using Behaviour = ProjectProperties::FreezeButtonBehaviour;
        Behaviour const behaviour
            = value.userType() == qMetaTypeId<Behaviour>() ? value.value<Behaviour>() : qvariant_cast<Behaviour>(value);
        return ArchiveCommand::execute(std::make_unique<SetFreezeButtonBehaviourCommand>(behaviour));
    }
    case FreezeButtonFrameProperty:
        // An empty optional is passed on as it is, and a variant that does not convert turns into
        // an empty optional as well.
        return ArchiveCommand::execute(
            std::make_unique<SetFreezeButtonFrameCommand>(qvariant_cast<std::optional<FrameId>>(value)));
    default:
        return false;
    }
}

AbstractPropertyModel::Flags LiveControlProfilePropertyModel::flags(int propertyId) const
{
    // Three states are used: shown can be seen but not edited, hidden lacks only the Visible bit,
    // and normal has both bits.
    Flags const shown(Visible);
    Flags const hidden(Editable);
    Flags const normal(Editable | Visible);
    switch (propertyId) {
    case UniverseProperty:
        // The same two protocols whose text carries the universe number in updateProtocolText().
        return m_protocolIsArtNet || m_protocolIsSacn ? normal : hidden;
    case ProfileNameProperty:
        // The profile cannot be exchanged while live control is enabled; it has to be switched off
        // first.
        return m_liveControlEnabled ? shown : normal;
    case StartAddressProperty:
    case ControlListProperty:
        // Without a footprint there are no channels to place or list, so both stay visible but
        // locked.
        return m_footprint != 0 ? normal : shown;
    case LiveControlEnabledProperty:
        // Needs both a protocol and a profile with channels. Two cached members decide, so
        // refresh() announces these flags again when either of them changes.
        return m_protocol == LiveControlProfile::NoProtocol || m_footprint == 0 ? shown : normal;
    case StackNameProperty:
    case StackSummaryProperty:
    case StackingErrorsProperty:
        return stackingFlags(propertyId);
    case ButtonsEnabledProperty:
        return m_buttonsSupported ? normal : hidden;
    default:
        return normal;
    }
}

QAction* LiveControlProfilePropertyModel::action(int index) const
{
    return index == 0 ? m_importAction : nullptr;
}

void LiveControlProfilePropertyModel::retranslate()
{
    m_importAction->setText(tr("Import..."));
    m_importAction->setToolTip(tr("Import Live Control profile templates"));
    refreshStackGroupSummary();
}

void LiveControlProfilePropertyModel::onProjectOpened()
{
    // An object that is missing from the archive is skipped, and the values cached for it stay as
    // they were.
    if (Archive::ConstObjectPtr<IpControlProfile> const ip{Archive::get(Halcyte::ipControlProfileTag)})
        refreshIpControlProfile(*ip);
    if (Archive::ConstObjectPtr<LiveControlProfile> const profile{Archive::get(Halcyte::liveControlProfileTag)})
        refresh(*profile);
    if (Archive::ConstObjectPtr<LiveControlState> const state{Archive::get(Halcyte::liveControlStateTag)})
        refreshInput(*state);
    if (Archive::ConstObjectPtr<StackingProperties> const stacking{Archive::get(Halcyte::stackingPropertiesTag)})
        refreshStacking(*stacking);
    if (Archive::ConstObjectPtr<StackingMemberState> const member{Archive::get(Halcyte::stackingMemberStateTag)})
        refreshStackingMemberState(*member);
    if (Archive::ConstObjectPtr<StackingCommunicationState> const comms{
            Archive::get(Halcyte::stackingCommunicationStateTag)})
        refreshStackingCommsState(*comms);
    if (Archive::ConstObjectPtr<ProjectProperties> const project{Archive::get(Halcyte::projectPropertiesTag)})
        refreshProjectProperties(*project);
}

void LiveControlProfilePropertyModel::onIpControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* profile = liveControlChangedObject<IpControlProfile>(signal))
        refreshIpControlProfile(*profile);
}

void LiveControlProfilePropertyModel::onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* profile = liveControlChangedObject<LiveControlProfile>(signal))
        refresh(*profile);
}

void LiveControlProfilePropertyModel::onLiveControlStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* state = liveControlChangedObject<LiveControlState>(signal))
        refreshInput(*state);
}

void LiveControlProfilePropertyModel::onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* properties = liveControlChangedObject<ProjectProperties>(signal))
        refreshProjectProperties(*properties);
}

void LiveControlProfilePropertyModel::refreshIpControlProfile(IpControlProfile const& profile)
{
    // Here and in the other refresh methods the member is stored before its signal goes out,
    // because a listener that reads the property back gets the member.
    if (profile.enabled != m_ipControlEnabled) {
        m_ipControlEnabled = profile.enabled;
        emitValueChanged(IpControlEnabledProperty);
    }
    if (profile.rawTcpPort != m_rawTcpPort) {
        m_rawTcpPort = profile.rawTcpPort;
        emitValueChanged(RawTcpPortProperty);
    }
    if (profile.httpPort != m_httpPort) {
        m_httpPort = profile.httpPort;
        emitValueChanged(HttpPortProperty);
    }
}

void LiveControlProfilePropertyModel::refresh(LiveControlProfile const& profile)
{
    // The protocol text is made from both protocol and universe. The flag lets a commit that
    // changes both rebuild and announce the text once, after both members are up to date.
    bool protocolOrUniverse = false;
    if (qint32(profile.protocol) != m_protocol) {
        m_protocol = qint32(profile.protocol);
        // Both flags must be right before emitFlagsChanged below, as flags() uses them to show or
        // hide the universe.
        m_protocolIsArtNet = m_protocol == LiveControlProfile::ArtNet;
        m_protocolIsSacn = m_protocol == LiveControlProfile::Sacn;
        updateNotification();
        emitValueChanged(ProtocolProperty);
        for (int id : {ProfileNameProperty, UniverseProperty, StartAddressProperty, ControlListProperty,
                       LiveControlEnabledProperty})
            emitFlagsChanged(id);
        protocolOrUniverse = true;
    }
    if (profile.universe != m_universe) {
        m_universe = profile.universe;
        emitValueChanged(UniverseProperty);
        protocolOrUniverse = true;
    }
    if (protocolOrUniverse) {
        updateProtocolText();
        emitValueChanged(ProtocolTextProperty);
    }
    if (profile.name() != m_profileName) {
        m_profileName = profile.name();
        // An empty name forces the footprint to 0, which value() and flags() take as having no
        // profile.
        quint32 const footprint = m_profileName.isEmpty() ? 0 : profile.footprint();
        // The name reads as no name without a footprint, so the footprint is
        // taken before the name is announced.
        bool const footprintChanged = footprint != m_footprint;
        m_footprint = footprint;
        emitValueChanged(ProfileNameProperty);
        if (footprintChanged) {
            emitValueChanged(FootprintProperty);
            // The three properties whose flags test the footprint.
            for (int id : {StartAddressProperty, ControlListProperty, LiveControlEnabledProperty})
                emitFlagsChanged(id);
        }
    }
    if (profile.startAddress != m_startAddress) {
        m_startAddress = profile.startAddress;
        emitValueChanged(StartAddressProperty);
    }
    if (profile.enabled != m_liveControlEnabled) {
        m_liveControlEnabled = profile.enabled;
        emitValueChanged(LiveControlEnabledProperty);
        // The flags of the profile name follow the enabled flag, so they are announced after the
        // member has changed.
        emitFlagsChanged(ProfileNameProperty);
    }
    // Runs on every refresh, whether or not a field changed, because the address comes from the
    // processor connection and not from the profile.
    refreshIpConfiguration();
}

void LiveControlProfilePropertyModel::updateProtocolText()
{
    switch (m_protocol) {
    case LiveControlProfile::Dmx:
        m_protocolText = tr("DMX");
        break;
    case LiveControlProfile::ArtNet:
        // Universe 3 gives "Art-Net 3"; only the protocol's name goes through translation.
        m_protocolText = tr("Art-Net") + QLatin1Char(' ') + QString::number(m_universe);
        break;
    case LiveControlProfile::Sacn:
        m_protocolText = tr("sACN") + QLatin1Char(' ') + QString::number(m_universe);
        break;
    case LiveControlProfile::Debug:
        m_protocolText = tr("Debug");
        break;
    default:
        // No protocol, or a value not listed above, gives an empty text in place of the previous
        // one.
        m_protocolText.clear();
        break;
    }
}

void LiveControlProfilePropertyModel::refreshIpConfiguration()
{
    // The address stays 0 unless the present connection is to a remote processor; the cast also
    // gives null when there is no connection object.
    quint32 address = 0;
    if (auto const* comms = dynamic_cast<RemoteProcessorComms const*>(ProcessorComms::instance()))
        address = comms->connectedNetworkProperties().ipAddress;
    // Raw TCP and HTTP share the one address but are separate properties, so each is compared and
    // announced by itself.
    if (address != m_rawTcpAddress) {
        m_rawTcpAddress = address;
        emitValueChanged(RawTcpAddressProperty);
    }
    if (address != m_httpAddress) {
        m_httpAddress = address;
        emitValueChanged(HttpAddressProperty);
    }
}

void LiveControlProfilePropertyModel::refreshInput(LiveControlState const& state)
{
    if (state.inputIndicator != m_inputIndicator) {
        m_inputIndicator = state.inputIndicator;
        emitValueChanged(InputIndicatorProperty);
    }
    // The notice has no value signal here; a change goes out through updateNotification().
    if (state.inputNotice != m_inputNotice) {
        m_inputNotice = state.inputNotice;
        updateNotification();
    }
}

void LiveControlProfilePropertyModel::refreshProjectProperties(ProjectProperties const& properties)
{
    // setValue sends the button properties to their commands without comparing them, so these
    // tests are what keeps an unchanged value from being announced.
    if (properties.buttonsEnabled != m_buttonsEnabled) {
        m_buttonsEnabled = properties.buttonsEnabled;
        emitValueChanged(ButtonsEnabledProperty);
    }
    if (properties.freezeButtonBehaviour != m_freezeButtonBehaviour) {
        m_freezeButtonBehaviour = properties.freezeButtonBehaviour;
        emitValueChanged(FreezeButtonBehaviourProperty);
    }
    if (properties.freezeButtonFrame != m_freezeButtonFrame) {
        m_freezeButtonFrame = properties.freezeButtonFrame;
        emitValueChanged(FreezeButtonFrameProperty);
    }
}

bool LiveControlProfilePropertyModel::setProtocol(LiveControlProfile::Protocol protocol)
{
    // m_protocol is only compared here. It changes when the commit comes back through
    // onLiveControlProfileChange, so a command that fails leaves the property at its old value.
    if (qint32(protocol) == m_protocol)
        return false;
    return ArchiveCommand::execute(std::make_unique<SetLiveControlProfileProtocolCommand>(unsigned(protocol)));
}

bool LiveControlProfilePropertyModel::setUniverse(unsigned int universe)
{
    // The profile keeps 16 bits: a larger number would land on another
    // universe.
    if (universe == m_universe || universe > liveControlLargestField)
        return false;
    // The range test makes the cast exact: 65535 passes, while 65536, which would wrap to 0, has
    // been turned away.
    return ArchiveCommand::execute(std::make_unique<SetLiveControlUniverseCommand>(static_cast<unsigned short>(universe)));
}

bool LiveControlProfilePropertyModel::setProfile(QString const& name)
{
    if (name == m_profileName)
        return false;
    // If there is no template access, or no template of that name, this default-made template is
    // what the command receives; the call is not refused.
    LiveControlProfileTemplate profileTemplate;
    if (LiveControlTemplateAccess const* const access = LiveControlTemplateAccess::get()) {
        // The optional is a local object, so its template can be moved out rather than copied.
        if (std::optional<LiveControlProfileTemplate> found = access->profileTemplate(name))
            profileTemplate = std::move(*found);
    }
    return ArchiveCommand::execute(std::make_unique<SetLiveControlProfileCommand>(std::move(profileTemplate)));
}

bool LiveControlProfilePropertyModel::setStartAddress(unsigned int address)
{
    // The same 16-bit limit as for the universe, so that the cast below cannot wrap.
    if (address == m_startAddress || address > liveControlLargestField)
        return false;
    return ArchiveCommand::execute(
        std::make_unique<SetLiveControlStartAddressCommand>(static_cast<unsigned short>(address)));
}

bool LiveControlProfilePropertyModel::setLiveControlEnabled(bool enabled)
{
    if (enabled == m_liveControlEnabled)
        return false;
    return ArchiveCommand::execute(std::make_unique<SetLiveControlEnabledCommand>(enabled));
}

bool LiveControlProfilePropertyModel::setIpControlEnabled(bool enabled)
{
    if (enabled == m_ipControlEnabled)
        return false;
    return ArchiveCommand::execute(std::make_unique<SetIpControlEnabledCommand>(enabled));
}

bool LiveControlProfilePropertyModel::setLastMessageValidity(bool valid)
{
    // Stored and announced at once, with no command and so no undo step. There is no test for an
    // equal value: a second message with the same validity still has to renew the time and reach
    // the listeners.
    m_lastMessageValid = valid;
    m_lastMessageTime = quint64(Time::millisecsSinceBoot());
    // The time has no signal of its own here, so a listener should read it again on this one. It
    // is set beforehand for that reason.
    emitValueChanged(LastMessageValidProperty);
    return true;
}

bool LiveControlProfilePropertyModel::setStackingMode(StackingMode mode)
{
    // Unlike the setters above, the three stacking setters do not compare with the present value,
    // so choosing the same mode, id or name again still runs a command.
    return ArchiveCommand::execute(std::make_unique<SetStackingModeCommand>(mode));
}

bool LiveControlProfilePropertyModel::setStackingId(unsigned char id)
{
    return ArchiveCommand::execute(std::make_unique<SetStackIdCommand>(id));
}

bool LiveControlProfilePropertyModel::setStackingName(QString const& name)
{
    return ArchiveCommand::execute(std::make_unique<SetStackingNameCommand>(name));
}
