/*
 * Edits the connected processor's settings in a working copy, m_data, and sends it as a whole on
 * commit. Control signals run the setters, which write one field and mark the page dirty; the
 * network setters also update the warning about losing the connection. refresh goes the other way,
 * from the ProcessorProperties cache into m_data and the controls. m_dirty protects edits from
 * being overwritten by such a reload, and m_pendingRefresh remembers a reload that had to wait
 * because the page was hidden or dirty.
 */
#include "processor_properties_widget.h"

#include <widgets/processor_connect/direct_connect_port_edit.h>
#include <widgets/style/halcyte_style.h>

#include <gorvik_widgets/input/ip_address_edit.h>
#include <gorvik_widgets/input/ip_configuration_widget.h>
#include <os/network.h>
#include <processor_comms/processor_properties.h>
#include <processor_comms/remote_processor_comms.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <array>

namespace {

// The error text of the lowest problem bit; empty when there is none.
QString processorPropertiesErrorText(unsigned int errors)
{
    // Static data cannot hold translated text, so the entries are only marked for translation and
    // are translated when looked up. The order sets the priority: with both InvalidAddress and
    // InvalidGateway set, the result is "Invalid address".
    static constexpr std::array<std::pair<unsigned int, char const*>, 6> texts{{
        {Network::InvalidAddress, QT_TRANSLATE_NOOP("ProcessorPropertiesWidget", "Invalid address")},
        {Network::LoopbackAddress, QT_TRANSLATE_NOOP("ProcessorPropertiesWidget", "Loopback address")},
        {Network::UnknownClass, QT_TRANSLATE_NOOP("ProcessorPropertiesWidget", "Unknown class")},
        {Network::LocalAddress, QT_TRANSLATE_NOOP("ProcessorPropertiesWidget", "Local address")},
        {Network::BroadcastAddress, QT_TRANSLATE_NOOP("ProcessorPropertiesWidget", "Broadcast address")},
        {Network::InvalidGateway, QT_TRANSLATE_NOOP("ProcessorPropertiesWidget", "Invalid gateway")},
    }};
    for (auto const& [bit, text] : texts) {
        if (errors & bit)
            return QCoreApplication::translate("ProcessorPropertiesWidget", text);
    }
    // The empty text also serves to clear the error label after a successful check.
    return QString();
}

// Selects the item carrying value; none when no item does.
void selectComboValue(QComboBox* combo, int value)
{
    QSignalBlocker const blocker(combo);
    combo->setCurrentIndex(combo->findData(value, Qt::UserRole));
}

constexpr std::array<int, 6> processorLogLevels{ProcessorProps::Critical, ProcessorProps::Terse,
                                                ProcessorProps::Normal,   ProcessorProps::Extended,
                                                ProcessorProps::Verbose,  ProcessorProps::Debug};
constexpr std::array<int, 4> processorFourChoices{0, 1, 2, 3};

// This and the next two functions give the combos a plain function from int to QString, the form
// in which their item texts are requested.
QString processorLogLevelText(int value)
{
    return ProcessorProps::logLevelStrings(value);
}
QString processorKeyboardText(int value)
{
    return ProcessorProps::keyboardLayoutStrings(value);
}
QString processorResolutionText(int value)
{
    return ProcessorProps::resolutionStrings(value);
}

} // namespace

