#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// How a reading process is started, so that nothing of the program crosses
// into it but its connection: standard input and output on /dev/null, a
// standard error of its own (a pipe that a thread of the program drains into
// the log), the connection as descriptor 3 and no other descriptor, whatever
// its flags; an environment of what its decoders need and nothing else (the
// locale, Qt's plug-in and font settings, the sanitizers' options); every
// signal at its default and none blocked; a session of its own, which it
// leads, with no controlling terminal. Called by ReadingProcess under its
// lock; the drain thread, once started, runs until the program ends.
class ReadingLaunch
{
public:
    // Starts the program with the connection's end as its descriptor 3 and
    // the one argument "--serve"; the end stays the caller's. False with the
    // cause when it could not be started.
    static bool start(QByteArray const& program, int connection, pid_t& pid, QString& detail);
};
