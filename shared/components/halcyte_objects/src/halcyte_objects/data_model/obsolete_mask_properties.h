#pragma once

#include <QRect>
#include <QUuid>
#include <QtGlobal>

class InStream;
class OutStream;

// The settings of a masking part that presets carried in format versions 300
// to 500. Nothing in the program uses them any more: they are read so that
// old presets load, and dropped. Only the stream order of the fields
// matters, and it is not their order here.
class ObsoleteMaskProperties
{
public:
    // Registered without a factory: it is only ever read inside its preset.
    static unsigned int _getClassTag() { return 201; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The fields without a frame of their own.
    void load(InStream& in);
    void save(OutStream& out) const;

    bool flag = false;
    quint8 firstByte = 0;
    QUuid id;
    QRect area;
    quint8 secondByte = 0;
    qint32 firstInt = 0;
    qint32 secondInt = 0;
    quint32 word = 0;
};

bool operator==(ObsoleteMaskProperties const& a, ObsoleteMaskProperties const& b);
bool operator!=(ObsoleteMaskProperties const& a, ObsoleteMaskProperties const& b);
