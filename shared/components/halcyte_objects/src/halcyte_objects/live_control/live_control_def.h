#pragma once

#include <QtGlobal>

class InStream;
class OutStream;

// One control of a live-control profile: the property it sets, its channel
// width and value range, and the control set and kind of object it belongs
// to. A plain value streamed inside a profile template, framed by its tag.
class LiveControlDef
{
public:
    enum ByteOrder : quint8 {
        BigEndian = 0,
        LittleEndian = 1,
    };

    static unsigned int _getClassTag() { return 121; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The fields without the frame. Streams before format version 40 have
    // no byte order (they were little-endian), those before 34 no target.
    void load(InStream& in);
    void save(OutStream& out) const;

    // A 16-bit control takes two channels, any other one.
    unsigned int channelCount() const { return size == 16 ? 2 : 1; }

    quint8 property = 31;
    // Channel width in bits: 8 or 16.
    quint8 size = 8;
    quint8 byteOrder = BigEndian;
    qint16 minimum = -32768;
    qint16 maximum = 32767;
    // The control set (group or input block of the template, or one of its
    // repetitions) the control belongs to; 255 for none.
    quint8 instance = 255;
    quint8 target = 255;
};

bool operator==(LiveControlDef const& a, LiveControlDef const& b);
bool operator!=(LiveControlDef const& a, LiveControlDef const& b);

// The type registry's factory: a new default definition owned by the caller.
void* createLiveControlDef();
