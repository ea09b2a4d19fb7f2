#pragma once

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <functional>

struct stat;

// What an extraction made beneath its destination, as the program finds it
// on the disk rather than as the reading process tells it: what lies
// beneath the destination is noted before the read begins, so that after
// it every file that was not there, or has changed, counts as the read's,
// whatever it journaled. Measured against the read's total, and removed
// when the read fails for it. Everything is looked at from the
// destination's own descriptor down, each folder opened without following
// a link. Owned by one read; one thread.
class ExtractionTally
{
public:
    // Notes what lies beneath the destination now; maxDepth: the read's
    // depth bound (0: none), past which nothing new may lie.
    ExtractionTally(QString const& destination, int maxDepth);

    bool destinationWasThere() const { return m_there; }
    // The bytes of the files the read made or changed; false with the
    // cause when part of what it made cannot be looked at, or lies past
    // the depth bound. regularFiles, when given: the paths of the regular
    // files the read made or changed, relative to the destination, as far
    // as the look went (a file put in place by a rename is a new one).
    bool measure(quint64& bytes, QString& cause, QSet<QByteArray>* regularFiles = nullptr) const;
    // Removes what the read made or changed: its files, its folders once
    // empty, and the destination when it was not there before.
    void removeMade() const;

private:
    struct Noted
    {
        qint64 size;
        qint64 changedSeconds;
        qint64 changedNanoseconds;
    };
    // Called for each entry beneath the destination, its folder's
    // descriptor and its path relative to the destination given; folders
    // after what they hold.
    using Visit = std::function<bool(int folder, char const* name, QByteArray const& relative,
                                     struct stat const& status, int depth)>;

    // Measuring stops at what the read made and cannot be looked at; the
    // others go on past it.
    enum class Walk { Noting, Measuring, Removing };

    // folder: a descriptor of the folder at path (relative to the
    // destination; empty for the destination itself).
    bool walk(int folder, QByteArray const& path, int depth, Walk mode, Visit const& visit, QString& cause) const;
    bool made(struct stat const& status) const;

    QString m_destination;
    int m_depth;
    bool m_there = false;
    QHash<QPair<quint64, quint64>, Noted> m_before;
};
