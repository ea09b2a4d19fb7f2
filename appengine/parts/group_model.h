#pragma once

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive

// The item model of the project's groups. A process-wide object that the
// subsystem owning it installs with setInstance; until then there is none
// and the application object's change dispatch skips it. GUI thread only.
class GroupModel
{
public:
    virtual ~GroupModel() = default;

    // Null while none is installed.
    static GroupModel* get();
    // Not owned; null uninstalls. The owner uninstalls before it goes.
    static void setInstance(GroupModel* model);

    // The project's life, told by the application object (activation and
    // close); nothing by default.
    virtual void onProjectOpened() {}
    virtual void onProjectClosed() {}
    // Committed changes of the group array, from the change dispatch.
    virtual void onGroupArrayChange(Archive::ArrayChangeSignal const& signal) = 0;
};
