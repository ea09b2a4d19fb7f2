/*
 * Writes a status record as one XML element whose sections follow in a fixed order: firmware,
 * hardware, network, temperatures, fans, then packet counters and cards. Fields shared by the
 * families come from the record itself, while `layout` picks the block for the rest; a layout
 * outside the three still gets the common sections, with no family rows. The helpers write to the
 * same writer in turn, so element order is call order and each start needs its matching end.
 * Sensor and fan readings go through the record's getters, and a missing one becomes a default
 * value.
 */
#include "processor_status.h"
#include "processor_status_values.h"

#include <halcyte_objects/processor/processor_status_texts.h>
#include <halcyte_objects/xml/halcyte_xml.h>

#include <QCoreApplication>
#include <QXmlStreamWriter>

#include <algorithm>

namespace Tag = HalcyteXml::Tag;
using namespace ProcessorStatusValues;

namespace {

// The rows a layout holds: the W6 block keeps counters for six ports; the
// Pelgrave block carries counters and Ethernet IO addresses for four. The
// port count comes from the processor unchecked, so rows past these are
// left out rather than read past the record.
constexpr std::size_t w6CounterRows = 6;
constexpr std::size_t pelgraveRows = 4;

QString translated(char const* text)
{
    // Looks the text up in the "QObject" context; a text without a translation there comes back
    // unchanged, in English.
    return QCoreApplication::translate("QObject", text);
}

QString temperature(std::optional<float> celsius)
{
    // A location without a reading shows as "0°C", the same as a real zero, so the element is
    // still written.
    return temperatureText(double(celsius.value_or(0.0f)));
}

QString fanStatus(bool ok, bool translate)
{
    char const* text = ok ? "Ok" : "Error";
    return translate ? translated(text) : QString::fromLatin1(text);
}

QString fanSpeed(unsigned int rpm)
{
    return QStringLiteral("%1rpm").arg(rpm);
}

QString yesNo(bool yes)
{
    // Stays untranslated, unlike the Present text in writeWelkCard, which goes through
    // translated().
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

void writeMacIfPresent(QXmlStreamWriter& writer, QString const& name, MacAddress const& mac)
{
    if (hasMacAddress(mac))
        writer.writeTextElement(name, macAddressText(mac));
}

void writeFpgaIfPresent(QXmlStreamWriter& writer, QString const& name, quint32 version)
{
    // A half at 0xFFFF drops the element, so a reader finds no version instead of "65535.65535".
    if (hasFpgaVersion(version))
        writer.writeTextElement(name, fpgaVersionText(version));
}

void writeCounters(QXmlStreamWriter& writer, DroppedPacketCounters const& counters, std::size_t rows)
{
    // The arrays are indexed column first, so one port's row takes the same index from all four
    // columns: index 0 becomes Port1 with four counts joined by '/'. `rows` must not pass six, the
    // length of a column; the callers clamp it. With zero rows the element is written empty.
    writer.writeStartElement(Tag::DroppedPackets);
    for (std::size_t port = 0; port < rows; ++port) {
        writer.writeTextElement(QStringLiteral("Port%1").arg(port + 1),
            QStringLiteral("%1/%2/%3/%4")
                .arg(counters[0][port])
                .arg(counters[1][port])
                .arg(counters[2][port])
                .arg(counters[3][port]));
    }
    writer.writeEndElement();
}

// Present, and while the card is fitted its revision and serial.
void writeCardStart(QXmlStreamWriter& writer, QString const& name, IoCardInfo const& card)
{
    // The element is left open so that the caller can add rows of its own; each caller must write
    // the end element, or what follows would be nested inside the card.
    writer.writeStartElement(name);
    writer.writeTextElement(Tag::Present, yesNo(card.present));
    if (card.present) {
        writer.writeTextElement(Tag::Revision, QString::number(card.revision));
        writer.writeTextElement(Tag::Serial, card.serial.toString());
    }
}

void writeW6Cards(QXmlStreamWriter& writer, W6Status const& w6)
{
    writeCardStart(writer, Tag::DVIIOCard, w6.dviCard);
    if (w6.dviCard.present)
        writer.writeTextElement(Tag::FPGAVersion, fpgaVersionText(w6.dviCardFpgaVersion));
    writer.writeEndElement();

    writeCardStart(writer, Tag::SDIIOCard, w6.sdiCard);
    writer.writeEndElement();

    writeCardStart(writer, Tag::DMXIOCard, w6.dmxCard);
    writer.writeEndElement();

    // Pointers to the shared tag strings, one for each of the four addresses; both loops below
    // index it by address, so an address array longer than four would need more tags.
    QString const* const macTags[] = {&Tag::MacAddress1, &Tag::MacAddress2, &Tag::MacAddress3, &Tag::MacAddress4};
    writeCardStart(writer, Tag::EthIOCard, w6.ethCard);
    if (w6.ethCard.present) {
        for (std::size_t i = 0; i < w6.ethCardMacs.size(); ++i)
            writer.writeTextElement(*macTags[i], macAddressText(w6.ethCardMacs[i]));
    }
    writer.writeEndElement();

    // Unlike the four cards above, an expansion card that is not fitted leaves no element at all,
    // not even Present with No.
    if (w6.ethExpansionCard.present) {
        writeCardStart(writer, Tag::EthExpIOCard, w6.ethExpansionCard);
        writer.writeTextElement(Tag::FPGAVersion, fpgaVersionText(w6.ethExpansionCardFpgaVersion));
        for (std::size_t i = 0; i < w6.ethExpansionCardMacs.size(); ++i)
            writer.writeTextElement(*macTags[i], macAddressText(w6.ethExpansionCardMacs[i]));
        writer.writeEndElement();
    }
}

void writeWelkCard(QXmlStreamWriter& writer, ProcessorStatus const& status)
{
    WelkStatus const& welk = status.welk;
    writer.writeStartElement(Tag::EthIOCard);
    writer.writeTextElement(Tag::Present, translated(welk.ethCardPresent ? "Yes" : "No"));
    if (welk.ethCardPresent) {
        writer.writeTextElement(Tag::Revision, QString::number(welk.ethCardRevision));
        writer.writeTextElement(Tag::BOMRevision, QString::number(welk.ethCardBomRevision));
        writer.writeTextElement(Tag::PHYFirmwareVersion, versionText(welk.phyFirmwareVersion));
        // Addresses 5 to 8 are not part of the dump.
        QString const* const macTags[] = {&Tag::MacAddress1, &Tag::MacAddress2, &Tag::MacAddress3, &Tag::MacAddress4};
        for (std::size_t i = 0; i < 4; ++i)
            writer.writeTextElement(*macTags[i], macAddressText(welk.ethCardMacs[i]));
    }
    writer.writeEndElement();

    // This element is written even without a card, and is then empty.
    writer.writeStartElement(Tag::EthIOCardTemperature);
    if (welk.ethCardPresent) {
        // A card other than type 0 has no sensors: its rows read 0°C.
        QString const* const tags[] = {
            &Tag::CopperPHYA, &Tag::CopperPHYB, &Tag::SFPA, &Tag::SFPB, &Tag::SFPC, &Tag::SFPD};
        // Tag i belongs to sensor location 10 + i, so the tag order must follow the location
        // order: i = 2 gives location 12, SFP A.
        for (int i = 0; i < 6; ++i)
            writer.writeTextElement(*tags[i], temperature(status.getTemperature(10 + i)));
    }
    writer.writeEndElement();

    writer.writeStartElement(Tag::Engine);
    // The 'f' format with no decimals prints the whole count: 1500000 gives "1500000ns", where 'g'
    // would turn to an exponent.
    writer.writeTextElement(
        Tag::BufferFlipDelay, QString::number(double(welk.bufferFlipDelay), 'f', 0) + QStringLiteral("ns"));
    QString const* const frameTags[] = {
        &Tag::MaxFrameTime1, &Tag::MaxFrameTime2, &Tag::MaxFrameTime3, &Tag::MaxFrameTime4};
    for (std::size_t i = 0; i < welk.maxFrameTime.size(); ++i) {
        // Nanoseconds to milliseconds: 16683333 / 1000000 is about 16.683, written as "16.68ms".
        float const milliseconds = float(welk.maxFrameTime[i]) / 1000000.0f;
        writer.writeTextElement(*frameTags[i], QString::number(double(milliseconds), 'f', 2) + QStringLiteral("ms"));
    }
    writer.writeEndElement();
}

} // namespace

void ProcessorStatus::exportAsXML(QIODevice* device) const
{
    QXmlStreamWriter writer(device);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writeXML(writer);
    writer.writeEndDocument();
}

void ProcessorStatus::writeXML(QXmlStreamWriter& writer) const
{
    // Opened here and closed by the last statement, so the caller's writer is back at its own
    // level afterwards and can go on with its document.
    writer.writeStartElement(Tag::ProcessorStatus);

    writer.writeStartElement(Tag::Firmware);
    writer.writeTextElement(Tag::FirmwareVersion, firmwareVersion.toString(false));
    writer.writeTextElement(Tag::FirmwareBuildRevision, buildRevision.toString());
    QString const bootLoader = versionText(bootLoaderVersion.major, bootLoaderVersion.minor);
    switch (layout) {
    case W6Layout:
        writer.writeTextElement(Tag::BootLoaderVersion, bootLoader);
        writer.writeTextElement(Tag::HubPICVersion, versionText(w6.hubPicVersion.major, w6.hubPicVersion.minor));
        writer.writeTextElement(
            Tag::FrontPanelVersion, versionText(w6.frontPanelVersion.major, w6.frontPanelVersion.minor));
        writeFpgaIfPresent(writer, Tag::MainFPGAVersion, w6.mainFpgaVersion);
        writeFpgaIfPresent(writer, Tag::DSPFPGAVersion, w6.dspFpgaVersion);
        break;
    case PelgraveLayout:
        writer.writeTextElement(Tag::BootLoaderVersion, bootLoader);
        writeFpgaIfPresent(writer, Tag::FPGAVersion, pelgrave.fpgaVersion);
        break;
    case WelkLayout:
        writer.writeTextElement(Tag::MainMCUVersion,
            versionText(welk.mainMcuVersion.major, welk.mainMcuVersion.minor, welk.mainMcuVersion.patch));
        writer.writeTextElement(Tag::HDMIMCUVersion,
            versionText(welk.hdmiMcuVersion.major, welk.hdmiMcuVersion.minor, welk.hdmiMcuVersion.patch));
        writeFpgaIfPresent(writer, Tag::MainFPGAVersion, welk.mainFpgaVersion);
        break;
    default:
        break;
    }
    writer.writeEndElement();

    writer.writeStartElement(Tag::Hardware);
    writer.writeTextElement(Tag::ProductType, productName(productType));
    writer.writeTextElement(Tag::SerialNumber, serialNumber.toString());
    switch (layout) {
    case W6Layout:
        writeMacIfPresent(writer, Tag::ManagementMACAddress, w6.managementMac);
        writeMacIfPresent(writer, Tag::DSPMacAddress2, w6.dspMac2);
        writeMacIfPresent(writer, Tag::MainFPGAMacAddress, w6.mainFpgaMac);
        break;
    case PelgraveLayout: {
        writeMacIfPresent(writer, Tag::ManagementMACAddress, pelgrave.managementMac);
        // The processor reports the port count, so it is cut to the four stored addresses: 6 ports
        // give 4 rows, 2 give 2. The explicit size_t is needed because std::min takes two
        // arguments of one type and portCount is a quint8.
        std::size_t const ports = std::min<std::size_t>(portCount, pelgrave.ethernetIoMacs.size());
        for (std::size_t port = 0; port < ports; ++port) {
            // A zero address is skipped but keeps its number, so port 3 stays
            // EthernetIOMacAddress3 when port 2 has none.
            writeMacIfPresent(
                writer, QStringLiteral("EthernetIOMacAddress%1").arg(port + 1), pelgrave.ethernetIoMacs[port]);
        }
        break;
    }
    case WelkLayout:
        writeMacIfPresent(writer, Tag::ManagementMACAddress, welk.managementMac);
        writeMacIfPresent(writer, Tag::FPGAMACAddressA, welk.fpgaMacA);
        writeMacIfPresent(writer, Tag::FPGAMACAddressB, welk.fpgaMacB);
        writer.writeTextElement(Tag::MainBoardRevision, QString::number(welk.mainBoardRevision));
        writer.writeTextElement(Tag::CexVendor, welk.getCexVendorString());
        writer.writeTextElement(Tag::CexModel, welk.getCexModelString());
        break;
    default:
        break;
    }
    writer.writeTextElement(Tag::DIPSwitches, Hardware::dipSwitchString(dipSwitches));
    writer.writeTextElement(Tag::BootSource, Hardware::toString(Hardware::BootSource(int(bootSource))));
    if (layout != PelgraveLayout)
        writer.writeTextElement(Tag::BootReason, Hardware::toString(Hardware::BootReason(int(bootReason))));
    // Worked out at the time of the call, so dumping the same record later can give a longer
    // uptime.
    writer.writeTextElement(Tag::Uptime, uptimeToString());
    writer.writeTextElement(Tag::UserStorageCapacity, Hardware::kilobytesToString(userStorageCapacity));
    writer.writeTextElement(Tag::UserStorageAvailable, Hardware::kilobytesToString(userStorageAvailable));
    writer.writeTextElement(Tag::SystemStorageCapacity, Hardware::kilobytesToString(systemStorageCapacity));
    writer.writeTextElement(Tag::SystemStorageAvailable, Hardware::kilobytesToString(systemStorageAvailable));
    writer.writeTextElement(Tag::CryptoStatus, translated(cryptoProgrammed ? "Programmed" : "Unprogrammed"));
    writer.writeEndElement();

    writer.writeStartElement(Tag::ManagementNetwork);
    writer.writeTextElement(Tag::IPAddress, ipv4Text(ipAddress));
    writer.writeTextElement(Tag::SubnetMask, ipv4Text(subnetMask));
    writer.writeTextElement(Tag::DefaultGateway, ipv4Text(defaultGateway));
    writer.writeEndElement();

    writer.writeStartElement(Tag::Temperature);
    // Locations are numbered separately in each family: 0 is the front sensor for W6 but the DSP
    // sensor for Pelgrave, so a number cannot move from one case to another.
    switch (layout) {
    case W6Layout:
        writer.writeTextElement(Tag::Front, temperature(getTemperature(0)));
        writer.writeTextElement(Tag::Rear, temperature(getTemperature(1)));
        writer.writeTextElement(Tag::Fpga, temperature(getTemperature(2)));
        writer.writeTextElement(Tag::DSP, temperature(getTemperature(4)));
        break;
    case PelgraveLayout:
        writer.writeTextElement(Tag::DSP, temperature(getTemperature(0)));
        break;
    case WelkLayout:
        writer.writeTextElement(Tag::Ambient, temperature(getTemperature(5)));
        writer.writeTextElement(Tag::Main, temperature(getTemperature(6)));
        writer.writeTextElement(Tag::Fpga, temperature(getTemperature(2)));
        writer.writeTextElement(Tag::PSU, temperature(getTemperature(7)));
        writer.writeTextElement(Tag::CPU, temperature(getTemperature(8)));
        writer.writeTextElement(Tag::GPU, temperature(getTemperature(9)));
        break;
    default:
        break;
    }
    writer.writeTextElement(
        Tag::OvertempState, Hardware::overtempStateToQString(Hardware::OvertempState{overtempState}));
    writer.writeEndElement();

    writer.writeStartElement(Tag::Fan);
    // The test leaves the Fan element empty for other layouts, whose fans would otherwise all read
    // Error at 0rpm.
    if (layout == W6Layout || layout == PelgraveLayout || layout == WelkLayout) {
        // The two older families' dumps keep their status words untranslated.
        bool const translate = layout == WelkLayout;
        int const fans = layout == WelkLayout ? 3 : 2;
        QString const* const tags[][2] = {
            {&Tag::Fan1Status, &Tag::Fan1Speed},
            {&Tag::Fan2Status, &Tag::Fan2Speed},
            {&Tag::Fan3Status, &Tag::Fan3Speed}};
        for (int fan = 0; fan < fans; ++fan) {
            // A fan the block cannot report counts as failed: no status gives Error, and no speed
            // gives 0rpm.
            writer.writeTextElement(*tags[fan][0], fanStatus(getFanStatus(fan).value_or(false), translate));
            writer.writeTextElement(*tags[fan][1], fanSpeed(getFanSpeed(fan).value_or(0)));
        }
    }
    writer.writeEndElement();

    // The stored rows set the limit, so W6 with a portCount of 8 writes six. Welk has no such
    // counters and gets no DroppedPackets element.
    if (layout == W6Layout)
        writeCounters(writer, w6.droppedPackets, std::min<std::size_t>(portCount, w6CounterRows));
    else if (layout == PelgraveLayout)
        writeCounters(writer, pelgrave.droppedPackets, std::min<std::size_t>(portCount, pelgraveRows));

    // The Welk writer takes the whole record, not just its block, because its card temperatures
    // come from the record's getTemperature, which looks in the block that `layout` names.
    if (layout == W6Layout)
        writeW6Cards(writer, w6);
    else if (layout == WelkLayout)
        writeWelkCard(writer, *this);

    writer.writeEndElement();
}