// Sets up and connects the controls but loads no values: m_pendingRefresh starts out true, so the
// first showEvent does that.
ProcessorPropertiesWidget::ProcessorPropertiesWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::ProcessorPropertiesWidget>(parent)
{
    topLayout->setContentsMargins(0, 0, 0, 0);
    networkLayout->setContentsMargins(0, 0, 0, 0);
    for (QLabel* heading : {identificationLabel, networkLabel, loggingLabel, generalLabel})
        heading->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    for (QLabel* warning : {ipConfigurationErrorLabel, commitWarningLabel, resetToDefaultWarningLabel})
        warning->setProperty(HalcyteStyle::LabelStyleProperty, 4);
    ipConfigurationWidget->setFlags(IpConfigurationWidget::OptionalDefaultGateway, true);
    commitWarningLabel->hide();
    resetToDefaultWarningLabel->hide();
    m_logLevelCombo = addEnumCombo(EnumCombo<int>::create(logLevelRaw, processorLogLevels, &processorLogLevelText));
    m_keyboardCombo =
        addEnumCombo(EnumCombo<int>::create(keyboardLayoutRaw, processorFourChoices, &processorKeyboardText));
    m_resolutionCombo =
        addEnumCombo(EnumCombo<int>::create(resolutionRaw, processorFourChoices, &processorResolutionText));
    for (QComboBox* combo : {logLevelRaw, keyboardLayoutRaw, resolutionRaw})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Set before valueChanged is connected, so that a change of range cannot mark the page dirty.
    autoLoadTimeoutEdit->setRange(0, 60);
    commitButton->setEnabled(false);
    discardButton->setEnabled(false);

    // textEdited reports typing only, not setText.
    connect(userNameEdit, &QLineEdit::textEdited, this, &ProcessorPropertiesWidget::setUserName);
    connect(ipConfigurationWidget, &IpConfigurationWidget::dhcpToggled, this,
            &ProcessorPropertiesWidget::setDhcpEnabled);
    connect(ipConfigurationWidget, &IpConfigurationWidget::ipAddressChanged, this,
            &ProcessorPropertiesWidget::setIpAddress);
    connect(ipConfigurationWidget, &IpConfigurationWidget::subnetChanged, this,
            &ProcessorPropertiesWidget::setSubnetMask);
    connect(ipConfigurationWidget, &IpConfigurationWidget::defaultGatewayChanged, this,
            &ProcessorPropertiesWidget::setDefaultGateway);
    connect(portEdit, &DirectConnect::PortEdit::portChanged, this, &ProcessorPropertiesWidget::setPort);
    // activated is emitted only when the user picks an item, so selecting a value from code does
    // not count as an edit. The other two combos are connected in the same way.
    connect(logLevelRaw, QOverload<int>::of(&QComboBox::activated), this, &ProcessorPropertiesWidget::setLogLevel);
    connect(syslogEdit, &QCheckBox::toggled, this, &ProcessorPropertiesWidget::setSyslogEnabled);
    connect(syslogAddressEdit, &IPAddressEdit::editingFinished, this, &ProcessorPropertiesWidget::setSyslogAddress);
    connect(autoLoadEdit, &QCheckBox::toggled, this, &ProcessorPropertiesWidget::setAutoLoad);
    connect(autoLoadTimeoutEdit, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ProcessorPropertiesWidget::setAutoLoadTimeout);
    connect(keyboardLayoutRaw, QOverload<int>::of(&QComboBox::activated), this,
            &ProcessorPropertiesWidget::setKeyboardLayout);
    connect(resolutionRaw, QOverload<int>::of(&QComboBox::activated), this,
            &ProcessorPropertiesWidget::setResolution);
    connect(watchdogEdit, &QCheckBox::toggled, this, &ProcessorPropertiesWidget::setWatchdogEnabled);
    connect(commitButton, &QPushButton::clicked, this, &ProcessorPropertiesWidget::commit);
    connect(discardButton, &QPushButton::clicked, this, &ProcessorPropertiesWidget::cancel);
    connect(resetToDefaultsButton, &QPushButton::clicked, this, &ProcessorPropertiesWidget::resetToDefaults);
    connect(ProcessorProperties::get(), &ProcessorProperties::changed, this,
            &ProcessorPropertiesWidget::onPropertiesChanged);
    // A virtual call made by the base class constructor cannot reach this override, so it is
    // called here.
    retranslate();
    alignLabelColumn();
}

ProcessorPropertiesWidget::~ProcessorPropertiesWidget() = default;

// Gives the label columns of three grids and of the IP widget one common width, that of the
// widest. If the IP widget reports 80 and the grids' labels want 95, 60 and 110, all four get 110.
// Only the item in row 1 of each grid is measured, so a wider label in another row is not taken
// into account.
void ProcessorPropertiesWidget::alignLabelColumn()
{
    int width = ipConfigurationWidget->getLabelColumnWidth();
    for (QGridLayout* grid : {topLayout, syslogLayout, networkLayout}) {
        // Brings the layout up to date before its items are measured.
        grid->activate();
        if (QLayoutItem* const item = grid->itemAtPosition(1, 0))
            width = std::max(width, item->sizeHint().width());
    }
    for (QGridLayout* grid : {topLayout, syslogLayout, networkLayout})
        grid->setColumnMinimumWidth(0, width);
    ipConfigurationWidget->setLabelColumnWidth(width);
}

