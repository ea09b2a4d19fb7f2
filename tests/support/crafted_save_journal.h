#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// A folder save's journal, byte for byte as a save writes it: its mark and
// version, the partial files to rename over their targets, the files gone
// stale, and the MD5 digest of all that. Tests cut or damage it to make
// what no save writes.
inline QByteArray craftedSaveJournal(std::vector<std::pair<QString, QString>> const& renames,
                                     QStringList const& stale = {})
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out << quint32(0x51765366) << quint32(1) << quint32(renames.size());
    for (auto const& rename : renames)
        out << rename.first << rename.second;
    out << quint32(stale.size());
    for (QString const& name : stale)
        out << name;
    return body + QCryptographicHash::hash(body, QCryptographicHash::Md5);
}
