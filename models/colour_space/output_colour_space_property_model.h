#pragma once

#include "colour_targets_property_model.h"

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <models/project/array_selection.h>

#include <set>

// The dynamic-calibration targets of the selected fixture types (the colour
// space their panels render) as properties 4 to 13, with the achievable
// gamut the processor reports where a primary asks for it, and property 18:
// the luma-only fraction. The white targets are not offered for panels.
// Every write is one undoable command over all selected types. Registered by
// the platform configuration under PropertyId 27; GUI thread only.
class OutputColourSpacePropertyModel : public ColourTargetsPropertyModel
{
    Q_OBJECT

public:
    static constexpr int LumaOnlyFractionProperty = 18;

    explicit OutputColourSpacePropertyModel(QObject* parent);
    ~OutputColourSpacePropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;

    bool isAnySelected() const override { return !m_selectedKeys.empty(); }
    void handleSelectionChangeInternal(IdChangeSet const& deselected, IdChangeSet const& selected) override;
    ColourTargetsPropertyValues& propertyValues() override { return m_values; }
    ColourTargetsPropertyValues const& propertyValues() const override { return m_values; }
    void resetToDefaults() override;

    void onEditPresetChange();
    void onFixtureTemplateStateArrayChange();
    void refreshIfAnySelected();
    void refreshProperties();

    std::set<FixTemplateKey> const& selectedKeys() const { return m_selectedKeys; }

private:
    // Property 4 is single and not "Match Input".
    bool lumaOnlyFractionApplies() const;

    std::set<FixTemplateKey> m_selectedKeys;
    ColourTargetsPropertyValues m_values;
    CommonValue<quint8> m_lumaOnlyFraction;
    ArraySelection m_selection;
};
