#include "tcp_connection.h"

#include <QSocketNotifier>

bool TcpConnection::readPacket(smart_ptr<ProcessorCommsPacket>& out)
{
    return builder.readPacket(socket, out);
}

void TcpConnection::cleanup()
{
    // The notifier may be the very one whose activation is being handled:
    // disabled now, deleted once control is back in the event loop.
    if (notifier) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
    notifier = nullptr;
    socket.close();
}
