#pragma once

#include <QtGlobal>

class QByteArray;

// A field of this process's status as the system keeps it
// (/proc/self/status), in bytes: "VmRSS" (resident now), "VmHWM" (the
// resident peak), "VmData" (private data, which RLIMIT_DATA bounds); -1 when
// the system does not tell it. Any thread.
qint64 processStatusBytes(QByteArray const& field);