bool ProcessorPropertiesWidget::hasUncommittedChanges()
{
    return m_dirty;
}

void ProcessorPropertiesWidget::commit()
{
    // Checked again at the moment of sending, for static addresses only. A failed check returns
    // with m_data and m_dirty unchanged, so the user can correct the entry and commit again.
    if (!m_data.dhcpEnabled) {
        unsigned int mask = m_data.subnetMask;
        unsigned int gateway = m_data.defaultGateway;
        unsigned int errors = 0;
        if (!Network::validateIPSettings(m_data.ipAddress, mask, gateway, &errors)) {
            QMessageBox::warning(this, tr("Processor"), processorPropertiesErrorText(errors));
            return;
        }
    }
    // The cache takes the edits only once the processor has them. The
    // password flag is not edited here and may have changed since the edits
    // began, so the current one is sent.
    ProcessorProps::DataV2 edited = m_data;
    edited.hasPassword = ProcessorProperties::get()->data().hasPassword;
    if (!ProcessorProperties::get()->commit(edited)) {
        QMessageBox::warning(this, tr("Processor"),
                             tr("The settings could not be sent to the processor. The changes are still pending."));
        return;
    }
    // The cache's change came while the page was still dirty; show what was sent.
    setClean();
    // On a hidden page this only leaves m_pendingRefresh set, and the next showEvent loads the
    // values.
    refresh();
}

// On a visible page refresh overwrites the edits and cleans up. On a hidden one it would return
// early and leave m_dirty set, and showEvent would then keep the edits; so the flags are set by
// hand here and m_data is replaced at the next show.
void ProcessorPropertiesWidget::cancel()
{
    if (isVisible()) {
        refresh();
        return;
    }
    m_pendingRefresh = true;
    setClean();
}

// Resets flags and buttons only; m_data keeps whatever it holds.
void ProcessorPropertiesWidget::setClean()
{
    m_valid = true;
    m_dirty = false;
    commitButton->setEnabled(false);
    discardButton->setEnabled(false);
}

void ProcessorPropertiesWidget::onPropertiesChanged()
{
    // Edits in progress are kept; the page reads the cache again once they
    // are committed or discarded.
    if (m_dirty) {
        m_pendingRefresh = true;
        return;
    }
    // If the page is hidden, refresh itself notes that a reload is due.
    refresh();
}

// Overwrites m_data, and with it any edits, without looking at m_dirty. Callers that must keep
// edits check the flag first, as onPropertiesChanged and showEvent do.
void ProcessorPropertiesWidget::refresh()
{
    if (!isVisible()) {
        m_pendingRefresh = true;
        return;
    }
    m_data = ProcessorProperties::get()->data();
    {
        QSignalBlocker const blocker(userNameEdit);
        userNameEdit->setText(m_data.userName);
    }
    refreshIpConfiguration();
    selectComboValue(logLevelRaw, m_data.logLevel);
    {
        // toggled is also emitted for changes made from code. Unblocked, this would run
        // setSyslogEnabled, which marks the page dirty and moves the focus.
        QSignalBlocker const blocker(syslogEdit);
        syslogEdit->setChecked(m_data.syslogEnabled);
    }
    {
        QSignalBlocker const blocker(syslogAddressEdit);
        syslogAddressEdit->setAddress(m_data.syslogAddress);
    }
    {
        QSignalBlocker const blocker(autoLoadEdit);
        autoLoadEdit->setChecked(m_data.autoLoadEnabled);
    }
    // With the check box's signals blocked setAutoLoad does not run, so the dependent field is
    // enabled or disabled here. The same goes for the syslog address below.
    autoLoadTimeoutEdit->setEnabled(m_data.autoLoadEnabled);
    {
        QSignalBlocker const blocker(autoLoadTimeoutEdit);
        autoLoadTimeoutEdit->setValue(int(m_data.autoLoadTimeoutSecs));
    }
    selectComboValue(keyboardLayoutRaw, m_data.keyboardLayout);
    selectComboValue(resolutionRaw, int(m_data.resolutionType));
    {
        QSignalBlocker const blocker(watchdogEdit);
        watchdogEdit->setChecked(m_data.watchdogEnabled);
    }
    syslogAddressEdit->setEnabled(m_data.syslogEnabled);
    commitWarningLabel->hide();
    resetToDefaultWarningLabel->hide();
    // A default-constructed DataV2 stands for the settings after a reset; the warning shows when
    // the network part of the current ones differs from it.
    resetToDefaultWarningLabel->setVisible(
        ProcessorProperties::networkSettingsChanged(m_data, ProcessorProps::DataV2()));
    m_pendingRefresh = false;
    // Comes last, so that a dirty mark set by a control during the reload does not survive it.
    setClean();
}

