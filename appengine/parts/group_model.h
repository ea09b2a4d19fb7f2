#pragma once

#include <gorvik_widgets/models/archive_object_model.h>

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive

// The project's fixture groups for choosers: a first row "None" (id
// 0xFFFFFFFF) and one row per group, named as the rest of the program names
// groups (the stored name, else "Group n"). Filled when a project opens,
// emptied (without "None") when it closes, and kept in step with the group
// array's committed changes by the application object's change dispatch.
// A process-wide object made on first use and never deleted; GUI thread
// only.
class GroupModel : public ArchiveObjectModel
{
    Q_OBJECT

public:
    explicit GroupModel(QObject* parent = nullptr);
    ~GroupModel() override;

    // The installed model, else the process-wide one (made on first use).
    static GroupModel* get();
    // Not owned; stands in for the process-wide model until uninstalled
    // with null (test doubles use it).
    static void setInstance(GroupModel* model);

    // The project's life, told by the application object (activation and close).
    virtual void onProjectOpened();
    virtual void onProjectClosed();
    // Committed changes of the group array, from the change dispatch.
    virtual void onGroupArrayChange(Archive::ArrayChangeSignal const& signal);
};
