/*
 * Moves a signal connection between holders and cuts it when its holder lets it go. Paths that
 * drop a connection go through disconnectLive(), and moves between holders go through release(),
 * which leaves a default handle behind. So one holder at a time answers for a connection.
 */
#include "scoped_connection.h"

#include <QObject>

#include <utility>

ScopedConnection::ScopedConnection(QMetaObject::Connection const& connection)
    : m_connection(connection)
{
}

ScopedConnection::ScopedConnection(QMetaObject::Connection&& connection)
    : m_connection(std::move(connection))
{
}

ScopedConnection::ScopedConnection(ScopedConnection&& other)
    : m_connection(other.release())
{
}

ScopedConnection::~ScopedConnection()
{
    disconnectLive();
}

ScopedConnection& ScopedConnection::operator=(QMetaObject::Connection const& connection)
{
    disconnectLive();
    m_connection = connection;
    return *this;
}

ScopedConnection& ScopedConnection::operator=(QMetaObject::Connection&& connection)
{
    disconnectLive();
    m_connection = std::move(connection);
    return *this;
}

ScopedConnection& ScopedConnection::operator=(ScopedConnection&& other)
{
    if (&other != this) {
        QMetaObject::Connection taken = other.release();
        disconnectLive();
        m_connection = std::move(taken);
    }
    return *this;
}

QMetaObject::Connection ScopedConnection::release()
{
    return std::exchange(m_connection, QMetaObject::Connection());
}

void ScopedConnection::disconnectLive()
{
    // False for a default handle and for a connection Qt has already ended, for instance because
    // its receiver was destroyed.
    if (m_connection)
        QObject::disconnect(m_connection);
}