// Under DHCP the fields show the addresses the connection reports, otherwise the static ones from
// m_data, which are then validated.
void ProcessorPropertiesWidget::refreshIpConfiguration()
{
    ipConfigurationWidget->setDhcpEnabled(m_data.dhcpEnabled);
    if (m_data.dhcpEnabled) {
        // The cast gives null when there is no instance or it is of another kind;
        // default-constructed properties are then shown.
        auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
        DiscoveredProcessor::NetworkProperties const current =
            comms ? comms->connectedNetworkProperties() : DiscoveredProcessor::NetworkProperties();
        ipConfigurationWidget->setIpAddress(QHostAddress(current.ipAddress));
        ipConfigurationWidget->setSubnetMask(QHostAddress(current.subnetMask));
        ipConfigurationWidget->setDefaultGateway(QHostAddress(current.defaultGateway));
        // The error concerns static addresses, so one left from before DHCP was switched on is
        // removed.
        ipConfigurationErrorLabel->clear();
    } else {
        ipConfigurationWidget->setIpAddress(QHostAddress(m_data.ipAddress));
        ipConfigurationWidget->setSubnetMask(QHostAddress(m_data.subnetMask));
        ipConfigurationWidget->setDefaultGateway(QHostAddress(m_data.defaultGateway));
        validateIpSettings();
    }
    // A port that is not set is passed on as an empty optional, not as 0.
    portEdit->setPort(m_data.commsPort ? std::optional<unsigned short>(*m_data.commsPort)
                                       : std::optional<unsigned short>());
}

// Replaces m_data even on a hidden page, but leaves the controls and flags alone; until the next
// refresh the controls may show other values.
void ProcessorPropertiesWidget::refreshCachedData()
{
    m_data = ProcessorProperties::get()->data();
}

void ProcessorPropertiesWidget::setUserName(QString const& name)
{
    m_data.userName = name;
    setDirty();
}

void ProcessorPropertiesWidget::setDhcpEnabled(bool enabled)
{
    // Stored first, because refreshIpConfiguration reads it to choose which addresses to show.
    m_data.dhcpEnabled = enabled;
    refreshIpConfiguration();
    setDirty();
    checkDisconnect();
}

void ProcessorPropertiesWidget::setIpAddress(QHostAddress const& address)
{
    m_data.ipAddress = address.toIPv4Address();
    // Must come before setDirty, which reads m_valid to decide on the Commit button; the other way
    // round the button would reflect the previous address. The mask and gateway setters keep the
    // same order.
    validateIpSettings();
    setDirty();
    checkDisconnect();
}

void ProcessorPropertiesWidget::setSubnetMask(QHostAddress const& address)
{
    m_data.subnetMask = address.toIPv4Address();
    validateIpSettings();
    setDirty();
    checkDisconnect();
}

void ProcessorPropertiesWidget::setDefaultGateway(QHostAddress const& address)
{
    m_data.defaultGateway = address.toIPv4Address();
    validateIpSettings();
    setDirty();
    checkDisconnect();
}

void ProcessorPropertiesWidget::setPort()
{
    // Read from the control, as the slot takes no argument. An empty result clears the stored
    // port.
    std::optional<unsigned short> const port = portEdit->port();
    m_data.commsPort = port ? std::optional<quint16>(*port) : std::nullopt;
    validateIpSettings();
    setDirty();
    checkDisconnect();
}

