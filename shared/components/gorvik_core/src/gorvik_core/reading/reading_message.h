#pragma once

#include <QByteArray>
#include <QtGlobal>

// One message between the program and a reading process: a type, a payload
// of at most maximumPayload bytes, and at most one file descriptor passed
// with it. A received descriptor belongs to the receiver, who closes it.
// Each message of a read carries the read's number (ReadingChannel stamps
// it), which the program chose for the request.
struct ReadingMessage
{
    enum Type : quint32 {
        // The waiting reading process is ready for a read: its build's
        // identity (ReadingBuild).
        Ready = 1,
        // What to read, with its parameters; may pass the input's descriptor.
        Request = 2,
        // The reading process asks for the next block of its input.
        NeedInput = 3,
        // The next block of the input; an empty one ends it.
        Input = 4,
        // Steps of progress made.
        Progress = 5,
        // A file or folder the reading process is about to make in a
        // destination, so that the program can remove it should the
        // reading process end before it has finished.
        Journal = 6,
        // One name of an archive's listing.
        Name = 7,
        // The reading process ran out of the memory it may take.
        OutOfMemory = 8,
        // What the read gave; may pass a descriptor of its output.
        Result = 9,
        // The reading process took the request and begins the read.
        Taken = 10,
        // From the program to the waiting reading process: the connection
        // of the next read, passed, which only that read's process is
        // given.
        Connection = 11,
    };

    static constexpr qint64 maximumPayload = qint64(16) * 1024 * 1024;

    quint32 type = 0;
    // The read's number the message came with; 0 for a message of no read
    // (the waiting process's Ready and Connection).
    quint64 read = 0;
    QByteArray payload;
    int fd = -1;
};
