#include "tcp_connection.h"

#include <QSocketNotifier>

bool TcpConnection::readPacket(smart_ptr<ProcessorCommsPacket>& out)
{
    return builder.readPacket(socket, out);
}

void TcpConnection::cleanup()
{
    delete notifier;
    notifier = nullptr;
    socket.close();
}
