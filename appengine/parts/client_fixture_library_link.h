#pragma once

class ProcessorCommsPacket;
class QByteArray;
class QString;

// What the remote client needs of the fixture library that mirrors the
// connected processor's: it reads and writes the library's data in the
// session database while one is attached, and answers the processor's
// library messages. The client fixture library implements it; GUI thread
// only.
class ClientFixtureLibraryLink
{
public:
    virtual ~ClientFixtureLibraryLink() = default;

    // Abandons the requests that wait for the processor's answer.
    virtual void cancelServerOps() = 0;
    // The session database the library reads (its id), or none
    // (0xFFFFFFFF) when the connection ends.
    virtual void setSessionDatabase(unsigned int databaseId) = 0;
    // One of the processor's fixture-library packets.
    virtual void handleServerMessage(ProcessorCommsPacket const& packet) = 0;
    // Whether the library waits for a pack it asked the processor to export
    // and not yet received: a pack sent without being asked for is refused
    // at its header, before any of it is written.
    virtual bool awaitsExportedPack() const = 0;
    // A piece of a fixture pack that the processor exports arrived.
    virtual void handlePackExportProgress() = 0;
    // A fixture pack arrived whole in the temporary file, with the header's
    // metadata; the library takes it when it is the pack it asked for. The
    // file is removed after the call returns.
    virtual void handleExportedFixturePack(QString const& filename, QByteArray const& metadata) = 0;
};
