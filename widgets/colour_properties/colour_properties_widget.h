#pragma once

#include "colour_properties_widget_form.h"

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

class SliderDoubleSpinBoxHelper;
class SliderSpinBoxHelper;

// The colour adjustment block: brightness (the embedded luminance block),
// colour temperature, gamma, low-end boost, extended bit depth, Nightveil
// and Solvenor with a note on how far the panels support it. Embedded and
// owned by a panel, which binds it to its colour model (global colour or
// the groups' overrides, properties 4 to 10 and 25 to 31). Every user edit
// is one setValue on the model; shown values are never sent back. GUI
// thread only.
class ColourPropertiesWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::ColourPropertiesWidget>
{
    Q_OBJECT

public:
    explicit ColourPropertiesWidget(QWidget* parent = nullptr);
    ~ColourPropertiesWidget() override;

    // Binds the block and then its brightness block.
    void setPropertyModel(AbstractPropertyModel* model) override;
    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void onPropertyModelChange() override;

    void onTemperatureChange(int value);
    void onGammaChange(int value);
    void onLowEndBoostChange(int value);
    void onNightveilStateChange(int state);
    void onSolvenorStateChange(int state);

    // The note beside Solvenor from the scope's support record (property 31).
    void updateSolvenorSupportLabel(QVariant const& value) const;

    SliderSpinBoxHelper* temperatureHelper() const { return m_temperatureHelper; }
    SliderDoubleSpinBoxHelper* gammaHelper() const { return m_gammaHelper; }
    SliderDoubleSpinBoxHelper* lowEndBoostHelper() const { return m_lowEndBoostHelper; }

protected:
    void retranslate() override;

private:
    void setupWidgets();
    void send(int property, QVariant const& value);

    SliderSpinBoxHelper* m_temperatureHelper = nullptr;
    SliderDoubleSpinBoxHelper* m_gammaHelper = nullptr;
    SliderDoubleSpinBoxHelper* m_lowEndBoostHelper = nullptr;
};
