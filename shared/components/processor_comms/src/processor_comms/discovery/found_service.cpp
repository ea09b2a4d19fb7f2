#include "found_service.h"

#include "../slp/slp_constants.h"
#include "../slp/slp_service.h"

#include <QRegularExpression>

namespace {

// The text fields (version, names) as the processor wrote them: a user name
// "007" is not the number 7.
QString attributeText(SLPService const& service, char const* name)
{
    return service.attributes.text(QLatin1String(name));
}

// The attribute as a number, when it is one.
std::optional<qint64> attributeNumber(SLPService const& service, char const* name)
{
    QVariant const value = service.attributes.getValue(QLatin1String(name));
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    qint64 const number = value.toString().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

quint8 platformFromProductType(std::optional<qint64> productType)
{
    if (!productType)
        return DiscoveredProcessor::NoPlatform;
    switch (*productType) {
    case 0:
    case 1:
        return 0;
    case 3:
        return 1;
    case 4:
        return 2;
    default:
        return DiscoveredProcessor::NoPlatform;
    }
}

// A port number from outside: 1 to 65535, anything else is unusable.
std::optional<quint16> usablePort(std::optional<qint64> value)
{
    if (!value || *value < 1 || *value > 65535)
        return std::nullopt;
    return quint16(*value);
}

// Whether a version text (digits, full stops, blanks and the build words)
// holds a number that the version's bytes cannot: the version keeps only
// its low 8 bits, so it would show another version than the one sent.
bool versionTextOverflows(QString const& text)
{
    static QRegularExpression const alphabet(QStringLiteral("^[0-9A-Z. ]+$"));
    static QRegularExpression const number(QStringLiteral("[0-9]+"));
    if (!alphabet.match(text).hasMatch())
        return false;
    QRegularExpressionMatchIterator numbers = number.globalMatch(text);
    while (numbers.hasNext()) {
        bool ok = false;
        uint const value = numbers.next().capturedRef().toUInt(&ok, 10);
        if (!ok || value > 255)
            return true;
    }
    return false;
}

QRegularExpression const& foundServiceUrlPattern()
{
    static QString const octet = QStringLiteral("(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)");
    static QRegularExpression const pattern(QStringLiteral("^service:.+://") + octet + QStringLiteral("\\.") + octet
                                            + QStringLiteral("\\.") + octet + QStringLiteral("\\.") + octet
                                            + QStringLiteral("(?::(?<port>[0-9]{1,5}))?$"));
    return pattern;
}

} // namespace

std::optional<FoundService> FoundService::read(SLPService const& service)
{
    // The serial is text whatever its characters: "0012" and "12" are two
    // processors, and a long run of digits is no number to drop.
    QString const serial = service.attributes.text(QLatin1String(SLP::SERIAL_ATTR_TAG));
    if (!service.attributes.contains(QLatin1String(SLP::APP_VERSION_ATTR_TAG)) || serial.isNull())
        return std::nullopt;
    FoundService found;
    QString const versionText = attributeText(service, SLP::APP_VERSION_ATTR_TAG);
    found.version = SoftwareVersion::fromString(versionText);
    if (versionTextOverflows(versionText))
        found.versionText = versionText;
    found.serial = serial;
    if (found.version.majorVersion() <= 1) {
        found.platform = platformFromProductType(attributeNumber(service, SLP::PRODUCT_TYPE_ATTR_TAG));
    } else {
        std::optional<qint64> const platform = attributeNumber(service, SLP::PLATFORM_ATTR_TAG);
        found.platform = platform && *platform >= 0 && *platform <= 255 ? quint8(*platform)
                                                                          : DiscoveredProcessor::NoPlatform;
    }
    found.userName = attributeText(service, SLP::USERNAME_ATTR_TAG);
    found.projectName = attributeText(service, SLP::PROJECTNAME_ATTR_TAG);
    // Masks travel as signed 32-bit numbers.
    found.subnet = quint32(attributeNumber(service, SLP::SUBNET_ATTR_TAG).value_or(0));
    found.gateway = quint32(attributeNumber(service, SLP::GATEWAY_ATTR_TAG).value_or(0));
    return found;
}

bool FoundService::requiresHeartbeat() const
{
    unsigned int const major = version.majorVersion();
    return major > 3 || (major == 3 && version.minorVersion() >= 3);
}

std::optional<ServiceTarget> ServiceTarget::read(SLPService const& service, FoundService const& found,
                                                 std::function<bool(NetAddress const&)> const& isDirectEntry)
{
    QRegularExpressionMatch const match = foundServiceUrlPattern().match(service.url);
    if (!match.hasMatch())
        return std::nullopt;
    quint32 ip = 0;
    for (int i = 1; i <= 4; ++i)
        ip = (ip << 8) | match.captured(i).toUInt();
    unsigned int urlPort = 0;
    QString const portText = match.captured(QStringLiteral("port"));
    if (!portText.isEmpty()) {
        urlPort = portText.toUInt();
        if (urlPort > 65535)
            return std::nullopt;
    }
    std::optional<quint16> const tcpPort = usablePort(attributeNumber(service, SLP::TCPPORT_ATTR_TAG));
    if (!tcpPort)
        return std::nullopt;
    bool const offersHeartbeat = service.attributes.contains(QLatin1String(SLP::HEARTBEAT_TCPPORT_ATTR_TAG));
    if (!offersHeartbeat && found.requiresHeartbeat())
        return std::nullopt;

    ServiceTarget target;
    target.portInUrl = urlPort != 0;
    target.main = NetAddress(ip, target.portInUrl ? quint16(urlPort) : *tcpPort);
    target.network.ipAddress = ip;
    target.network.subnetMask = found.subnet;
    target.network.defaultGateway = found.gateway;
    if (offersHeartbeat) {
        if (target.portInUrl) {
            // A direct-connect processor takes its heartbeat connection on
            // the main port and hands it over itself.
            if (!isDirectEntry || !isDirectEntry(target.main))
                return std::nullopt;
            target.heartbeat = target.main;
        } else {
            std::optional<quint16> const heartbeatPort
                = usablePort(attributeNumber(service, SLP::HEARTBEAT_TCPPORT_ATTR_TAG));
            if (!heartbeatPort)
                return std::nullopt;
            target.heartbeat = NetAddress(ip, *heartbeatPort);
        }
    }
    return target;
}
