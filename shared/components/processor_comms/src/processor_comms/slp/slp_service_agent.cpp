#include "slp_service_agent.h"

#include "slp_client.h"
#include "slp_error.h"
#include "slp_service.h"

#include <os/logging.h>

#include <QNetworkInterface>

SLPServiceAgent::SLPServiceAgent(QString const& serviceType, int interfaceIndex, QString const& propertyFile)
    : m_serviceType(serviceType),
      m_address(interfaceAddress(interfaceIndex)),
      m_client(new SlpClient(SlpConfig::load(propertyFile)))
{
}

SLPServiceAgent::~SLPServiceAgent() = default;

QString SLPServiceAgent::interfaceAddress(int interfaceIndex)
{
    int index = 0;
    for (QHostAddress const& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        if (index++ == interfaceIndex)
            return a.toString();
    }
    return QStringLiteral("0.0.0.0");
}

QString SLPServiceAgent::serviceUrl() const
{
    return QStringLiteral("service:%1://%2").arg(m_serviceType, m_address);
}

int SLPServiceAgent::registerService()
{
    // SLP texts are UTF-8.
    int const result = m_client->registerService(serviceUrl().toUtf8(), SLPService::UnlimitedLifetime,
                                                 m_serviceType.toUtf8(), m_attributes.toString().toUtf8());
    if (result != SLP::Ok) {
        printSLPError("Failed to register service", result);
        Logging::_gLog(130, QObject::tr("Failed to register service: %1").arg(serviceUrl()));
    } else {
        Logging::_gLog(132, QObject::tr("Registered service: %1").arg(serviceUrl()));
    }
    return result;
}

int SLPServiceAgent::deregisterService()
{
    int const result = m_client->deregisterService(serviceUrl().toUtf8());
    if (result != SLP::Ok) {
        printSLPError("Failed to deregister service", result);
        Logging::_gLog(131, QObject::tr("Failed to deregister service: %1").arg(result));
    } else {
        Logging::_gLog(134, QObject::tr("Deregistered service"));
    }
    return result;
}
