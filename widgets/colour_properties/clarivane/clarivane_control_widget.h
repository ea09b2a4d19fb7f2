#pragma once

#include "clarivane_control_widget_form.h"

#include <models/colour_stages/colour_meta_types.h>

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <array>

class SliderDoubleSpinBoxHelper;
class SliderSpinBoxHelper;

namespace Clarivane {
struct Spectra;
} // namespace Clarivane

// The spectral light-output block: the enable switch, spectral preference
// and boost, the per-primary spectral balance with its own switch, and the
// spectral preview (panel type, preview colour temperature and the plot of
// the panel's emitters). Embedded and owned by a panel, which binds it to
// its colour model (global colour or the groups' overrides, properties 11
// to 20 and 32). Every user edit is one setValue on the model; shown values
// are never sent back. GUI thread only.
class ClarivaneControlWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::ClarivaneControlWidget>
{
    Q_OBJECT

public:
    // The double pairs, in form order.
    enum Pair { Preference, Boost, RedBalance, GreenBalance, BlueBalance, PairCount };

    explicit ClarivaneControlWidget(QWidget* parent = nullptr);
    ~ClarivaneControlWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void onPropertyModelChange() override;

    // Lines up the label and spin-box columns of the block's three grids.
    void alignColumns();
    void updatePreview(Clarivane::Spectra& spectra, Clarivane::Gains& gains);

    SliderDoubleSpinBoxHelper* pairHelper(Pair pair) const { return m_pairs.at(pair); }
    SliderSpinBoxHelper* temperatureHelper() const { return m_temperatureHelper; }

protected:
    void retranslate() override;

private:
    void setupWidgets();
    void setupPreviewWidgets();
    void send(int property, QVariant const& value);
    void fillPreviewTypes(QVariant const& value);

    std::array<SliderDoubleSpinBoxHelper*, PairCount> m_pairs{};
    SliderSpinBoxHelper* m_temperatureHelper = nullptr;
};
