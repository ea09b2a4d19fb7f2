#pragma once

#include <QByteArray>
#include <QtGlobal>

class InStream;
class OutStream;

// One packet between the client and a processor: an 8-byte header (magic,
// type, payload length) and a payload written with the binary object stream.
// Concrete classes hold their payload fields by value; a packet is owned by
// whoever created it and is used by one thread at a time.
class ProcessorCommsPacket
{
public:
    using Type = quint16;

    static constexpr quint32 Magic = 0x11250523;
    static constexpr int HeaderSize = 8;
    // The length field has 16 bits: a payload must be shorter than this.
    static constexpr int MaxPayloadSize = 0xFFFF;
    // The highest type code with a name.
    static constexpr Type LastNamedType = 225;

    ProcessorCommsPacket() = default;
    virtual ~ProcessorCommsPacket();

    virtual Type packetType() const = 0;
    // Reads the payload fields; false, or std::runtime_error from the stream,
    // when the payload does not hold what the class expects.
    virtual bool read(InStream& in) = 0;
    virtual bool write(OutStream& out) const = 0;

    // Header and payload; empty when writing the payload failed or the payload
    // is too long for the length field, so that a send of it fails.
    QByteArray serialise() const;
    bool canInterleaveWithFileTransfer() const;

    // The type's name for traces; "Unknown" for codes without one.
    static char const* typeStr(Type type);
    // 3 for the chatty types (file chunks, heartbeats), 2 for the others.
    static int packetTypeTraceLevel(Type type);
    static bool canInterleaveWithFileTransfer(Type type);

protected:
    ProcessorCommsPacket(ProcessorCommsPacket const&) = default;
    ProcessorCommsPacket& operator=(ProcessorCommsPacket const&) = default;
};
