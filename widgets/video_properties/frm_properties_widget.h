#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <memory>

class PlatformDefinition;
class QLabel;
class QSpinBox;

// The frame-rate multiplication section: the whole factor by which the
// output rate exceeds the genlock rate (output model property 23; its lowest
// value reads "Off") and the resulting output rate (13), red and bold when
// the platform cannot run it. Hosted by the camera and network panels, which
// bind it to the output model and give it the platform, whose largest
// factor bounds the spin box. Every change of the factor is one setValue;
// shown values are never sent back. GUI thread only.
class FrmPropertiesWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit FrmPropertiesWidget(QWidget* parent = nullptr);
    ~FrmPropertiesWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void onPropertyModelChange() override;

    // Without a definition only "Off" can be chosen.
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition);
    void onFactorValueChange(int factor);

    QLabel* factorLabel() const { return m_factorLabel; }
    QLabel* outputRateLabel() const { return m_outputRateLabel; }
    QSpinBox* factorSpinBox() const { return m_factorSpinBox; }

protected:
    void retranslate() override;

private:
    void setupWidgets();

    QLabel* m_factorLabel = nullptr;
    QLabel* m_outputRateLabel = nullptr;
    QSpinBox* m_factorSpinBox = nullptr;
};
