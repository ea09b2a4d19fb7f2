#pragma once

#include <QByteArray>
#include <QString>

#include <map>

// The passwords the remote client was given for processors, kept in memory
// only, as the digest of the last accepted password per processor serial:
// a connection or a reboot asked for again sends the digest without asking
// the user. GUI thread only.
class ProcessorPasswords
{
public:
    // The password dialog for the listed processor; an accepted password's
    // digest replaces the remembered one, a rejected dialog forgets it.
    bool authenticate(unsigned int id, bool firstAttempt);
    // The digest remembered for a serial (null when none).
    QByteArray cachedDigest(QString const& serial) const;

private:
    std::map<QString, QByteArray> m_digests;
};
