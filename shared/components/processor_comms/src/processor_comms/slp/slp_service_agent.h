#pragma once

#include "slp_service_attributes.h"

#include <QString>

#include <memory>

class SlpClient;

// The announcing side: registers and deregisters one service URL, with its
// attribute list, at the local agent. Each request blocks until it is
// acknowledged or its waits run out. Registration is not withdrawn by the
// destructor.
class SLPServiceAgent
{
public:
    // interfaceIndex picks the IPv4 address of the URL among the machine's
    // interfaces (0.0.0.0 when there is no such interface); propertyFile is
    // the "slp.conf" to read (empty: the defaults).
    SLPServiceAgent(QString const& serviceType, int interfaceIndex, QString const& propertyFile = QString());
    ~SLPServiceAgent();
    SLPServiceAgent(SLPServiceAgent const&) = delete;
    SLPServiceAgent& operator=(SLPServiceAgent const&) = delete;

    QString serviceUrl() const;
    void setAttribute(QString const& name, QVariant const& value) { m_attributes.setAttribute(name, value); }
    SLPServiceAttributes const& attributes() const { return m_attributes; }

    // The interface's result code (SLP::Ok on success); failures are printed and logged.
    int registerService();
    int deregisterService();

    // The IPv4 address of an interface, by its place in the list of addresses.
    static QString interfaceAddress(int interfaceIndex);

private:
    QString m_serviceType;
    QString m_address;
    SLPServiceAttributes m_attributes;
    std::unique_ptr<SlpClient> m_client;
};
