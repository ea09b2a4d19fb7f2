#pragma once

#include "slp_service_attributes.h"

#include <QString>
#include <QtGlobal>

// One found service: its URL as reported, when its registration ends
// (milliseconds on the time-since-boot clock, -1 for no end), and its
// attributes (empty until asked for). A plain value.
struct SLPService
{
    static constexpr quint16 UnlimitedLifetime = 0xFFFF;

    QString url;
    qint64 expiry = -1;
    SLPServiceAttributes attributes;

    // The expiry of a registration with the given lifetime in seconds, seen at now.
    static qint64 expiryFor(quint16 lifetime, qint64 now)
    {
        return lifetime == UnlimitedLifetime ? -1 : now + qint64(lifetime) * 1000;
    }
};
