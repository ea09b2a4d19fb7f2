/*
 * Converts a settings record to and from its current binary form, its older binary form and XML,
 * and maps log level, keyboard and resolution numbers to texts. Three constant tables serve both
 * the display and the XML functions through one linear search. The binary forms carry no field
 * names, so a writer and its reader must keep the same order. XML work goes to a
 * PropertiesStreamer, which holds the digest beside the record.
 */
#include "processor_props.h"

#include "processor_props_streamer.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <os/logging.h>

#include <QCoreApplication>
#include <QIODevice>

#include <array>

namespace ProcessorProps {

namespace {

// One choice of a setting: the number held in the record, the untranslated display text, and the
// fixed text used in XML, which does not depend on the language.
struct TableEntry {
    int value;
    char const* display;
    char const* xml;
};

// The macro only marks a text for the translation tools; translated() looks it up at each call.
// The XML reader tries the values of each table as an unbroken run from the first, so a new row
// must continue the run and the count given to tableParser must grow with it.
constexpr std::array<TableEntry, 6> logLevels{{
    {Critical, QT_TRANSLATE_NOOP("QObject", "Critical"), "Critical"},
    {Terse, QT_TRANSLATE_NOOP("QObject", "Terse"), "Terse"},
    {Normal, QT_TRANSLATE_NOOP("QObject", "Normal"), "Normal"},
    {Extended, QT_TRANSLATE_NOOP("QObject", "Extended"), "Extended"},
    {Verbose, QT_TRANSLATE_NOOP("QObject", "Verbose"), "Verbose"},
    {Debug, QT_TRANSLATE_NOOP("QObject", "Debug"), "Debug"},
}};

constexpr std::array<TableEntry, 4> keyboardLayouts{{
    {0, QT_TRANSLATE_NOOP("QObject", "English - UK"), "EN-UK"},
    {1, QT_TRANSLATE_NOOP("QObject", "English - US"), "EN-US"},
    {2, QT_TRANSLATE_NOOP("QObject", "French"), "FR"},
    {3, QT_TRANSLATE_NOOP("QObject", "German"), "DE"},
}};

constexpr std::array<TableEntry, 4> resolutions{{
    {0, QT_TRANSLATE_NOOP("QObject", "Native Resolution"), "Native"},
    {1, "1024 x 768", "1024x768"},
    {2, "1280 x 1024", "1280x1024"},
    {3, "1920 x 1080", "1920x1080"},
}};

template <std::size_t N> TableEntry const* find(std::array<TableEntry, N> const& table, int value)
{
    for (TableEntry const& entry : table) {
        if (entry.value == value)
            return &entry;
    }
    return nullptr;
}

QString translated(char const* text)
{
    // The context must be the one used in the tables' macros, or the lookup misses and returns the
    // source text.
    return QCoreApplication::translate("QObject", text);
}

QString const unknownText = QStringLiteral("???");

} // namespace

QString logLevelStrings(int level)
{
    TableEntry const* entry = find(logLevels, level);
    return entry ? translated(entry->display) : unknownText;
}

QString keyboardLayoutStrings(int layout)
{
    TableEntry const* entry = find(keyboardLayouts, layout);
    return entry ? translated(entry->display) : unknownText;
}

QString resolutionStrings(int resolution)
{
    TableEntry const* entry = find(resolutions, resolution);
    if (!entry)
        return unknownText;
    // Sizes in pixels read the same in every language.
    return resolution == 0 ? translated(entry->display) : QString::fromLatin1(entry->display);
}

// The empty result for an unknown level makes the XML writer leave the element out.
QString logLevelXmlString(int level)
{
    TableEntry const* entry = find(logLevels, level);
    return entry ? QString::fromLatin1(entry->xml) : QString();
}

QString keyboardLayoutXmlString(int layout)
{
    TableEntry const* entry = find(keyboardLayouts, layout);
    return entry ? QString::fromLatin1(entry->xml) : QString();
}

QString resolutionXmlString(int resolution)
{
    TableEntry const* entry = find(resolutions, resolution);
    return entry ? QString::fromLatin1(entry->xml) : QString();
}

bool operator==(DataV1 const& a, DataV1 const& b)
{
    // Compares all fourteen fields; a field added to the record needs a term here, or a change to
    // it goes unnoticed by the comparison.
    return a.userName == b.userName && a.dhcpEnabled == b.dhcpEnabled && a.ipAddress == b.ipAddress
        && a.subnetMask == b.subnetMask && a.defaultGateway == b.defaultGateway && a.logLevel == b.logLevel
        && a.syslogEnabled == b.syslogEnabled && a.syslogAddress == b.syslogAddress
        && a.autoLoadEnabled == b.autoLoadEnabled && a.autoLoadTimeoutSecs == b.autoLoadTimeoutSecs
        && a.keyboardLayout == b.keyboardLayout && a.resolutionType == b.resolutionType
        && a.watchdogEnabled == b.watchdogEnabled && a.hasPassword == b.hasPassword;
}

bool operator==(DataV2 const& a, DataV2 const& b)
{
    // The casts select the comparison of the base part. Without them this operator would call
    // itself without end.
    return static_cast<DataV1 const&>(a) == static_cast<DataV1 const&>(b) && a.commsPort == b.commsPort;
}

void DataV1::writeV1(OutStream& out, QByteArray const& digest) const
{
    out << userName << dhcpEnabled << ipAddress << subnetMask << defaultGateway << logLevel << syslogEnabled
        << syslogAddress << autoLoadEnabled << autoLoadTimeoutSecs << keyboardLayout << resolutionType
        << watchdogEnabled << hasPassword << digest;
}

void DataV1::readV1(InStream& in, QByteArray& digest)
{
    // The tests follow the order of the fields in the stream, not of the versions: the automatic
    // load needs version 4 yet stands before the keyboard, which needs only 2. A version 2 stream
    // thus sets the name and the keyboard but leaves the automatic load and the resolution alone.
    quint16 const version = in.version();
    if (version != 0)
        in >> userName;
    in >> dhcpEnabled >> ipAddress >> subnetMask >> defaultGateway >> logLevel >> syslogEnabled >> syslogAddress;
    if (version >= 4)
        in >> autoLoadEnabled >> autoLoadTimeoutSecs;
    if (version >= 2)
        in >> keyboardLayout;
    if (version >= 3)
        in >> resolutionType;
    in >> watchdogEnabled >> hasPassword >> digest;
}

void DataV2::writeBinary(OutStream& out) const
{
    out << userName << dhcpEnabled << ipAddress << subnetMask << defaultGateway << logLevel << syslogEnabled
        << syslogAddress << autoLoadEnabled << autoLoadTimeoutSecs << keyboardLayout << resolutionType
        << watchdogEnabled << hasPassword << commsPort;
}

void DataV2::readBinary(InStream& in)
{
    in >> userName >> dhcpEnabled >> ipAddress >> subnetMask >> defaultGateway >> logLevel >> syslogEnabled
        >> syslogAddress >> autoLoadEnabled >> autoLoadTimeoutSecs >> keyboardLayout >> resolutionType
        >> watchdogEnabled >> hasPassword;
    // An absent port leaves the one held.
    std::optional<quint16> port;
    in >> port;
    if (port)
        commsPort = port;
}

void DataV2::readLegacy(InStream& in, QByteArray& digest)
{
    readV1(in, digest);
    // Below version 5 the form ends with the digest, and reading a port there would take bytes
    // that belong to whatever follows.
    if (in.version() >= 5) {
        quint16 port = 0;
        in >> port;
        if (port != 0)
            commsPort = port;
    }
}

bool DataV2::writeXml(QIODevice& device, QByteArray const& digest) const
{
    Streaming::PropertiesStreamer streamer;
    // The digest must be set before save, because the streamer writes it from its own member.
    streamer.setAuthDigest(digest);
    return streamer.save(&device, *this);
}

bool DataV2::readXml(QIODevice& device, QByteArray& digest)
{
    Streaming::PropertiesStreamer streamer;
    auto const [ok, error] = streamer.load(&device, *this);
    // Taken before the result is tested, so a document that fails after its digest element still
    // delivers the digest.
    digest = streamer.authDigest();
    if (!ok)
        Logging::_gLog(132, QStringLiteral("Errors found when loading Processor Properties XML: %1").arg(error));
    return ok;
}

} // namespace ProcessorProps
