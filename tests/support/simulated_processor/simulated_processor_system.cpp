/*
 * Acts out the system operations of a processor by changing a little in-memory state, logging and
 * sending replies. handleSystemPacket sorts incoming packets: reboot and shutdown requests go
 * through answerRebootShutdown or straight to goDown, while the other operations are accepted from
 * the connected peer alone. Panel and root node packets only pile up in member containers, which
 * describePanels sums up as one line of text and clearPanels empties. Firmware loads and reboots
 * finish later, in single-shot timers that call restart, so they need a running event loop.
 */
#include "simulated_processor.h"

#include "panel_writes_digest.h"

#include <halcyte_objects/firmware/crc32b_verification_calculator.h>
#include <halcyte_objects/firmware/image_parser.h>
#include <halcyte_objects/firmware/q_byte_array_random_access_data_interface.h>
#include <halcyte_objects/vocabulary/text_constants.h>
#include <processor_comms/configure_root_node_packet.h>
#include <processor_comms/ivra_record_packet.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/reboot_shutdown_response_packet.h>
#include <processor_comms/reset_panels_packet.h>
#include <processor_comms/set_panel_parameters_packet.h>
#include <processor_comms/set_panel_parameters_packet2.h>
#include <processor_comms/single_value_packet.h>
#include <processor_comms/system_packets.h>
#include <processor_comms/test_notification_event_request_packet.h>
#include <processor_comms/test_notification_response_packet.h>

#include <gorvik_core/software_version.h>

#include <QFile>
#include <QTimer>

// Firmware loads, going down, maintenance, panels, on-screen adjustment and
// the test e-mail: what a processor does with the requests of the system
// operations.

std::optional<QString> SimulatedProcessor::firmwareVersion(QString const& path)
{
    using namespace Firmware::ImageInfoV2;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Both validation policies are None, so the version is taken from the header without asking
    // for the image data to be verified: a file with a good header and a damaged body can still
    // yield a version.
    ImageParser parser(std::make_shared<QByteArrayRandomAccessDataInterface>(file.readAll()), PlacementInfo::Transit,
                       DataValidationPolicy::None, VerificationDataValidationPolicy::None, Product::Any,
                       ImageParser::InPlaceCalculators(),
                       ImageParser::Calculators{std::make_shared<Crc32bVerificationCalculator>()}, 4096);
    SoftwareVersion version;
    // The header has to be read before its fields are asked for; the short-circuit keeps
    // getHeaderInfo from running after a failed read.
    if (parser.readAndValidateHeader() != RetCode::Ok || parser.getHeaderInfo(nullptr, &version, nullptr) != RetCode::Ok)
        return std::nullopt;
    return version.toString(QString::fromLatin1(Halcyte::versionFormat));
}

// True means the load was accepted, not that it is done: the old version stays in m_options until
// the timer fires. A file without a readable version schedules nothing, and the processor runs on
// as it was.
bool SimulatedProcessor::loadFirmware(QString const& path)
{
    std::optional<QString> const version = firmwareVersion(path);
    if (!version) {
        log(130, QStringLiteral("Firmware %1 is no image this processor can load").arg(path));
        return false;
    }
    log(132, QStringLiteral("Loading firmware %1, restarting").arg(*version));
    // The connection goes down with the old firmware; the processor comes
    // back announcing the new one.
    QTimer::singleShot(std::max(0, m_firmwareRestartMs), this, [this, next = *version]() {
        m_options.version = next;
        restart(m_firmwareRestartMs);
    });
    return true;
}

// Operation 0 is a reboot, anything else a shutdown. While m_goingDown is set, further unforced
// requests are answered with 3. A reboot clears it after m_rebootMs, just before restarting; a
// shutdown sets no timer, so the mark stays.
void SimulatedProcessor::goDown(quint8 operation)
{
    m_goingDown = operation;
    log(131, operation == 0 ? QStringLiteral("Rebooting") : QStringLiteral("Shutting down"));
    if (operation == 0)
        QTimer::singleShot(m_rebootMs, this, [this]() {
            m_goingDown.reset();
            restart(0);
        });
}

// A null digest means a request that came without a password. With a password set, a plain request
// gets 0, a wrong digest 1 and a matching one 2; with none set, the plain request gets 2 at once.
// Going down is tested before the password, so even a right digest then gets 3.
void SimulatedProcessor::answerRebootShutdown(unsigned int socketId, quint8 operation, QByteArray const* digest)
{
    // A forced answer stands for the first request only: a password that
    // follows it is taken and not answered.
    if (digest && m_rebootAnswer)
        return;
    RebootShutdownResponsePacket answer;
    answer.operation = operation;
    if (m_rebootAnswer)
        answer.result = *m_rebootAnswer;
    else if (m_goingDown)
        answer.result = 3;
    else if (!m_passwordDigest.isEmpty() && !digest)
        answer.result = 0;
    else if (!m_passwordDigest.isEmpty() && !digestMatches(*digest))
        answer.result = 1;
    else
        answer.result = 2;
    reply(socketId, &answer);
    // A forced answer is only an answer: even a forced 2 leaves the processor up. The reply is
    // sent first, ahead of the change of state.
    if (!m_rebootAnswer && answer.result == 2)
        goDown(operation);
}

