#pragma once

#include "arri_cap_packet.h"

#include <QByteArray>

namespace ArriCap {

// Builds one outgoing command message in a single growing buffer that starts
// with the header. Every append adds its bytes to the header's payload
// length at once, so the header is right after each call.
class PacketBuilder
{
public:
    // A Command message with the id and code and no variables.
    PacketBuilder(unsigned char messageId, CommandCode code);

    // Each appends the value type and then the value, big-endian.
    void addVariable(signed char value);
    void addVariable(unsigned char value);
    void addVariable(short value);
    void addVariable(unsigned short value);
    void addVariable(int value);
    void addVariable(unsigned int value);
    void addVariable(float value);
    void addVariable(double value);
    // Type, 32-bit length, bytes.
    void addStringVariable(QByteArray const& bytes);
    void addBlobVariable(QByteArray const& bytes);
    // The 32-bit length and the bytes alone: completes a variable begun with
    // addVariableHeader.
    void addByteArray(QByteArray const& bytes);
    // The 16-bit value type alone.
    void addVariableHeader(ValueType type);
    // Appends n zero bytes for the caller to fill and returns where they
    // start; valid until the next append.
    char* allocateVariableData(unsigned int n);

    // The whole message, header first.
    Packet getPacket() const { return Packet(m_bytes); }
    Header getHeader() const { return getPacket().header(); }

private:
    void append(char const* data, int size);
    template <typename T>
    void appendNumber(ValueType type, T value);

    QByteArray m_bytes;
};

} // namespace ArriCap
