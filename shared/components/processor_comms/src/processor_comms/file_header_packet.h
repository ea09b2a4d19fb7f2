#pragma once

#include "processor_comms_packet.h"

#include <QByteArray>
#include <QString>

// Opens a file transfer: the kind of file, its name without folder, the
// number of bytes the chunks will carry and the sender's description of the
// file (for a fixture pack, its id's bytes and a flag byte).
class FileHeaderPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 4;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    quint8 fileType = 0;
    QString name;
    quint32 size = 0;
    QByteArray metadata;
};
