/*
 * Reads, writes and queries a processor's status record: a common head followed by the part of one
 * hardware layout. The layout field selects that part in read, in write and in the temperature and
 * fan queries; read takes it from the stream, and the initialise methods of the three layouts set
 * it. The binary form has no field tags, so each read must mirror its write in order and width.
 * Uptime comes from now(), whose clock can be replaced for the whole process.
 */
#include "processor_status.h"

#include <gorvik_core/io/binary_out_stream.h>
#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <os/time.h>

#include <QBuffer>

#include <atomic>

namespace {

template <std::size_t N> void readText(InStream& in, StatusText<N>& text)
{
    // The length byte may pass the capacity: the bytes are taken all the
    // same, so the rest of the record stays in step, and cut to the capacity.
    quint8 length = 0;
    in >> length;
    // A length byte cannot exceed 255, so the buffer holds any text that arrives. It starts as
    // zeros, so a read that falls short passes no stray memory on.
    std::array<unsigned char, 255> bytes{};
    if (length > 0)
        in.readRawData(bytes.data(), length);
    text.set(reinterpret_cast<char const*>(bytes.data()), length);
}

template <std::size_t N> void writeText(OutStream& out, StatusText<N> const& text)
{
    QByteArray const bytes = text.bytes();
    // The length takes one byte, so the capacity of a text must not exceed 255.
    out << quint8(bytes.size());
    if (!bytes.isEmpty())
        out.writeRawData(reinterpret_cast<unsigned char const*>(bytes.constData()), unsigned(bytes.size()));
}

// A MAC address travels as a 64-bit value whose low 48 bits are the six
// bytes, the first most significant.
void readMac(InStream& in, MacAddress& mac)
{
    quint64 value = 0;
    in >> value;
    // For 0x001122334455, i = 0 shifts by 40 bits and yields 0x00, i = 1 shifts by 32 and yields
    // 0x11, and i = 5 shifts by 0 and yields 0x55.
    for (int i = 0; i < 6; ++i)
        mac.bytes[std::size_t(i)] = std::uint8_t(value >> (8 * (5 - i)));
}

void writeMac(OutStream& out, MacAddress const& mac)
{
    quint64 value = 0;
    // Each step moves the earlier bytes up by eight bits, so the first byte ends in bits 40 to 47
    // and the top 16 bits stay 0.
    for (std::uint8_t byte : mac.bytes)
        value = (value << 8) | byte;
    out << value;
}

void readCard(InStream& in, IoCardInfo& card)
{
    in >> card.present >> card.revision;
    readText(in, card.serial);
}

void writeCard(OutStream& out, IoCardInfo const& card)
{
    // An absent card still sends its revision and serial number, so the reader needs no branch on
    // present.
    out << card.present << card.revision;
    writeText(out, card.serial);
}

// For fields held in 32 bits but sent as one byte. Streaming such a field directly would read by
// its full width and put the rest of the record out of step.
void readByte(InStream& in, quint32& value)
{
    quint8 byte = 0;
    in >> byte;
    value = byte;
}

std::optional<float> temperature(quint16 raw)
{
    // The raw value counts eighths of a degree: 330 gives 41.25. A raw 0 is a reading of 0.0, not
    // a missing one.
    return float(raw) / 8.0f;
}

template <std::size_t N> std::optional<bool> fanStatusAt(std::array<bool, N> const& fans, Hardware::FanLocation location)
{
    // The array's own size is the limit, so each layout answers for the fans it has. A fan that
    // does not exist gives no value, which callers can tell from a status of false.
    if (location < 0 || std::size_t(location) >= N)
        return std::nullopt;
    return fans[std::size_t(location)];
}

template <std::size_t N>
std::optional<unsigned int> fanSpeedAt(std::array<quint16, N> const& fans, Hardware::FanLocation location)
{
    // No value means there is no such fan, while 0 is a speed that was reported.
    if (location < 0 || std::size_t(location) >= N)
        return std::nullopt;
    return fans[std::size_t(location)];
}

QString twoDigits(quint64 value)
{
    // Pads to two places, so 7 becomes 07; a longer number is not cut.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

bool operator==(IoCardInfo const& a, IoCardInfo const& b)
{
    // Revision and serial number count even when neither card is present, so two absent cards can
    // still differ.
    return a.present == b.present && a.revision == b.revision && a.serial == b.serial;
}

// W6 ---------------------------------------------------------------------

std::optional<float> W6Status::getTemperature(Hardware::TemperatureLocation location) const
{
    // The location is the index into the array, which travels in that same order.
    if (location < 0 || std::size_t(location) >= temperatures.size())
        return std::nullopt;
    return temperature(temperatures[std::size_t(location)]);
}

std::optional<bool> W6Status::getFanStatus(Hardware::FanLocation location) const
{
    return fanStatusAt(fanStatus, location);
}

std::optional<unsigned int> W6Status::getFanSpeed(Hardware::FanLocation location) const
{
    return fanSpeedAt(fanSpeed, location);
}

// The counts of sensors, addresses and counters are not sent. Both ends take them from the array
// sizes, so changing a size changes the wire format.
void W6Status::read(InStream& in)
{
    in >> hubPicVersion.major >> hubPicVersion.minor >> frontPanelVersion.major >> frontPanelVersion.minor;
    in >> mainFpgaVersion >> dspFpgaVersion >> dviCardFpgaVersion >> ethExpansionCardFpgaVersion;
    readMac(in, mainFpgaMac);
    readMac(in, managementMac);
    readMac(in, dspMac2);
    for (quint16& t : temperatures)
        in >> t;
    in >> fanStatus[0] >> fanStatus[1] >> fanSpeed[0] >> fanSpeed[1];
    readCard(in, dviCard);
    readCard(in, sdiCard);
    readCard(in, dmxCard);
    readCard(in, ethCard);
    for (MacAddress& mac : ethCardMacs)
        readMac(in, mac);
    readCard(in, ethExpansionCard);
    for (MacAddress& mac : ethExpansionCardMacs)
        readMac(in, mac);
    // The counters travel column by column, a whole column before the next, and write uses the
    // same nesting.
    for (auto& column : droppedPackets)
        for (quint32& counter : column)
            in >> counter;
}

// Must stay in step with read: a field added, dropped or moved in one of them alone shifts all
// that follows it.
void W6Status::write(OutStream& out) const
{
    out << hubPicVersion.major << hubPicVersion.minor << frontPanelVersion.major << frontPanelVersion.minor;
    out << mainFpgaVersion << dspFpgaVersion << dviCardFpgaVersion << ethExpansionCardFpgaVersion;
    writeMac(out, mainFpgaMac);
    writeMac(out, managementMac);
    writeMac(out, dspMac2);
    for (quint16 t : temperatures)
        out << t;
    out << fanStatus[0] << fanStatus[1] << fanSpeed[0] << fanSpeed[1];
    writeCard(out, dviCard);
    writeCard(out, sdiCard);
    writeCard(out, dmxCard);
    writeCard(out, ethCard);
    for (MacAddress const& mac : ethCardMacs)
        writeMac(out, mac);
    writeCard(out, ethExpansionCard);
    for (MacAddress const& mac : ethExpansionCardMacs)
        writeMac(out, mac);
    for (auto const& column : droppedPackets)
        for (quint32 counter : column)
            out << counter;
}

// Pelgrave ----------------------------------------------------------------

std::optional<float> PelgraveStatus::getTemperature(Hardware::TemperatureLocation location) const
{
    // This layout has a single sensor, at location 0.
    if (location != 0)
        return std::nullopt;
    // The leading colons are needed because the member named temperature hides the conversion
    // function of the same name.
    return ::temperature(temperature);
}

std::optional<bool> PelgraveStatus::getFanStatus(Hardware::FanLocation location) const
{
    return fanStatusAt(fanStatus, location);
}

std::optional<unsigned int> PelgraveStatus::getFanSpeed(Hardware::FanLocation location) const
{
    return fanSpeedAt(fanSpeed, location);
}

void PelgraveStatus::read(InStream& in)
{
    readMac(in, managementMac);
    in >> fpgaVersion >> temperature;
    in >> fanStatus[0] >> fanStatus[1] >> fanSpeed[0] >> fanSpeed[1];
    for (MacAddress& mac : ethernetIoMacs)
        readMac(in, mac);
    // The four ports per column are part of the wire format; write uses the same limit, and
    // changing one alone would break the reading.
    for (auto& column : droppedPackets)
        for (std::size_t port = 0; port < 4; ++port)
            in >> column[port];
}

void PelgraveStatus::write(OutStream& out) const
{
    writeMac(out, managementMac);
    out << fpgaVersion << temperature;
    out << fanStatus[0] << fanStatus[1] << fanSpeed[0] << fanSpeed[1];
    for (MacAddress const& mac : ethernetIoMacs)
        writeMac(out, mac);
    for (auto const& column : droppedPackets)
        for (std::size_t port = 0; port < 4; ++port)
            out << column[port];
}

// Welk --------------------------------------------------------------------

namespace {
// The order of the six main-board sensors on the wire.
constexpr std::array<std::size_t, 6> welkBoardSensors{5, 6, 2, 7, 8, 9};
} // namespace

std::optional<float> WelkStatus::getTemperature(Hardware::TemperatureLocation location) const
{
    // Lists exactly the slots that read fills. Locations 0, 1, 3 and 4 lie within the numbering
    // but receive no reading, so they give no value rather than a false temperature.
    switch (location) {
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        return temperature(temperatures[std::size_t(location)]);
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        // The card's sensors are valid only on a card of type 0.
        if (ethCardType != 0)
            return std::nullopt;
        return temperature(temperatures[std::size_t(location)]);
    default:
        return std::nullopt;
    }
}

std::optional<bool> WelkStatus::getFanStatus(Hardware::FanLocation location) const
{
    return fanStatusAt(fanStatus, location);
}

std::optional<unsigned int> WelkStatus::getFanSpeed(Hardware::FanLocation location) const
{
    return fanSpeedAt(fanSpeed, location);
}

QString WelkStatus::getCexVendorString() const
{
    // The codes have gaps: 4 and 6 give "Unknown", as does a number outside the list.
    switch (cpuVendor) {
    case 0:
        return QStringLiteral("Intel");
    case 1:
        return QStringLiteral("Cyrix");
    case 2:
        return QStringLiteral("AMD");
    case 3:
        return QStringLiteral("UMC");
    case 5:
        return QStringLiteral("Centaur");
    case 7:
        return QStringLiteral("Transmeta");
    case 8:
        return QStringLiteral("NSC");
    case 9:
        return QStringLiteral("HYGON");
    case 10:
        return QStringLiteral("Zhaoxin");
    default:
        return QStringLiteral("Unknown");
    }
}

QString WelkStatus::getCexModelString() const
{
    switch (cpuModel) {
    case 0:
        return QStringLiteral("eKabini");
    case 1:
        return QStringLiteral("Steppe-Eagle");
    case 2:
        return QStringLiteral("Ryzen");
    default:
        return QStringLiteral("Unknown");
    }
}

void WelkStatus::read(InStream& in)
{
    in >> mainMcuVersion.major >> mainMcuVersion.minor >> mainMcuVersion.patch;
    in >> hdmiMcuVersion.major >> hdmiMcuVersion.minor >> hdmiMcuVersion.patch;
    in >> mainFpgaVersion >> mainBoardRevision >> cpuVendor;
    // Held in 32 bits but sent as one byte, unlike the vendor before it, which is streamed as it
    // is.
    readByte(in, cpuModel);
    readMac(in, managementMac);
    readMac(in, fpgaMacA);
    readMac(in, fpgaMacB);
    // The values do not arrive in slot order: the first goes to slot 5, the second to 6, the third
    // to 2, and the rest to 7, 8 and 9.
    for (std::size_t location : welkBoardSensors)
        in >> temperatures[location];
    in >> fanStatus[0] >> fanStatus[1] >> fanStatus[2] >> fanSpeed[0] >> fanSpeed[1] >> fanSpeed[2];
    in >> ethCardPresent >> ethCardType >> ethCardRevision >> ethCardBomRevision;
    for (quint8& part : phyFirmwareVersion)
        in >> part;
    for (MacAddress& mac : ethCardMacs)
        readMac(in, mac);
    // The card's six sensors travel whatever the card's type or presence, which keeps the form
    // fixed; getTemperature decides whether they count.
    for (std::size_t location = 10; location < 16; ++location)
        in >> temperatures[location];
    in >> bufferFlipDelay;
    for (quint32& time : maxFrameTime)
        in >> time;
}

void WelkStatus::write(OutStream& out) const
{
    out << mainMcuVersion.major << mainMcuVersion.minor << mainMcuVersion.patch;
    out << hdmiMcuVersion.major << hdmiMcuVersion.minor << hdmiMcuVersion.patch;
    // The cast must match the single byte that read takes back, so only the low eight bits of the
    // model are sent.
    out << mainFpgaVersion << mainBoardRevision << cpuVendor << quint8(cpuModel);
    writeMac(out, managementMac);
    writeMac(out, fpgaMacA);
    writeMac(out, fpgaMacB);
    for (std::size_t location : welkBoardSensors)
        out << temperatures[location];
    out << fanStatus[0] << fanStatus[1] << fanStatus[2] << fanSpeed[0] << fanSpeed[1] << fanSpeed[2];
    out << ethCardPresent << ethCardType << ethCardRevision << ethCardBomRevision;
    for (quint8 part : phyFirmwareVersion)
        out << part;
    for (MacAddress const& mac : ethCardMacs)
        writeMac(out, mac);
    for (std::size_t location = 10; location < 16; ++location)
        out << temperatures[location];
    out << bufferFlipDelay;
    for (quint32 time : maxFrameTime)
        out << time;
}

// The record ---------------------------------------------------------------

void ProcessorStatus::initialiseAsW6()
{
    // Selects the layout and clears the fans, temperatures, counters and two of the versions. The
    // FPGA versions, the MAC addresses and the card data keep what they held.
    layout = W6Layout;
    w6.hubPicVersion = {};
    w6.frontPanelVersion = {};
    w6.fanStatus = {};
    w6.fanSpeed = {};
    w6.droppedPackets = {};
    w6.temperatures = {};
}

void ProcessorStatus::initialiseAsPelgrave()
{
    layout = PelgraveLayout;
    pelgrave.fanStatus = {};
    pelgrave.fanSpeed = {};
    pelgrave.droppedPackets = {};
    pelgrave.temperature = 0;
}

void ProcessorStatus::initialiseAsWelk()
{
    // The card data, the MAC addresses and the frame times are not cleared here.
    layout = WelkLayout;
    welk.mainMcuVersion = {};
    welk.hdmiMcuVersion = {};
    welk.fanStatus = {};
    welk.fanSpeed = {};
    welk.temperatures = {};
}

// Changes nothing, so the layout stays as it was before the call.
void ProcessorStatus::initialiseAsPc()
{
}

void ProcessorStatus::initialiseForPlatform(int platform)
{
    // Platform numbers are not layout numbers: 1 and 2 share one layout, 3 and 6 another. A number
    // without a case, such as 5, leaves the record unchanged.
    switch (platform) {
    case 0:
        initialiseAsW6();
        break;
    case 1:
    case 2:
        initialiseAsPelgrave();
        break;
    case 3:
    case 6:
        initialiseAsWelk();
        break;
    case 4:
        initialiseAsPc();
        break;
    default:
        break;
    }
}

namespace {
// Atomic, so that one thread may replace the clock while another asks for the time. Null stands
// for the system's time since boot.
std::atomic<ProcessorStatus::Clock> clockInUse{nullptr};
} // namespace

void ProcessorStatus::setClock(Clock clock)
{
    clockInUse.store(clock);
}

quint64 ProcessorStatus::now()
{
    // Loaded once, so the pointer that is tested is also the one called, even if setClock runs in
    // between.
    Clock const clock = clockInUse.load();
    return clock ? clock() : quint64(Time::millisecsSinceBoot());
}

QString ProcessorStatus::uptimeToString() const
{
    return uptimeToString(now());
}

QString ProcessorStatus::uptimeToString(quint64 nowMs) const
{
    // Adds the time since the record arrived to the uptime it reported, so nowMs must come from
    // the same clock as receivedAt. With receivedAt 1000, nowMs 61000 and uptimeAtSend 86400000
    // the sum is 86460000, shown as 1d 00h 01m 00s.
    quint64 const uptime = nowMs - receivedAt + uptimeAtSend;
    quint32 const days = quint32(uptime / 86400000u);
    // The whole days are taken out first, so the hours below stay under 24.
    quint64 const seconds = uptime / 1000u - quint64(days) * 86400u;
    quint64 const hours = seconds / 3600u;
    quint64 const minutes = (seconds - hours * 3600u) / 60u;
    quint64 const rest = seconds - hours * 3600u - minutes * 60u;
    if (days > 0) {
        return QStringLiteral("%1d %2h %3m %4s")
            .arg(QString::number(days), twoDigits(hours), twoDigits(minutes), twoDigits(rest));
    }
    // Below one day the day part is dropped: 3725000 ms gives 01h 02m 05s.
    return QStringLiteral("%1h %2m %3s").arg(twoDigits(hours), twoDigits(minutes), twoDigits(rest));
}

std::optional<float> ProcessorStatus::getTemperature(Hardware::TemperatureLocation location) const
{
    // Only the part that belongs to the layout is asked; the other parts may hold old values.
    // Without a known layout there is no value.
    switch (layout) {
    case W6Layout:
        return w6.getTemperature(location);
    case PelgraveLayout:
        return pelgrave.getTemperature(location);
    case WelkLayout:
        return welk.getTemperature(location);
    default:
        return std::nullopt;
    }
}

std::optional<bool> ProcessorStatus::getFanStatus(Hardware::FanLocation location) const
{
    switch (layout) {
    case W6Layout:
        return w6.getFanStatus(location);
    case PelgraveLayout:
        return pelgrave.getFanStatus(location);
    case WelkLayout:
        return welk.getFanStatus(location);
    default:
        return std::nullopt;
    }
}

std::optional<unsigned int> ProcessorStatus::getFanSpeed(Hardware::FanLocation location) const
{
    switch (layout) {
    case W6Layout:
        return w6.getFanSpeed(location);
    case PelgraveLayout:
        return pelgrave.getFanSpeed(location);
    case WelkLayout:
        return welk.getFanSpeed(location);
    default:
        return std::nullopt;
    }
}

// Overwrites the record in place. receivedAt is not in the stream and is not set here, though
// uptimeToString counts from it.
void ProcessorStatus::read(InStream& in)
{
    in >> bootLoaderVersion.major >> bootLoaderVersion.minor;
    QByteArray version;
    in >> version;
    firmwareVersion = SoftwareVersion::versionFromByteArray(version);
    readText(in, buildRevision);
    readByte(in, bootSource);
    readByte(in, bootReason);
    in >> uptimeAtSend >> dipSwitches;
    readText(in, serialNumber);
    in >> ipAddress >> subnetMask >> defaultGateway;
    in >> userStorageCapacity >> userStorageAvailable >> systemStorageCapacity >> systemStorageAvailable;
    in >> cryptoProgrammed >> layout >> productType >> portCount;
    readByte(in, overtempState);
    // The layout has just come from the stream and decides how the remaining bytes are read. With
    // an unknown one reading stops after the common head, and the hardware parts keep their
    // values.
    switch (layout) {
    case W6Layout:
        w6.read(in);
        break;
    case PelgraveLayout:
        pelgrave.read(in);
        break;
    case WelkLayout:
        welk.read(in);
        break;
    default:
        break;
    }
}

void ProcessorStatus::write(OutStream& out) const
{
    // The uptime sent is the clock's value at this moment; the uptimeAtSend held in the record is
    // not passed on.
    write(out, now());
}

void ProcessorStatus::write(OutStream& out, quint64 uptimeMs) const
{
    out << bootLoaderVersion.major << bootLoaderVersion.minor;
    out << SoftwareVersion::byteArrayFromVersion(firmwareVersion);
    writeText(out, buildRevision);
    // These fields are wider in memory; the casts send the single byte that readByte expects.
    out << quint8(bootSource) << quint8(bootReason);
    out << uptimeMs << dipSwitches;
    writeText(out, serialNumber);
    out << ipAddress << subnetMask << defaultGateway;
    out << userStorageCapacity << userStorageAvailable << systemStorageCapacity << systemStorageAvailable;
    out << cryptoProgrammed << layout << productType << portCount << quint8(overtempState);
    switch (layout) {
    case W6Layout:
        w6.write(out);
        break;
    case PelgraveLayout:
        pelgrave.write(out);
        break;
    case WelkLayout:
        welk.write(out);
        break;
    default:
        break;
    }
}

// Builds a block of exactly areaSize bytes from a default record followed by zeros. The record
// contains the current uptime, so two calls can give different bytes. areaSize must fit in an int.
QByteArray ProcessorStatus::crashBlockImage(std::size_t areaSize)
{
    QByteArray bytes;
    {
        // The inner scope ends the stream and the buffer, which write into bytes, before bytes is
        // measured and resized.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(0xFFFF);
        out.setBuffer(buffer);
        ProcessorStatus().write(out);
    }
    // Cutting first keeps the padding count below from going negative. For a record of 300 bytes,
    // an area of 512 adds 212 zeros, and an area of 200 cuts to 200 and adds none.
    if (std::size_t(bytes.size()) > areaSize)
        bytes.truncate(int(areaSize));
    bytes.append(QByteArray(int(areaSize) - bytes.size(), '\0'));
    return bytes;
}
