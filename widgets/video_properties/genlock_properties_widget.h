#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <memory>

class GenlockPhaseOffsetWidget;
class GenlockSourceWidget;
class PlatformConfiguration;
class QLabel;

// The genlock section: the genlock source chooser, a note while the canvas
// is an ultra-low-latency one (which needs the active input as source), and
// the phase offset editor, in a grid with right-aligned captions. The camera
// and network panels host it, hand it the platform configuration, bind it to
// the output model (which it passes on to its two editors) and decide from
// the model's flags whether its rows are shown. GUI thread only.
class GenlockPropertiesWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit GenlockPropertiesWidget(QWidget* parent = nullptr);
    ~GenlockPropertiesWidget() override;

    void setPropertyModel(AbstractPropertyModel* model) override;
    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void onPropertyModelChange() override;

    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration);
    void setSourceWidgetVisible(bool visible);
    void setPhaseOffsetWidgetVisible(bool visible);

    GenlockSourceWidget* sourceWidget() const { return m_sourceWidget; }
    GenlockPhaseOffsetWidget* phaseOffsetWidget() const { return m_phaseOffsetWidget; }
    QLabel* warningLabel() const { return m_warningLabel; }
    QLabel* sourceLabel() const { return m_sourceLabel; }
    QLabel* phaseOffsetLabel() const { return m_phaseOffsetLabel; }

protected:
    void retranslate() override;

private:
    void setupWidgets();

    GenlockSourceWidget* m_sourceWidget = nullptr;
    GenlockPhaseOffsetWidget* m_phaseOffsetWidget = nullptr;
    QLabel* m_warningLabel = nullptr;
    QLabel* m_sourceLabel = nullptr;
    QLabel* m_phaseOffsetLabel = nullptr;
};
