#pragma once

// Build-time trace switches of the processor connection layer: a trace
// message is printed only when its switch is at least the message's level.
// Each is 0 unless the build defines it.

#ifndef QV_TRACE_PROCESSOR_COMMS
#define QV_TRACE_PROCESSOR_COMMS 0
#endif
#ifndef QV_TRACE_HEARTBEAT
#define QV_TRACE_HEARTBEAT 0
#endif
#ifndef QV_TRACE_PROCESSOR_FTP
#define QV_TRACE_PROCESSOR_FTP 0
#endif

constexpr int _trace_ProcessorComms = QV_TRACE_PROCESSOR_COMMS;
constexpr int _trace_Heartbeat = QV_TRACE_HEARTBEAT;
constexpr int _trace_ProcessorFTP = QV_TRACE_PROCESSOR_FTP;
