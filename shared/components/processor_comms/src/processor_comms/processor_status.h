#pragma once

#include <gorvik_core/software_version.h>
#include <os/mac_address.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <optional>

class InStream;
class OutStream;
class QIODevice;
class QXmlStreamWriter;

namespace Hardware {
// Sensor and fan indexes within a processor family's status block; what each
// index names depends on the family (see the blocks below).
using TemperatureLocation = int;
using FanLocation = int;
} // namespace Hardware

// A text field of the status record: at most Capacity bytes of 8-bit text,
// kept NUL-terminated in a fixed buffer so that the record stays plain data.
template <std::size_t Capacity> class StatusText
{
public:
    static constexpr std::size_t capacity = Capacity;

    // Keeps the first Capacity bytes; the text ends at the first NUL.
    void set(char const* data, std::size_t length)
    {
        m_bytes.fill(0);
        std::size_t const kept = length < Capacity ? length : Capacity;
        for (std::size_t i = 0; i < kept && data[i] != '\0'; ++i)
            m_bytes[i] = data[i];
    }
    void set(QByteArray const& bytes) { set(bytes.constData(), std::size_t(bytes.size())); }

    std::size_t length() const
    {
        std::size_t n = 0;
        while (n < Capacity && m_bytes[n] != '\0')
            ++n;
        return n;
    }
    QByteArray bytes() const { return QByteArray(m_bytes.data(), int(length())); }
    QString toString() const { return QString::fromLatin1(bytes()); }

    friend bool operator==(StatusText const& a, StatusText const& b) { return a.m_bytes == b.m_bytes; }
    friend bool operator!=(StatusText const& a, StatusText const& b) { return !(a == b); }

private:
    std::array<char, Capacity + 1> m_bytes{};
};

// An FPGA image version: the low half is the first number, the high half the
// second (shown first.second); either half at 0xFFFF means no version.
constexpr quint32 absentFpgaVersion = 0xFFFFFFFFu;

struct IoCardInfo {
    bool present = false;
    quint16 revision = 0;
    StatusText<25> serial;

    friend bool operator==(IoCardInfo const& a, IoCardInfo const& b);
};

struct TwoPartVersion {
    quint8 major = 0;
    quint8 minor = 0;
};

struct ThreePartVersion {
    quint8 major = 0;
    quint8 minor = 0;
    quint8 patch = 0;
};

// Four columns of six dropped-packet counters; entry i of a column belongs to port i + 1.
using DroppedPacketCounters = std::array<std::array<quint32, 6>, 4>;

// The hardware details of W6 processors (layout 0). Temperatures: 0 front,
// 1 rear, 2 FPGA, 3 (kept, shown nowhere), 4 DSP; fans 0 and 1.
struct W6Status {
    TwoPartVersion hubPicVersion;
    TwoPartVersion frontPanelVersion;
    quint32 mainFpgaVersion = absentFpgaVersion;
    quint32 dspFpgaVersion = absentFpgaVersion;
    quint32 dviCardFpgaVersion = absentFpgaVersion;
    quint32 ethExpansionCardFpgaVersion = absentFpgaVersion;
    MacAddress mainFpgaMac;
    MacAddress managementMac;
    MacAddress dspMac2;
    std::array<bool, 2> fanStatus{};
    std::array<quint16, 2> fanSpeed{};
    IoCardInfo dviCard;
    IoCardInfo sdiCard;
    IoCardInfo dmxCard;
    IoCardInfo ethCard;
    std::array<MacAddress, 4> ethCardMacs{};
    IoCardInfo ethExpansionCard;
    std::array<MacAddress, 2> ethExpansionCardMacs{};
    DroppedPacketCounters droppedPackets{};
    std::array<quint16, 5> temperatures{};

    std::optional<float> getTemperature(Hardware::TemperatureLocation location) const;
    std::optional<bool> getFanStatus(Hardware::FanLocation location) const;
    std::optional<unsigned int> getFanSpeed(Hardware::FanLocation location) const;

    void read(InStream& in);
    void write(OutStream& out) const;
};

// The hardware details of Q7 and J4 processors (layout 1). Temperature 0 is
// the DSP sensor; fans 0 and 1. Only ports 1-4 of the counters travel.
struct PelgraveStatus {
    MacAddress managementMac;
    quint32 fpgaVersion = absentFpgaVersion;
    std::array<bool, 2> fanStatus{};
    std::array<quint16, 2> fanSpeed{};
    std::array<MacAddress, 4> ethernetIoMacs{};
    DroppedPacketCounters droppedPackets{};
    quint16 temperature = 0;

    std::optional<float> getTemperature(Hardware::TemperatureLocation location) const;
    std::optional<bool> getFanStatus(Hardware::FanLocation location) const;
    std::optional<unsigned int> getFanSpeed(Hardware::FanLocation location) const;

    void read(InStream& in);
    void write(OutStream& out) const;
};

