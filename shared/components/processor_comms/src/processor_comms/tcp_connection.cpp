#include "tcp_connection.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cstring>

bool TcpConnection::readPacket(smart_ptr<ProcessorCommsPacket>& out)
{
    return builder.readPacket(
        [this](unsigned char* data, unsigned long length, bool* wouldBlock) -> long {
            if (readAt == readEnd) {
                if (readBlock.size() != readBlockSize)
                    readBlock.resize(readBlockSize);
                long const got =
                    socket.receive(reinterpret_cast<unsigned char*>(readBlock.data()), readBlockSize, wouldBlock);
                if (got < 1)
                    return got;
                readAt = 0;
                readEnd = int(got);
            }
            long const taken = std::min<long>(long(length), readEnd - readAt);
            std::memcpy(data, readBlock.constData() + readAt, std::size_t(taken));
            readAt += int(taken);
            return taken;
        },
        out);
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
