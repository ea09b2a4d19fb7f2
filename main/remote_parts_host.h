#pragma once

class ClientFixtureLibraryLink;
class QByteArray;
class QString;

// What the remote client's parts (the packet dispatch, the connection
// sequence, the project operations and the incoming files) may change of
// the application object beyond what it shows everyone: the time limits of
// a project operation and of an incoming file, the remote project's name,
// the cancel mark of a connection, the pending copy of adjustment data,
// and the seams through which it posts engine events and shows a message.
// A member class of the application object implements it
// (RemoteManagementApp::PartsHost) and the object hands it to the parts it
// makes, so nothing else reaches these. GUI thread only.
class RemotePartsHost
{
public:
    using IvraCopyAction = void (*)(QByteArray const&);

    // The project operation's time limit: started again from its full
    // length, or stopped.
    virtual void startProjectOperationTimer() = 0;
    virtual void stopProjectOperationTimer() = 0;
    // The incoming file's time limit: started again from its full length,
    // or stopped.
    virtual void startIncomingFileTimer() = 0;
    virtual void stopIncomingFileTimer() = 0;
    // The name of the project open on the processor; empty when none.
    virtual void setRemoteProjectName(QString const& name) = 0;
    virtual void setConnectionCancelled(bool cancelled) = 0;
    // Whether a local close is under way.
    virtual bool closingProject() const = 0;
    // The mirror of the processor's fixture library; null when none.
    virtual ClientFixtureLibraryLink* clientFixtureLibrary() const = 0;
    // The callback of the pending copy of adjustment data, forgotten as it
    // is taken; null when none waits.
    virtual IvraCopyAction takeIvraCopyAction() = 0;
    // Posts a plain event of the type to the application state machine.
    virtual void postHalcyteEvent(int type) = 0;
    // Shows the text on the main window's prompt page until dismissed.
    virtual void promptOnMainWindow(QString const& text) = 0;

protected:
    ~RemotePartsHost() = default;
};
