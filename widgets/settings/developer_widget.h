#pragma once

#include "developer_widget_form.h"

#include <QWidget>

#include <memory>

class PlatformConfiguration;
class TrunkDistributionWidget;

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive

// The "Developer" page: a crash reporter test, a watchdog test button, the
// metrics of the screen that shows the window and, while a project is open,
// one row per output trunk in which the operator forces the trunk's
// distribution mode or leaves it to automatic detection. The rows edit the
// project's panel network state directly, not as an undoable command.
// GUI thread only.
class DeveloperWidget : public QWidget, public Ui::DeveloperWidget
{
public:
    explicit DeveloperWidget(QWidget* parent = nullptr);
    ~DeveloperWidget() override;

    void refreshScreenMetrics();
    // An empty pointer keeps the configuration held.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> configuration);
    // Builds the trunk rows for the held configuration's platform; none
    // without a platform definition.
    void onProjectOpened();
    void onProjectClosed();
    void onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal);
    void onTrunkModeChanged(int trunkIndex, int modeIndex);

    // Writes its line to the debug output and ends the process at once,
    // without clean-up, so that the crash reporter takes over.
    [[noreturn]] static void crashTest();

    TrunkDistributionWidget* trunkWidget() const { return m_trunkWidget; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A child of the trunk host while a project is open.
    TrunkDistributionWidget* m_trunkWidget = nullptr;
    std::shared_ptr<PlatformConfiguration> m_configuration;
};
