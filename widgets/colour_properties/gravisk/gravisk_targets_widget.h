#pragma once

#include "gravisk_targets_widget_form.h"

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <halcyte_objects/gravisk/gravisk_targets.h>

#include <gorvik_widgets/common/range.h>

#include <initializer_list>
#include <optional>

class QComboBox;
class QStandardItemModel;
class TargetsTypeFilterModel;

// The colour targets of dynamic calibration for whatever the owner's model
// has selected (video inputs or fixture types): the overall type of the
// three primaries, each primary's type and xy, and the white's type with
// its xy or its colour temperature. It knows the target properties 4 to 17
// of the model only. Every user edit is one setValue on the model, which
// applies it to the whole selection; a property on which the selection
// disagrees shows no value. Embedded and owned by a colour-space panel,
// which offers the types, binds the model and refreshes it. GUI thread
// only.
class GraviskTargetsWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::GraviskTargetsWidget>
{
    Q_OBJECT

public:
    explicit GraviskTargetsWidget(QWidget* parent = nullptr);
    ~GraviskTargetsWidget() override;

    // The types the combo boxes offer, in this order; call before binding.
    void setTargetsTypes(std::initializer_list<Gravisk::RgbTargets> const& rgb,
                         std::initializer_list<Gravisk::WhiteTargets> const& white);
    // Re-reads every value, then every flag; nothing without a model.
    void refreshView();
    // Chains the tab order from first through the form; returns the last.
    QWidget* setChildTabOrder(QWidget* first);

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void onPropertyModelChange() override;

    void setTargetsType(QVariant const& value);

    QStandardItemModel* rgbTypesModel() const { return m_rgbTypes; }
    QStandardItemModel* whiteTypesModel() const { return m_whiteTypes; }
    TargetsTypeFilterModel* rgbTypesFilter() const { return m_rgbFilter; }
    TargetsTypeFilterModel* whiteTypesFilter() const { return m_whiteFilter; }

    // The editor integer of a chromaticity coordinate: truncated to 1/10000,
    // clamped to the editor's range; empty for a value that is no number.
    static std::optional<int> chromaticityToEditor(double coordinate, Range<int> const& range);

protected:
    void retranslate() override;

private:
    void createModels();
    void setupWidget();
    void send(int property, QVariant const& value);
    void sendChoice(int property, QComboBox* combo, int index);
    static void updateTargetTypeFromVariant(QComboBox* combo, QVariant const& value);
    static void updateTargetValueFromVariant(DragValWidget* editor, QVariant const& value);
    bool propertyVisible(int property) const;

    QStandardItemModel* m_rgbTypes = nullptr;
    QStandardItemModel* m_whiteTypes = nullptr;
    TargetsTypeFilterModel* m_rgbFilter = nullptr;
    TargetsTypeFilterModel* m_whiteFilter = nullptr;
};
