#pragma once

#include <QtGlobal>

class QByteArray;

// A field of this process's status as the system keeps it
// (/proc/self/status), in bytes: "VmRSS" (resident now), "VmHWM" (the
// resident peak), "VmData" (private data, which RLIMIT_DATA bounds),
// "VmSize" (the address space mapped); -1 when the system does not tell
// it. Any thread.
qint64 processStatusBytes(QByteArray const& field);

// Several fields of one look at the status: values[i] for fields[i], each
// as processStatusBytes tells it. The look is an open and a read of the
// file, for a process that asks it as it begins its work.
void processStatusBytes(char const* const fields[], qint64 values[], int count);
