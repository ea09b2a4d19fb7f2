#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <memory>
#include <utility>
#include <vector>

class PlatformConfiguration;
class QAction;
class QCheckBox;
class QGridLayout;
class QHideEvent;
class QLabel;

// The redundant output loops of the processor, one row per loop: a check
// box that turns cable redundancy on for the loop and a label with what the
// processor sees on the loop cable. It edits the output model's redundant-
// loop mask: offline at once, connected through its Apply action (or drops
// the edit by Cancel, and whenever it is hidden). The panel shows the two
// actions as tool buttons. GUI thread only.
class NetworkRedundancyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit NetworkRedundancyWidget(QWidget* parent = nullptr);
    ~NetworkRedundancyWidget() override;

    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration);
    void refreshWidgets(unsigned int count);
    void refreshRedundantLoopStatus(unsigned int mask);
    void setLoopEnabled(unsigned int loop, bool enabled);
    void apply();
    void cancel();

    void updatePropertyValue(int property, QVariant const& value) override;
    void onPropertyModelChange() override;
    void retranslate() override;

    QAction* applyAction() const { return m_applyAction; }
    QAction* cancelAction() const { return m_cancelAction; }
    unsigned int loopCount() const { return m_loopCount; }
    unsigned int pendingLoopMask() const { return m_pendingLoopMask; }
    QCheckBox* checkBox(unsigned int loop) const;
    QLabel* statusLabel(unsigned int loop) const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void refreshRowTexts();
    unsigned int modelMask() const;

    unsigned int m_loopCount = 0;
    bool m_offline = false;
    unsigned int m_pendingLoopMask = 0;
    std::shared_ptr<PlatformConfiguration> m_configuration;
    QGridLayout* m_layout;
    std::vector<std::pair<QCheckBox*, QLabel*>> m_rows;
    QAction* m_applyAction;
    QAction* m_cancelAction;
};
