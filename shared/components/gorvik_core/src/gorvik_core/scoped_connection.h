#pragma once

#include <QMetaObject>

// Owns one signal connection and disconnects it when it is replaced or
// destroyed, so that a connection made for the life of an object or of an
// open project cannot outlive it. Movable, not copyable; used on the thread
// of the objects it connects.
class ScopedConnection
{
public:
    ScopedConnection() = default;
    // Implicit, so that a QObject::connect result can be stored directly.
    ScopedConnection(QMetaObject::Connection const& connection);
    ScopedConnection(QMetaObject::Connection&& connection);
    // The other is left empty.
    ScopedConnection(ScopedConnection&& other);
    ~ScopedConnection();
    ScopedConnection(ScopedConnection const&) = delete;
    ScopedConnection& operator=(ScopedConnection const&) = delete;

    // Disconnects the held connection when it is live, then holds the new one.
    ScopedConnection& operator=(QMetaObject::Connection const& connection);
    ScopedConnection& operator=(QMetaObject::Connection&& connection);
    // Takes the other's connection (the other is left empty) after
    // disconnecting the own; assigning an object to itself changes nothing.
    ScopedConnection& operator=(ScopedConnection&& other);

    // Hands the connection out without disconnecting it; this holder is left empty.
    QMetaObject::Connection release();

    // Whether the held connection is still connected.
    explicit operator bool() const { return bool(m_connection); }

private:
    void disconnectLive();

    QMetaObject::Connection m_connection;
};
