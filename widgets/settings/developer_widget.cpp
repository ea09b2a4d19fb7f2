/*
 * Shows screen metrics and offers test buttons and, for an open project, rows for the trunk
 * distribution modes. The configuration has to be set before onProjectOpened, which takes the
 * trunk count from it and creates the rows. From then on data runs both ways: a choice in a row
 * goes through onTrunkModeChanged into the project database, and onPanelNetworkStateChange passes
 * a changed state to the rows. m_trunkWidget is null whenever there are no rows, and the methods
 * that use it test for that.
 */
#include "developer_widget.h"

#include "trunk_distribution_widget.h"

#include <platform_configurations/platform_configuration.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>
#include <os/debug.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <cstdlib>

DeveloperWidget::DeveloperWidget(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    connect(crashTestButton, &QPushButton::clicked, this, [] { crashTest(); });
    // The watchdog test has no effect in this program.
    connect(watchdogTestButton, &QPushButton::clicked, this, [] {});
    connect(refreshScreenMetricsButton, &QPushButton::clicked, this, [this] { refreshScreenMetrics(); });
}

DeveloperWidget::~DeveloperWidget() = default;

void DeveloperWidget::crashTest()
{
    _gDebugPrint("Crash test\n");
    std::abort();
}

// The metrics are read at each show because the window may have moved to another screen since the
// last one.
void DeveloperWidget::showEvent(QShowEvent*)
{
    refreshScreenMetrics();
}

void DeveloperWidget::refreshScreenMetrics()
{
    QLabel* const values[] = {widthDisplay,      heightDisplay,     physicalDpiDisplay,
                              physicalDpiXDisplay, physicalDpiYDisplay, logicalDpiDisplay,
                              logicalDpiXDisplay, logicalDpiYDisplay, devicePixelRatioDisplay};
    QWidget* const top = window();
    // The window handle is null until the top-level window has its native window, so there may be
    // no screen to ask yet.
    QWindow* const handle = top ? top->windowHandle() : nullptr;
    QScreen* const screen = handle ? handle->screen() : nullptr;
    if (!screen) {
        // All values are cleared together, so that no figures of an earlier screen remain.
        for (QLabel* const value : values)
            value->clear();
        return;
    }
    // Six significant digits without trailing zeros: 96.0 reads "96", 1.25 reads "1.25" and
    // 91.789473 reads "91.7895".
    auto const real = [](qreal value) { return QString::number(value, 'g', 6); };
    widthDisplay->setText(QString::number(screen->size().width()));
    heightDisplay->setText(QString::number(screen->size().height()));
    physicalDpiDisplay->setText(real(screen->physicalDotsPerInch()));
    physicalDpiXDisplay->setText(real(screen->physicalDotsPerInchX()));
    physicalDpiYDisplay->setText(real(screen->physicalDotsPerInchY()));
    logicalDpiDisplay->setText(real(screen->logicalDotsPerInch()));
    logicalDpiXDisplay->setText(real(screen->logicalDotsPerInchX()));
    logicalDpiYDisplay->setText(real(screen->logicalDotsPerInchY()));
    devicePixelRatioDisplay->setText(real(screen->devicePixelRatio()));
}

// Only stores the configuration. Rows already shown keep their trunk count until onProjectOpened
// runs again.
void DeveloperWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> configuration)
{
    if (configuration)
        m_configuration = std::move(configuration);
}

void DeveloperWidget::onProjectOpened()
{
    // Rows of a project that was never closed go first.
    if (m_trunkWidget)
        onProjectClosed();
    std::shared_ptr<PlatformDefinition const> const definition =
        m_configuration ? m_configuration->platformDefinition() : nullptr;
    // Without a configuration or a platform definition the trunk count is unknown, so no rows are
    // made and m_trunkWidget stays null.
    if (!definition)
        return;
    // The host widget becomes the parent and so owns the rows; m_trunkWidget only points to them.
    m_trunkWidget = new TrunkDistributionWidget(definition->getTrunkCount(), trunkStateWidget);
    connect(m_trunkWidget, &TrunkDistributionWidget::trunkModeChanged, this,
            [this](int trunkIndex, int modeIndex) { onTrunkModeChanged(trunkIndex, modeIndex); });
    Archive::ConstObjectPtr<PanelNetworkState> state;
    try {
        // If this throws, state stays an empty pointer and is passed on as such below, so the rows
        // appear even without a stored state.
        state = Archive::get(Halcyte::panelNetworkStateTag);
    } catch (Archive::archive_exception const&) {
        // No project database: the rows show no stored state.
    }
    m_trunkWidget->updateTrunkModes(state);
}

// Does nothing when there are no rows, so it may be called twice or without a project having been
// opened.
void DeveloperWidget::onProjectClosed()
{
    if (!m_trunkWidget)
        return;
    // The rows leave the host now, so that the next project's rows can take
    // its place before the widget itself goes.
    m_trunkWidget->clearTrunkModes();
    // Deletion waits for the event loop, so a signal handler of the rows that is still running can
    // finish. The pointer is reset at once, and state changes arriving in between are ignored.
    m_trunkWidget->deleteLater();
    m_trunkWidget = nullptr;
}

// The new object from the signal is handed on as a panel network state; without rows the signal is
// ignored.
void DeveloperWidget::onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_trunkWidget)
        m_trunkWidget->updateTrunkModes(Archive::ConstObjectPtr<PanelNetworkState>(signal.newObject));
}

// Stores a row's choice: 0 and 1 force that distribution mode, 2 leaves the trunk to automatic
// detection. Other values, or a negative trunk index, change nothing.
void DeveloperWidget::onTrunkModeChanged(int trunkIndex, int modeIndex)
{
    if (trunkIndex < 0 || modeIndex < 0 || modeIndex > 2)
        return;
    Archive::doEdit(
        [trunkIndex, modeIndex] {
            // The object is fetched for modification inside the edit. Without one the edit
            // function returns false and has changed nothing.
            Archive::ObjectPtr<PanelNetworkState> const state = Archive::getMod(Halcyte::panelNetworkStateTag);
            if (!state)
                return false;
            // Negative indexes were turned away above, so the conversion keeps the value.
            auto const trunk = unsigned(trunkIndex);
            // Detection is set in either case. Mode 1 switches it off and then stores 1 as the
            // trunk's mode; mode 2 switches it on and does not write the stored mode.
            state->setAutomaticTrunkDistributionModeDetection(trunk, modeIndex == 2);
            if (modeIndex != 2)
                state->setTrunkDistributionMode(trunk, PanelNetworkState::TrunkDistributionMode(modeIndex));
            return true;
        },
        {}, {}, Archive::CurrentDatabase);
}
