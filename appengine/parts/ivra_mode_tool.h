#pragma once

class IvraModeData;
class QObject;
class QString;

// The canvas scene's tool of the on-screen colour adjustment mode, as far as
// the application object drives it: it mirrors the project's mode data into
// its actions, asks before the mode is left, and filters the application's
// events while the mode is entered. The canvas scene owns it; the subsystem
// that owns the scene implements it. GUI thread only.
class IvraModeTool
{
public:
    virtual ~IvraModeTool() = default;

    // Either pointer may be null: before is null when the data is read at
    // project activation, after is null when the data was removed.
    virtual void handleIvraModeDataChange(IvraModeData const* before, IvraModeData const* after) = 0;
    // Asks with a question box titled "Exit IVRA Mode" showing reason; on Ok
    // the tool takes itself down and true is returned, otherwise false.
    virtual bool exitIvraMode(QString const& reason) = 0;
    // The application event filter of the tool (taken out while a file
    // dialog of the mode runs).
    virtual QObject* applicationEventFilter() = 0;
};
