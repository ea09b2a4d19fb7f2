#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/video/video_input_key.h>

#include <QByteArray>
#include <QImage>

// A still of one video input, carried as a JPEG file. What a processor
// sends is written from an image; what arrives is kept as the file came,
// undecoded: its bytes are outside input, decoded in a reading process off
// the thread that reads packets.
class VideoThumbnailPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 137;

    Type packetType() const override { return TypeCode; }
    // Gives the file in jpeg, as it came; false, dropping the packet, when
    // the byte count passes the payload.
    bool read(InStream& in) override;
    // Writes image as a JPEG file (none for a null image); an image of
    // another depth than 32 bits is converted to 32-bit RGB first.
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    VideoInputKey input;
    // What write() sends.
    QImage image;
    // What read() gave: the JPEG file, empty for none.
    QByteArray jpeg;
};
