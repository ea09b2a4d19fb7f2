#pragma once

#include <QByteArray>
#include <QString>

// The build a process runs, as the program and its reading processes tell
// each other when a reading process says it is ready: the linker's build
// identity of each of the build's own libraries the process has loaded
// (those in the folder of this one). A reading process of another build (the
// program's files replaced by an upgrade while it runs) may speak another
// language over the channel, so the program reads nothing through it. A plain
// function pair; any thread.
class ReadingBuild
{
public:
    // "name=identity" for each library, one a line, sorted; the same for
    // every process of one build, and different once any library differs.
    static QByteArray identity();
    // Whether a reading process that sent this identity is of the program's
    // build: each library both have loaded is the same, and this one is
    // among them. False with what differs.
    static bool matches(QByteArray const& readerIdentity, QString& difference);
};