void ProcessorPropertiesWidget::setLogLevel(int)
{
    // The index is ignored: the stored value is the one the item carries, which need not equal its
    // position.
    m_data.logLevel = quint8(m_logLevelCombo->currentValue());
    setDirty();
}

void ProcessorPropertiesWidget::setSyslogEnabled(bool enabled)
{
    m_data.syslogEnabled = enabled;
    syslogAddressEdit->setEnabled(enabled);
    // Lets the user type the address straight away. This happens only on a user's click, since
    // refresh blocks the signal.
    if (enabled)
        syslogAddressEdit->setFocus();
    setDirty();
}

void ProcessorPropertiesWidget::setSyslogAddress()
{
    m_data.syslogAddress = syslogAddressEdit->address();
    setDirty();
}

void ProcessorPropertiesWidget::setAutoLoad(bool enabled)
{
    m_data.autoLoadEnabled = enabled;
    // Switching auto load off only disables the timeout field; its value stays in m_data and is
    // there again when it is switched on.
    autoLoadTimeoutEdit->setEnabled(enabled);
    setDirty();
}

void ProcessorPropertiesWidget::setAutoLoadTimeout(int seconds)
{
    // The spin box range of 0 to 60 rules out negative values, so the conversion keeps the number.
    m_data.autoLoadTimeoutSecs = quint32(seconds);
    setDirty();
}

void ProcessorPropertiesWidget::setKeyboardLayout(int)
{
    m_data.keyboardLayout = quint8(m_keyboardCombo->currentValue());
    setDirty();
}

void ProcessorPropertiesWidget::setResolution(int)
{
    m_data.resolutionType = quint32(m_resolutionCombo->currentValue());
    setDirty();
}

void ProcessorPropertiesWidget::setWatchdogEnabled(bool enabled)
{
    m_data.watchdogEnabled = enabled;
    setDirty();
}

// Acts at once, without a commit, and gives up pending edits. With the dirty flag cleared, a
// change signal that arrives afterwards reloads the page instead of being put off.
void ProcessorPropertiesWidget::resetToDefaults()
{
    ProcessorProperties::get()->resetToDefaults();
    setClean();
}

// Updates m_valid and the error label but not the Commit button, which follows only when setDirty
// runs.
void ProcessorPropertiesWidget::validateIpSettings()
{
    // Copies: the corrections the check makes are not wanted here.
    unsigned int mask = m_data.subnetMask;
    unsigned int gateway = m_data.defaultGateway;
    unsigned int errors = 0;
    m_valid = Network::validateIPSettings(m_data.ipAddress, mask, gateway, &errors);
    ipConfigurationErrorLabel->setText(processorPropertiesErrorText(errors));
}

// With DHCP off and an invalid address, Commit is disabled while Discard stays available, so the
// user can always back out.
void ProcessorPropertiesWidget::setDirty()
{
    m_dirty = true;
    // With DHCP on the static values are not sent as the processor's
    // address, so their check does not hold the commit back.
    commitButton->setEnabled(m_data.dhcpEnabled || m_valid);
    discardButton->setEnabled(m_dirty);
}

void ProcessorPropertiesWidget::checkDisconnect()
{
    // Worked out afresh from all of m_data each time, so the warning can go away again when an
    // edit is undone.
    commitWarningLabel->setVisible(ProcessorProperties::get()->networkSettingsWillChange(m_data));
}

void ProcessorPropertiesWidget::retranslate()
{
    QString const tip = tr("TCP Port used for remote management connections to this processor, including via Direct "
                           "Connect.");
    portLabel->setToolTip(tip);
    portEdit->setToolTip(tip);
}

void ProcessorPropertiesWidget::showEvent(QShowEvent* event)
{
    TranslatableWidget<QWidget, Ui::ProcessorPropertiesWidget>::showEvent(event);
    // The widget already counts as visible during its show event, so refresh does not postpone
    // itself again. A page hidden with edits in progress comes back with them intact.
    if (m_pendingRefresh && !m_dirty)
        refresh();
}