// The hardware details of KV70 and X9 processors (layout 2). Temperatures by
// location: 2 FPGA, 5 ambient, 6 main, 7 power supply, 8 CPU, 9 GPU, 10 and
// 11 copper PHY A and B, 12-15 SFP A-D (10-15 only with an Ethernet IO card
// of type 0); fans 0 to 2.
struct WelkStatus {
    ThreePartVersion mainMcuVersion;
    ThreePartVersion hdmiMcuVersion;
    quint32 mainFpgaVersion = absentFpgaVersion;
    quint8 mainBoardRevision = 0;
    quint8 cpuVendor = 255;
    quint32 cpuModel = 3;
    MacAddress managementMac;
    MacAddress fpgaMacA;
    MacAddress fpgaMacB;
    std::array<bool, 3> fanStatus{};
    std::array<quint16, 3> fanSpeed{};
    bool ethCardPresent = false;
    quint8 ethCardType = 15;
    quint16 ethCardRevision = 0;
    quint8 ethCardBomRevision = 0;
    std::array<quint8, 4> phyFirmwareVersion{};
    std::array<MacAddress, 8> ethCardMacs{};
    quint32 bufferFlipDelay = 0;
    std::array<quint32, 4> maxFrameTime{};
    std::array<quint16, 16> temperatures{};

    std::optional<float> getTemperature(Hardware::TemperatureLocation location) const;
    std::optional<bool> getFanStatus(Hardware::FanLocation location) const;
    std::optional<unsigned int> getFanSpeed(Hardware::FanLocation location) const;

    // The computer-on-module's CPU vendor and model names; untranslated.
    QString getCexVendorString() const;
    QString getCexModelString() const;

    void read(InStream& in);
    void write(OutStream& out) const;
};

// The snapshot of the connected processor's health and identity: a common
// part and three family blocks, of which `layout` names the meaningful one
// (only that one travels). Plain data, copied whole; the stream form is the
// payload of the processor status response.
class ProcessorStatus
{
public:
    enum Layout : quint8 {
        W6Layout = 0,
        PelgraveLayout = 1,
        WelkLayout = 2,
        NoLayout = 3,
    };

    // Capacities of the text fields.
    static constexpr std::size_t buildRevisionCapacity = 23;
    static constexpr std::size_t serialNumberCapacity = 30;

    ProcessorStatus() = default;
    ProcessorStatus(ProcessorStatus const&) = default;
    ProcessorStatus& operator=(ProcessorStatus const&) = default;
    // The application engine holds its record through this class; its tests
    // record the initialisers it calls.
    virtual ~ProcessorStatus() = default;

    // Set the layout and clear the block's volatile values (versions the
    // processor reports at run time, fans, counters, temperatures).
    virtual void initialiseAsW6();
    virtual void initialiseAsPelgrave();
    virtual void initialiseAsWelk();
    // A PC has no hardware block: the layout stays as it is.
    virtual void initialiseAsPc();
    // The initialiser for a platform code: 0 W6, 1 and 2 Pelgrave, 3 and 6
    // Welk, 4 PC; any other code leaves the record as it is.
    void initialiseForPlatform(int platform);

    // Hooks of a record that reads local hardware; this program has none.
    void initialise() {}
    void initialiseCommonHardware() {}
    void initialiseCrypto() {}
    void refresh() {}

    // The processor's uptime now, by the clock below.
    QString uptimeToString() const;
    // The same at a given reading of this machine's boot clock.
    QString uptimeToString(quint64 nowMs) const;

    // Look in the block that `layout` names; none for layout 3 or a location
    // the block does not have.
    std::optional<float> getTemperature(Hardware::TemperatureLocation location) const;
    std::optional<bool> getFanStatus(Hardware::FanLocation location) const;
    std::optional<unsigned int> getFanSpeed(Hardware::FanLocation location) const;

    // Failures come from the stream itself. A text whose length byte passes
    // its capacity is read whole and cut to the capacity. An unknown layout
    // ends the read after the common part. `receivedAt` is left alone.
    void read(InStream& in);
    // Sends this machine's current uptime (the clock below) in place of `uptimeAtSend`.
    void write(OutStream& out) const;
    // The same with a given uptime.
    void write(OutStream& out, quint64 uptimeMs) const;

    // The clock that uptimes are measured by: this machine's milliseconds
    // since boot. Tests put a fixed clock in its place; null restores it.
    using Clock = quint64 (*)();
    static void setClock(Clock clock);
    static quint64 now();

    // The readable dump of every field that applies to the layout, as the
    // state entry of a saved processor status file: an XML document on a
    // device open for writing, or one ProcessorStatus element within another
    // document. Write errors show only in the device or the writer.
    void exportAsXML(QIODevice* device) const;
    void writeXML(QXmlStreamWriter& writer) const;

    // The default record's stream form zero-padded to the crash block's
    // status area, so that a crash report always holds a readable record.
    static QByteArray crashBlockImage(std::size_t areaSize);

    SoftwareVersion firmwareVersion;
    StatusText<buildRevisionCapacity> buildRevision;
    quint32 bootSource = 100;
    quint32 bootReason = 100;
    TwoPartVersion bootLoaderVersion;
    quint64 uptimeAtSend = 0;
    quint64 receivedAt = 0;
    quint32 dipSwitches = 0;
    StatusText<serialNumberCapacity> serialNumber;
    quint32 ipAddress = 0;
    quint32 subnetMask = 0;
    quint32 defaultGateway = 0;
    quint32 userStorageCapacity = 0;
    quint32 userStorageAvailable = 0;
    quint32 systemStorageCapacity = 0;
    quint32 systemStorageAvailable = 0;
    bool cryptoProgrammed = false;
    quint8 layout = NoLayout;
    quint8 productType = 0;
    quint8 portCount = 0;
    quint32 overtempState = 0;

    W6Status w6;
    PelgraveStatus pelgrave;
    WelkStatus welk;
};
