#pragma once

#include "archive_read_limits.h"

#include <gorvik_core/reading/reading_limits.h>

#include <QString>
#include <QtGlobal>

#include <functional>

class ProgressHandler;
class QDataStream;
class QIODevice;
class QStringList;
class ReadingChannel;

// One read of an archive that a reading process makes for FileArchive: what
// it reads and under which bounds. A plain value.
struct ArchiveReadRequest
{
    enum Operation : quint32 {
        List = 1,
        Contents = 2,
        SingleEntry = 3,
    };

    Operation operation = Contents;
    // A FileArchive::Format.
    int format = 0;
    ArchiveReadLimits limits;
    bool syncToDisk = true;
    QString destination;
    QString entryName;
};

// Where the read's input is: a device (read from baseOffset, where the
// archive starts) or a source of blocks, as FileArchive was opened on.
struct ArchiveReadInput
{
    QIODevice* device = nullptr;
    std::function<unsigned long(void const** block)>* source = nullptr;
    qint64 baseOffset = 0;
    // The archive's size where the device tells it, else 0.
    quint64 knownSize = 0;
};

// What a reading process may spend reading one archive: archives stream, so
// its memory is what the archive library holds besides the data (a 7-Zip
// header up to its bound, a dictionary of the sizes real files use) rather
// than anything that grows with the data; its processor time that of
// unpacking the largest archive the bounds let through; and no file it
// writes larger than the bytes' bound.
ReadingLimits archiveReadingLimits(ArchiveReadLimits const& limits);

// The request's own fields as a reading process's request carries them,
// after its kind and limits: one layout for both sides. Reading leaves the
// stream's status to the caller.
void writeArchiveReadRequest(QDataStream& stream, ArchiveReadRequest const& request);
void readArchiveReadRequest(QDataStream& stream, ArchiveReadRequest& request);

// Runs the read in a reading process: the process unpacks into the
// destination itself, and the names of a listing come back; progress and
// the cancel of the handler work as for a read here. When the process ends
// without answering (a limit, a crash, a cancel), whatever it had begun to
// make in the destination is removed. False with the cause in error, and
// notOpened set when the reading process could not open the archive at all.
bool readArchiveElsewhere(ArchiveReadRequest const& request, ArchiveReadInput const& input,
                          ProgressHandler* progress, QStringList* names, QString& error, bool& notOpened);

// The reading process's server for an archive request. Returns the exit
// status.
int serveArchiveRead(ReadingChannel& channel, QDataStream& request, int fd);