// Returns true when the packet was dealt with here, even if nothing was sent back, and false when
// it was not.
bool SimulatedProcessor::handleSystemPacket(unsigned int socketId, ProcessorCommsPacket const& packet, bool fromPeer)
{
    switch (packet.packetType()) {
    case RebootPacket::TypeCode:
    case ShutdownPacket::TypeCode: {
        quint8 const operation = packet.packetType() == RebootPacket::TypeCode ? 0 : 1;
        // The connected client has the right to; it is not answered.
        if (fromPeer) {
            goDown(operation);
            return true;
        }
        answerRebootShutdown(socketId, operation, nullptr);
        return true;
    }
    case RebootPasswordPacket::TypeCode:
        // The pointer leads into the packet itself, which is enough as the digest is used only
        // during the call.
        answerRebootShutdown(socketId, 0, &static_cast<RebootPasswordPacket const&>(packet).value);
        return true;
    case ShutdownPasswordPacket::TypeCode:
        answerRebootShutdown(socketId, 1, &static_cast<ShutdownPasswordPacket const&>(packet).value);
        return true;
    default:
        break;
    }
    // From here on a sender other than the peer is turned away, with no reply sent.
    if (!fromPeer)
        return false;
    // This gets the packet first, so the cases below see only what it did not take.
    if (recordIvraPacket(packet))
        return true;
    switch (packet.packetType()) {
    case RestoreFactorySettingsPacket::TypeCode: {
        log(131, QStringLiteral("Restoring factory settings"));
        // Both maintenance requests report the preset m_maintenanceResult and leave the recorded
        // state alone.
        RestoreFactorySettingsResponsePacket const answer(m_maintenanceResult);
        reply(socketId, &answer);
        return true;
    }
    case FormatInternalStoragePacket::TypeCode: {
        log(131, QStringLiteral("Formatting internal storage"));
        FormatInternalStorageResponsePacket const answer(m_maintenanceResult);
        reply(socketId, &answer);
        return true;
    }
    case FailoverRequestPacket::TypeCode:
        log(131, QStringLiteral("Failing over"));
        return true;
    case SetPanelParametersPacket::TypeCode: {
        auto const& write = static_cast<SetPanelParametersPacket const&>(packet);
        // Each device gets the full parameter list appended: 3 devices with 2 parameters add 6
        // entries. A device is entered even when the list is empty, and so counts in
        // describePanels.
        for (NodeAddress const device : write.devices) {
            std::vector<PIDValue>& entries = m_panelWrites[device];
            entries.insert(entries.end(), write.parameters.begin(), write.parameters.end());
        }
        return true;
    }
    case SetPanelParametersPacket2::TypeCode:
        // A device's entries may come in several packets: they are joined
        // in the order they arrive.
        for (auto const& [device, values] : static_cast<SetPanelParametersPacket2 const&>(packet).devices) {
            std::vector<PIDValue>& entries = m_panelWrites[device];
            entries.insert(entries.end(), values.begin(), values.end());
        }
        return true;
    case ResetPanelsPacket::TypeCode: {
        auto const& reset = static_cast<ResetPanelsPacket const&>(packet);
        m_panelResets.insert(reset.devices.begin(), reset.devices.end());
        return true;
    }
    case ConfigureRootNodePacket::TypeCode: {
        // A selection leaves only its size behind, replacing the previous one. Listed devices each
        // keep the latest configuration sent to them.
        auto const& configure = static_cast<ConfigureRootNodePacket const&>(packet);
        if (configure.bySelection)
            m_rootNodeSelection = int(configure.selection.count());
        else
            for (NodeAddress const device : configure.devices)
                m_rootNodeConfigurations[device] = configure.configuration;
        return true;
    }
    case IvraCopyRequestPacket::TypeCode: {
        IvraCopyDataPacket const answer(m_ivraData);
        reply(socketId, &answer);
        return true;
    }
    case IvraCopyDataPacket::TypeCode:
        // Replaces what was held, and is what the next copy request is answered with.
        m_ivraData = static_cast<IvraCopyDataPacket const&>(packet).value;
        return true;
    case TestNotificationEventRequestPacket::TypeCode: {
        auto const& request = static_cast<TestNotificationEventRequestPacket const&>(packet);
        // The answer echoes the server and address of the request. Case is ignored in the domain
        // check, so a server called MAIL.INVALID refuses too.
        TestNotificationResponsePacket answer;
        answer.smtpServer = request.smtpServer;
        answer.emailAddress = request.emailAddress;
        // No mail leaves this machine: a message counts as sent when it
        // names a server and an address, and the server is not in the
        // reserved ".invalid" domain, which stands for one that refuses.
        answer.result = !request.smtpServer.isEmpty() && request.emailAddress.contains(QLatin1Char('@'))
            && !request.smtpServer.endsWith(QLatin1String(".invalid"), Qt::CaseInsensitive);
        reply(socketId, &answer);
        return true;
    }
    default:
        return false;
    }
}

QString SimulatedProcessor::describePanels() const
{
    int entries = 0;
    for (auto const& device : m_panelWrites)
        entries += int(device.second.size());
    // Only configurations of size 1024 are counted, so rootnodes can be lower than the number of
    // nodes written to.
    int configured = 0;
    for (auto const& node : m_rootNodeConfigurations)
        configured += node.second.size() == 1024 ? 1 : 0;
    return QStringLiteral("devices=%1 entries=%2 digest=%3 resets=%4 rootnodes=%5 selection=%6")
        .arg(m_panelWrites.size())
        .arg(entries)
        .arg(QString::fromLatin1(panelWritesDigest(m_panelWrites)))
        .arg(m_panelResets.size())
        .arg(configured)
        .arg(m_rootNodeSelection);
}

void SimulatedProcessor::clearPanels()
{
    m_panelWrites.clear();
    m_panelResets.clear();
    m_rootNodeConfigurations.clear();
    // -1 tells "no selection received" from a selection that held 0 nodes.
    m_rootNodeSelection = -1;
}
