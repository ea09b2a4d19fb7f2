#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/video/video_input_key.h>

#include <QImage>

// A still of one video input, carried as a JPEG file.
class VideoThumbnailPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 137;

    Type packetType() const override { return TypeCode; }
    // False, dropping the packet, when the byte count passes the payload.
    // Bytes that are no JPEG give a null image.
    bool read(InStream& in) override;
    // An image of another depth than 32 bits is converted to 32-bit RGB first.
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    VideoInputKey input;
    QImage image;
};
