#pragma once

#include <widgets/stacking/stacking_properties_widget_container.h>

#include <memory>

class FrameStoreWidget;
class PlatformConfiguration;
class QLabel;
class QTabWidget;
class TestPatternWidget;

// The side panel of the test-pattern stage: its header toggle switches the
// test pattern output, and its body holds two tabs, the test patterns and
// the frame store, bound to the configuration's test pattern and frame
// models. While the processor follows a stack leader the pattern tab is
// covered and disabled, and the frame store refuses to switch frames and
// flashes the stacking button instead. Made and owned by the property
// editors side panel; GUI thread only.
class TestPatternPropertiesWidget : public StackingPropertiesWidgetContainer
{
    Q_OBJECT

public:
    explicit TestPatternPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                         QWidget* parent = nullptr);
    ~TestPatternPropertiesWidget() override;

    void retranslate() override;
    int toggleActionId() const override;
    void refreshView() override;

    QLabel* titleLabel() const { return m_titleLabel; }
    QTabWidget* tabWidget() const { return m_tabWidget; }
    TestPatternWidget* testPatternWidget() const { return m_testPatternWidget; }
    FrameStoreWidget* frameStoreWidget() const { return m_frameStoreWidget; }

protected:
    void setStackedWidgetsEnabled(bool enable) override;
    std::vector<std::unique_ptr<StackingOverlayWidget>> createStackingOverlays() const override;

private:
    QLabel* m_titleLabel = nullptr;
    QTabWidget* m_tabWidget = nullptr;
    TestPatternWidget* m_testPatternWidget = nullptr;
    FrameStoreWidget* m_frameStoreWidget = nullptr;
};
