#pragma once

class ProcessorCommsPacket;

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
};
