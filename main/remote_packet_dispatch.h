#pragma once

#include "video_thumbnail_decoding.h"

#include <QByteArray>

class ProcessorCommsPacket;
class RemoteManagementApp;
class RemotePartsHost;
class SharedItemModelEditPacket;

// Hands what the processors send the remote client to the part that
// handles it: packets about their sender from any connection, every other
// one only from the connected peer, so that another processor on the
// network cannot steer this client. Answers that run dialogs or callbacks
// (a processor's message or question, copied adjustment data) are handled
// after the dispatch has returned. Owned by the application object; GUI thread only.
class RemotePacketDispatch
{
public:
    // The host is the application object's private face for its parts.
    RemotePacketDispatch(RemoteManagementApp& app, RemotePartsHost& host);
    RemotePacketDispatch(RemotePacketDispatch const&) = delete;
    RemotePacketDispatch& operator=(RemotePacketDispatch const&) = delete;

    void dispatch(unsigned int socketId, ProcessorCommsPacket const* packet);
    // The project's video thumbnails still to decode are forgotten: none is
    // shown in another project or connection.
    void forgetVideoThumbnails();

private:
    void handleSharedItemModelEdit(unsigned int socketId, SharedItemModelEditPacket const* packet);
    void handleProcessorAttributes(unsigned int socketId, ProcessorCommsPacket const* packet);
    // The answers to the processor operations of the system pages; false
    // for any other packet.
    bool handleSystemOperationPacket(ProcessorCommsPacket const* packet);
    // Only the first answer after a copy request reaches its caller.
    void handleIvraCopyResponse(QByteArray const& data);

    RemoteManagementApp& m_app;
    RemotePartsHost& m_host;
    // Shown only while the project is connected.
    VideoThumbnailDecoding m_thumbnails;
};
