#pragma once

#include <gorvik_widgets/models/archive_object_model.h>

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive

// The fixture types the open project stores (array 1) as list rows, in
// ascending id at project open and appended afterwards: the stored name,
// the id under ObjectIdRole, the type's key under KeyRole and its class
// under FixtureClassRole. Owned by the platform configuration, which passes
// it the project's life and the array's committed changes; GUI thread only.
class FixtureTemplateModel : public ArchiveObjectModel
{
    Q_OBJECT

public:
    enum Role {
        KeyRole = Qt::UserRole + 2,
        FixtureClassRole = Qt::UserRole + 3,
    };

    explicit FixtureTemplateModel(QObject* parent = nullptr);
    ~FixtureTemplateModel() override;

    void onProjectOpened();
    void onProjectClosed();
    void onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const& signal);

    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
};
