#pragma once

#include "payloadless_packet.h"
#include "single_value_packet.h"

// System operations, client to processor.
using RestoreFactorySettingsPacket = PayloadlessPacket<9>;
using FormatInternalStoragePacket = PayloadlessPacket<10>;
using ShutdownPacket = PayloadlessPacket<12>;
using RebootPacket = PayloadlessPacket<17>;
using ProcessorStatusRequestPacket = PayloadlessPacket<152>;
using FailoverRequestPacket = PayloadlessPacket<202>;
// The processor answers with a status file sent as a file transfer.
using StatusExportDataRequestPacket = PayloadlessPacket<209>;

// The processor withdrew a reboot or a shutdown.
using CancelRebootPacket = PayloadlessPacket<18>;
using CancelShutdownPacket = PayloadlessPacket<19>;
// Both ways: the take-over of control is off.
using CancelRemoteTakeControlPacket = PayloadlessPacket<158>;

// 1 when the processor failed to store an uploaded firmware image.
using FirmwareImportedPacket = SingleValuePacket<7, quint8>;
// The outcome of a factory reset or a storage format: 1 succeeded.
using RestoreFactorySettingsResponsePacket = SingleValuePacket<13, quint8>;
using FormatInternalStorageResponsePacket = SingleValuePacket<14, quint8>;
// Why control is being taken: 0 another user connects, 1 shuts down, 2 reboots.
using RemoteTakeControlRequestPacket = SingleValuePacket<156, quint8>;
// True: this client keeps control.
using RemoteTakeControlResponsePacket = SingleValuePacket<157, bool>;
// The answer to a prompt: 1 OK, 2 Cancel, 0 closed otherwise.
using PromptMessageResponsePacket = SingleValuePacket<196, quint32>;
// The password digest for a reboot or a shutdown (null when none is cached).
using RebootPasswordPacket = SingleValuePacket<200, QByteArray>;
using ShutdownPasswordPacket = SingleValuePacket<201, QByteArray>;
// The state of the processor's remote I/O signal.
using RemoteIoPacket = SingleValuePacket<204, bool>;
