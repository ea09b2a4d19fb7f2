/*
 * Compares links between copied fixtures and streams them as fixed-size records whose field order
 * the writer and reader share.
 */
#include "clipboard_link.h"

#include <QDataStream>

bool operator==(ClipboardLink const& a, ClipboardLink const& b)
{
    return a.sourceFixtureId == b.sourceFixtureId && a.port == b.port && a.targetFixtureId == b.targetFixtureId;
}

bool operator!=(ClipboardLink const& a, ClipboardLink const& b)
{
    return !(a == b);
}

QDataStream& operator<<(QDataStream& out, ClipboardLink const& link)
{
    out << link.sourceFixtureId << qint8(link.port) << link.targetFixtureId;
    return out;
}

QDataStream& operator>>(QDataStream& in, ClipboardLink& link)
{
    quint32 sourceFixtureId = 0;
    qint8 port = 0;
    quint32 targetFixtureId = 0;
    in >> sourceFixtureId >> port >> targetFixtureId;
    if (in.status() != QDataStream::Ok) {
        link = ClipboardLink();
        return in;
    }
    link.sourceFixtureId = sourceFixtureId;
    // The cast undoes the signed form modulo 256: port 255 travels as -1 and comes back as 255,
    // while port 3 stays 3.
    link.port = quint8(port);
    link.targetFixtureId = targetFixtureId;
    return in;
}
