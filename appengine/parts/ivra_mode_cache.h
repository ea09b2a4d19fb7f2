#pragma once

class IvraItems;

namespace Archive {
template <typename T>
struct ArrayChange;
} // namespace Archive

// The process-wide index of the on-screen colour adjustment geometry of the
// open project's fixtures, mirrored from the project's adjustment items. The
// subsystem owning it installs it with setInstance; until then there is none
// and the application object's change dispatch skips it. GUI thread only.
class IvraModeCache
{
public:
    virtual ~IvraModeCache() = default;

    // Null while none is installed.
    static IvraModeCache* get();
    // Not owned; null uninstalls. The owner uninstalls before it goes.
    static void setInstance(IvraModeCache* cache);

    // The project's life, told by the application object (activation and
    // close); nothing by default.
    virtual void onProjectOpened() {}
    virtual void onProjectClosed() {}
    // Committed changes of the adjustment items, from the change dispatch.
    virtual void onIvraItemsArrayChange(Archive::ArrayChange<IvraItems> const& change) = 0;
};
