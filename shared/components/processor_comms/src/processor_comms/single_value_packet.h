#pragma once

#include "processor_comms_packet.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

// A packet whose payload is one value in its stream form. Each such type is
// one instance, named by an alias after its type; `value` defaults to the
// type's default (0, false, null string, array, uuid or date-time).
template <ProcessorCommsPacket::Type Code, typename T>
class SingleValuePacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = Code;

    SingleValuePacket() = default;
    explicit SingleValuePacket(T v)
        : value(std::move(v))
    {
    }

    Type packetType() const override { return Code; }
    bool read(InStream& in) override
    {
        in >> value;
        return true;
    }
    bool write(OutStream& out) const override
    {
        out << value;
        return true;
    }

    static ProcessorCommsPacket* create() { return new SingleValuePacket; }

    T value{};
};

// The new password digest.
using SetProcessorAuthPacket = SingleValuePacket<139, QByteArray>;
// The password digest to check.
using CheckAuthRequestPacket = SingleValuePacket<149, QByteArray>;
// Whether the digest matched the processor's password.
using CheckAuthResponsePacket = SingleValuePacket<150, bool>;
// From the client the date and time to set; from the processor its clock.
using DateTimePacket = SingleValuePacket<151, QDateTime>;
// The sending client's pairing id, sent on both of its connections.
using RemoteIdPacket = SingleValuePacket<205, QUuid>;
// The identity of the processor's session database.
using SessionDataInfoPacket = SingleValuePacket<220, QUuid>;

// The name of the processor project to open.
using OpenProjectPacket = SingleValuePacket<129, QString>;
// The name of the project whose packed file the processor is to send.
using ProjectRequestPacket = SingleValuePacket<131, QString>;
// The new project name.
using SaveProjectAsPacket = SingleValuePacket<133, QString>;
// The firmware image on the processor to load, as its firmware list names it.
using FirmwareReloadPacket = SingleValuePacket<146, QString>;
