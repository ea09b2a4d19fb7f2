#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <functional>
#include <map>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

namespace SLP {
struct Message;
}

// Answers SLP requests itself, on one UDP address and port: service requests
// with the URLs it holds whose attributes match the request's predicate,
// attribute requests (for a URL, or for every service of a type) with the
// attributes their tag list names, registrations and deregistrations (which
// add and remove URLs) with an acknowledgement, and service type requests
// with "message not supported". A service type is matched with or without
// its "service:" prefix, an abstract type also by its concrete types. A
// reply that does not fit one datagram is cut at an entry and flagged as
// overflowed, and answered whole to the same request over TCP (on the same
// address and port, one request per connection); errors are not sent to
// multicast requests. Services live until they are removed (lifetimes are reported but
// not aged). Lives on the thread of its creator and answers from that
// thread's event loop.
class SlpResponder : public QObject
{
    Q_OBJECT
public:
    explicit SlpResponder(QObject* parent = nullptr);
    ~SlpResponder() override;

    // False when the address and port cannot be bound. On the any-address
    // the responder also joins the SLP multicast group.
    bool listen(QHostAddress const& address, quint16 port);
    void close();
    QHostAddress address() const;
    quint16 port() const;

    void addService(QByteArray const& url, QByteArray const& serviceType, QByteArray const& attributes,
                    quint16 lifetime);
    void removeService(QByteArray const& url);
    // Attribute requests for a held URL are answered from the source when
    // one is set (for services whose attributes change), else from the
    // attributes the service was added with.
    void setAttributeSource(std::function<QByteArray(QByteArray const& url)> source) { m_attributeSource = std::move(source); }
    int serviceCount() const { return int(m_services.size()); }
    // How long a TCP connection may take to send its request (milliseconds).
    void setTcpTimeout(int milliseconds) { m_tcpTimeout = milliseconds; }

signals:
    // A service was registered or deregistered by a request.
    void registrationsChanged();

private:
    struct Service
    {
        QByteArray serviceType;
        QByteArray attributes;
        quint16 lifetime = 0;
    };

    void readPending();
    void acceptConnections();
    void readConnection(QTcpSocket* connection);
    QByteArray attributesOf(QByteArray const& url, Service const& service) const;
    // The answer to one request, or an empty array for none; cut to the MTU
    // (bytes; 0 for no limit) with the overflow flag set when it is longer.
    QByteArray answer(SLP::Message const& request, bool* changed, int mtu);

    QUdpSocket* m_socket;
    QTcpServer* m_tcp;
    int m_tcpTimeout = 5000;
    std::map<QByteArray, Service> m_services;
    std::function<QByteArray(QByteArray const&)> m_attributeSource;
};
