#pragma once

#include "archive_read_limits.h"

#include <QString>
#include <QtGlobal>

class QIODevice;

// Reads the header of a 7-Zip archive before the archive library does, and
// refuses what the library would otherwise spend on without bound while it
// reads that header, before any entry reaches the read's own checks: a
// header larger than the read's bounds allow for, more entries than they
// allow, symbolic links (whose bodies the library reads whole with the
// header), entries or data past the byte bounds, and coders whose state
// (an LZMA or LZMA2 dictionary, a PPMd model, which the library allocates
// whole as declared) the read's memory cannot hold beside the header, in
// the words of a read past its memory limit. An encoded header, as
// this program's writer and the common tools make it, is unpacked here
// within the header bound. What cannot be checked (an encrypted header,
// coders other than LZMA and LZMA2 for the header, a self-extracting
// archive) is refused; damage is refused with a plain cause. The check
// holds at most the header bound in memory. Owned by one read; one thread.
class SevenZipHeaderCheck
{
public:
    explicit SevenZipHeaderCheck(ArchiveReadLimits const& limits);

    // The archive starts at base on the device, which must be open and able
    // to seek, and runs to its end. The device's position is kept.
    bool check(QIODevice& device, qint64 base);
    QString refusal() const { return m_refusal; }

    // The most bytes a header may hold, unpacked: what the entry bound's
    // worth of entries with paths of the path bound's length may need.
    static quint64 headerBound(ArchiveReadLimits const& limits);

private:
    ArchiveReadLimits m_limits;
    QString m_refusal;
};
