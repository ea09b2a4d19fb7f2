#pragma once

#include <QMetaType>

// A connection's socket descriptor, as it crosses queued calls. Three values
// are send targets rather than descriptors: no connection, every connection
// and the connected peer.
using SocketId = int;

namespace SocketIds {
constexpr SocketId NoConnection = -1;
constexpr SocketId AllConnections = -2;
constexpr SocketId ConnectedPeer = -3;

// Registers SocketId with the meta-type system under its own name.
void registerMetaType();
} // namespace SocketIds
