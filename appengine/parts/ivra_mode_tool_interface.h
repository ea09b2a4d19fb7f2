#pragma once

class QObject;
class QString;

// What the application object needs of the on-screen colour adjustment
// mode's canvas tool: asking to leave the mode, and the object that filters
// the application's events while the mode is entered (taken out while a file
// dialog of the mode runs). The tool implements it; GUI thread only.
class IvraModeToolInterface
{
public:
    virtual ~IvraModeToolInterface() = default;

    // Asks with a question box titled "Exit IVRA Mode" showing reason; on Ok
    // the tool takes itself down and true is returned, otherwise false.
    virtual bool exitIvraMode(QString const& reason) = 0;
    // The application event filter of the tool.
    virtual QObject* applicationEventFilter() = 0;
};
