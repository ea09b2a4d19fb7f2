#pragma once

#include <QtGlobal>

class QDataStream;

// One data link between two copied fixtures, by their clipboard fixture ids.
struct ClipboardLink {
    quint32 sourceFixtureId = 0xFFFFFFFF;
    // The source's output port: 255 its default output, 0 to n-1 its
    // numbered ports.
    quint8 port = 255;
    // The fixture linked after the source on that port.
    quint32 targetFixtureId = 0xFFFFFFFF;
};

bool operator==(ClipboardLink const& a, ClipboardLink const& b);
bool operator!=(ClipboardLink const& a, ClipboardLink const& b);

// 9 bytes: source id, port as a signed byte (255 as -1), target id. A
// failed read leaves a default record and the stream's error status.
QDataStream& operator<<(QDataStream& out, ClipboardLink const& link);
QDataStream& operator>>(QDataStream& in, ClipboardLink& link);
