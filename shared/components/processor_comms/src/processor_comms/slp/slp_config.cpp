/*
 * Turns property lines into a settings object: load starts from the defaults and passes the key
 * and value of each "key = value" line to set, which checks the value and overwrites one field.
 * Time-outs go through the two wait parsers, and set parses the rest itself. A refused value
 * leaves its field as it was, so a bad line costs only that setting and loading goes on.
 */
#include "slp_config.h"

#include <QFile>

#include <algorithm>

constexpr char const SlpConfig::DefaultMulticastGroup[];

namespace {

// Too long a wait is shortened, not refused: "8000" gives 5000. Zero, negative numbers,
// non-numbers and values too big for an int are refused, and *out then keeps its value.
bool readWait(QString const& text, int* out)
{
    bool ok = false;
    int const value = text.trimmed().toInt(&ok);
    if (!ok || value <= 0)
        return false;
    *out = std::min(value, int(SlpConfig::MaximumWaitLimit));
    return true;
}

// The list is built aside and copied out only once every part has passed, so "500,abc" changes
// nothing. An empty part, as in "500,,750", is not a number and refuses the whole list.
bool readWaits(QString const& text, std::vector<int>* out)
{
    std::vector<int> waits;
    for (QString const& part : text.split(QLatin1Char(','))) {
        int wait = 0;
        if (!readWait(part, &wait))
            return false;
        waits.push_back(wait);
    }
    if (waits.empty() || waits.size() > 16)
        return false;
    *out = waits;
    return true;
}

} // namespace

bool SlpConfig::set(QString const& key, QString const& value)
{
    QString const k = key.trimmed();
    QString const v = value.trimmed();
    if (k == QLatin1String("net.slp.multicastTimeouts"))
        return readWaits(v, &multicastTimeouts);
    if (k == QLatin1String("net.slp.datagramTimeouts"))
        return readWaits(v, &datagramTimeouts);
    if (k == QLatin1String("net.slp.multicastMaximumWait"))
        return readWait(v, &multicastMaximumWait);
    if (k == QLatin1String("net.slp.unicastMaximumWait"))
        return readWait(v, &unicastMaximumWait);
    if (k == QLatin1String("net.slp.MTU")) {
        bool ok = false;
        int const mtu = v.toInt(&ok);
        if (!ok || mtu < 256 || mtu > 65507)
            return false;
        this->mtu = mtu;
        return true;
    }
    if (k == QLatin1String("net.slp.useScopes")) {
        if (v.isEmpty() || v.size() > 1024)
            return false;
        scopes = v.toUtf8();
        return true;
    }
    if (k == QLatin1String("net.slp.locale")) {
        if (v.isEmpty() || v.size() > 64)
            return false;
        locale = v.toLatin1();
        return true;
    }
    if (k == QLatin1String("net.slp.port")) {
        bool ok = false;
        uint const p = v.toUInt(&ok);
        if (!ok || p == 0 || p > 65535)
            return false;
        port = quint16(p);
        return true;
    }
    // Addresses must be literal IPv4; a host name or an IPv6 address refuses the whole value. Both
    // keys share this parsing, but the registration agent takes exactly one address.
    if (k == QLatin1String("net.slp.targets") || k == QLatin1String("net.slp.registrationAgent")) {
        std::vector<QHostAddress> addresses;
        for (QString const& part : v.split(QLatin1Char(','))) {
            QHostAddress const a(part.trimmed());
            if (a.protocol() != QAbstractSocket::IPv4Protocol)
                return false;
            addresses.push_back(a);
        }
        if (k == QLatin1String("net.slp.targets")) {
            targets = addresses;
        } else {
            if (addresses.size() != 1)
                return false;
            registrationAgent = addresses.front();
        }
        return true;
    }
    return false;
}

SlpConfig SlpConfig::load(QString const& path, QStringList* problems)
{
    SlpConfig config;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return config;
    int lineNumber = 0;
    // A property file is a few lines; anything past 64 KiB is not one.
    QByteArray const contents = file.read(64 * 1024);
    for (QByteArray const& raw : contents.split('\n')) {
        ++lineNumber;
        QString const line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        int const equals = line.indexOf(QLatin1Char('='));
        // The split is at the first "=", so a value may itself contain one. When a key is
        // repeated, the last usable line wins.
        if (equals < 0 || !config.set(line.left(equals), line.mid(equals + 1))) {
            if (problems)
                *problems << QStringLiteral("%1:%2: cannot use \"%3\"").arg(path).arg(lineNumber).arg(line);
        }
    }
    return config;
}
