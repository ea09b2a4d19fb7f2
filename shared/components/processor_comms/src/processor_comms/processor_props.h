#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

class InStream;
class OutStream;
class QIODevice;

// A processor's own system settings: name, network, log level, remote
// logging, automatic project load, console keyboard and screen, watchdog,
// password flag and protocol port. Plain values, any thread.
namespace ProcessorProps {

// The log levels a processor offers (syslog 2 to 7 plus 128).
enum LogLevel : quint8 {
    Critical = 130,
    Terse = 131,
    Normal = 132,
    Extended = 133,
    Verbose = 134,
    Debug = 135,
};

// 192.168.0.50 and 255.255.255.0.
constexpr quint32 defaultIpAddress = 0xC0A80032u;
constexpr quint32 defaultSubnetMask = 0xFFFFFF00u;

// The record of older processors, without the protocol port. The password's
// digest travels beside it in the older binary form.
struct DataV1 {
    QString userName;
    bool dhcpEnabled = false;
    quint32 ipAddress = defaultIpAddress;
    quint32 subnetMask = defaultSubnetMask;
    quint32 defaultGateway = 0;
    quint8 logLevel = Normal;
    bool syslogEnabled = false;
    quint32 syslogAddress = 0;
    bool autoLoadEnabled = true;
    quint32 autoLoadTimeoutSecs = 10;
    quint8 keyboardLayout = 0;
    quint32 resolutionType = 0;
    bool watchdogEnabled = true;
    bool hasPassword = false;

    // The older binary form: the fourteen fields, then the digest.
    void writeV1(OutStream& out, QByteArray const& digest) const;
    // Reads the fields the stream's format version holds: the name only from
    // version 1, the keyboard from 2, the resolution from 3, the automatic
    // load from 4. Fields not read keep their values.
    void readV1(InStream& in, QByteArray& digest);

    friend bool operator==(DataV1 const& a, DataV1 const& b);
    friend bool operator!=(DataV1 const& a, DataV1 const& b) { return !(a == b); }
};

// The current record: the older fields and the optional protocol port.
struct DataV2 : DataV1 {
    std::optional<quint16> commsPort;

    // The payload of the processor-properties packet; no digest.
    void writeBinary(OutStream& out) const;
    // An absent port leaves the port as it was.
    void readBinary(InStream& in);
    // The older form; from format version 5 a 16-bit port follows, of which
    // 0 means none.
    void readLegacy(InStream& in, QByteArray& digest);

    // The XML document of the processor's own storage; true when the writer
    // reported no error.
    bool writeXml(QIODevice& device, QByteArray const& digest) const;
    // True when the document read without error; on failure the record keeps
    // what was read and the error is logged. The digest receives what was
    // read, empty when none.
    bool readXml(QIODevice& device, QByteArray& digest);

    friend bool operator==(DataV2 const& a, DataV2 const& b);
    friend bool operator!=(DataV2 const& a, DataV2 const& b) { return !(a == b); }
};

// Display texts for the settings pages' choice lists; "???" for a value
// outside the table. Translated in the context "QObject", except the three
// resolutions given in pixels.
QString logLevelStrings(int level);
QString keyboardLayoutStrings(int layout);
QString resolutionStrings(int resolution);

// The XML texts of the same tables; empty outside the table.
QString logLevelXmlString(int level);
QString keyboardLayoutXmlString(int layout);
QString resolutionXmlString(int resolution);

} // namespace ProcessorProps
