#pragma once

#include "colour_proxy_property_model.h"

#include <models/project/overrides_property_model.h>

class ColourOverridePropertyModel;
class IdChangeSet;

// The colour-override model with the live controls that apply to the
// selection: the global controls for groups, or ungrouped fixtures, without
// colour overrides; the controls of the selected groups for groups with
// overrides and for fixtures without own gains that share one group.
// Several groups with controls of their own show the property as driven by
// several controls. What the selection overrides comes from the override
// switches' model. Registered by the platform configuration under
// PropertyId 4 and owned by it; GUI thread only.
class ColourOverrideProxyPropertyModel : public ColourProxyPropertyModel
{
    Q_OBJECT

public:
    // The override switches' model is not owned and may be null (then the
    // context is undetermined and no control applies).
    ColourOverrideProxyPropertyModel(ColourOverridePropertyModel* source, OverridesPropertyModel const* overrides,
                                     QObject* parent);
    ~ColourOverrideProxyPropertyModel() override;

    // Takes the profile's enable flag; the controls follow the selection.
    void onProjectOpened() override;
    void onProjectClosed();
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    using LiveControlProxyPropertyModel::refresh;
    // Chooses the controls again and signals the ten properties.
    void refresh();

    // What the selection overrides; undetermined without an answer.
    OverrideContext getOverrideContext() const;

protected:
    void cacheControlIds() override;

private:
    OverridesPropertyModel const* m_overrides;
};
