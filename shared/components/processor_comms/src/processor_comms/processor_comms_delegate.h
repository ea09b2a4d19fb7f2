#pragma once

#include <halcyte_objects/vocabulary/file_type.h>

#include <QByteArray>
#include <QString>

class ProcessorCommsPacket;

// What the connection layer hands to the application: the packets it does not
// consume itself, incoming files and removed connections. Called on the GUI
// thread.
class ProcessorCommsDelegate
{
public:
    virtual ~ProcessorCommsDelegate() = default;

    // The packet is deleted when the call returns.
    virtual void handleProcessorCommsPacket(unsigned int socketId, ProcessorCommsPacket const* packet) = 0;
    // A file transfer begins; false refuses it.
    virtual bool handleIncomingFile(FileType type, QString const& name, unsigned int size, QByteArray const& extra) = 0;
    // The next piece of the file; false aborts the transfer.
    virtual bool handleIncomingFileData(char const* data, unsigned int length) = 0;
    // The file ended, completely (true) or not.
    virtual void handleIncomingFileComplete(bool success) = 0;
    // A connection is being removed.
    virtual void handlePeerDisconnect(unsigned int socketId) = 0;
    // An awaited prompt answer arrived, with its value.
    virtual void handlePromptResponse(unsigned int /*response*/) {}
    // Reserved for the application; never called by the connection layer.
    virtual void handleApplicationEvent(unsigned int /*event*/) {}
};
