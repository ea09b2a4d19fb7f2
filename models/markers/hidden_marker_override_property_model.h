#pragma once

#include "hidden_marker_property_model.h"

#include <gorvik_core/bitvector_fwd.h>

#include <array>
#include <memory>

class HiddenMarkerParameters;
class IdChangeSet;

// The tracking-marker settings of the selected groups: each group has its
// own override record or follows the global one. Every property shows the
// value all selected groups share (none while they differ or none is
// selected), and an edit goes to the override records of all selected
// groups as one undoable command. The selection is taken only from
// handleSelectionChange; the merged values are rebuilt on every group
// selection change, on project open and on every video properties change.
// GUI thread only.
class HiddenMarkerOverridePropertyModel : public HiddenMarkerPropertyModel
{
    Q_OBJECT

public:
    explicit HiddenMarkerOverridePropertyModel(QObject* parent);
    ~HiddenMarkerOverridePropertyModel() override;

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;

    // Follows the application's group selection when the change touches
    // groups; other changes leave the model as it is.
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    // Merges the effective records of the selected groups and announces
    // every property whose merged value changed.
    void refreshValues();

protected:
    void refreshVideoProperties(VideoProperties const& properties) override;
    void onResetToDefaultsTrigger() override;

private:
    // One property over the selected groups; the value is kept in the
    // record of the first group that contributed it.
    struct Merged {
        enum State { None, Several, One };
        State state = None;
        std::shared_ptr<HiddenMarkerParameters const> record;
    };

    bool same(Merged const& a, Merged const& b, int propertyId) const;

    std::unique_ptr<bitvector> m_groups;
    std::array<Merged, 31> m_merged;
};
