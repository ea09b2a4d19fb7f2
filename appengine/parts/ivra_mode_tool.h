#pragma once

class IvraModeData;

// The canvas scene's tool of the on-screen colour adjustment mode, as far as
// the application object drives it: it mirrors the project's mode data into
// its actions. The canvas scene owns it; the subsystem that owns the scene
// implements it. GUI thread only.
class IvraModeTool
{
public:
    virtual ~IvraModeTool() = default;

    // Either pointer may be null: before is null when the data is read at
    // project activation, after is null when the data was removed.
    virtual void handleIvraModeDataChange(IvraModeData const* before, IvraModeData const* after) = 0;
};
