#pragma once

#include <QBuffer>
#include <QByteArray>

// A document that reads is written again, and what was written must read.
template <typename S>
bool readAndRewrite(QByteArray document, S streamer)
{
    typename S::type value{};
    QBuffer in(&document);
    in.open(QIODevice::ReadOnly);
    if (!streamer.load(&in, value).first)
        return true;
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    if (!streamer.save(&out, value))
        return false;
    out.close();
    out.open(QIODevice::ReadOnly);
    typename S::type again{};
    return streamer.load(&out, again).first;
}
