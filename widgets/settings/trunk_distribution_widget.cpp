/*
 * Fills a host widget's layout with a title and one row per trunk, passes network states on to the
 * rows still alive and relays their clicks as trunkModeChanged. The constructor installs the
 * layouts before it adds rows and spacer, because those calls do nothing without a grid, as is the
 * case again after clearTrunkModes.
 */
#include "trunk_distribution_widget.h"

#include "trunk_distribution_mode_control.h"

#include <halcyte_objects/panel/panel_network_state.h>

#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

TrunkDistributionWidget::TrunkDistributionWidget(unsigned int trunkCount, QWidget* host)
    : QWidget(host)
{
    // The rows go into the host's layout and so become the host's children;
    // this widget only owns them and would otherwise lie over them.
    hide();
    m_box = new QVBoxLayout(host);
    m_title = new QLabel(tr("Trunk Distribution Modes"), this);
    m_box->addWidget(m_title);
    m_grid = new QGridLayout;
    m_box->addLayout(m_grid);
    initTrunkModes(trunkCount);
}

TrunkDistributionWidget::~TrunkDistributionWidget()
{
    // The base destructor deletes only this widget's own children, and the title and rows have
    // become the host's.
    clearTrunkModes();
}

std::vector<TrunkDistributionModeControl*> TrunkDistributionWidget::rows() const
{
    std::vector<TrunkDistributionModeControl*> rows;
    for (QPointer<TrunkDistributionModeControl> const& row : m_rows) {
        if (row)
            rows.push_back(row);
    }
    return rows;
}

QLabel* TrunkDistributionWidget::title() const
{
    return m_title;
}

void TrunkDistributionWidget::updateTrunkModes(Archive::ConstObjectPtr<PanelNetworkState> const& state)
{
    for (TrunkDistributionModeControl* const row : rows())
        row->updateState(state);
}

void TrunkDistributionWidget::initTrunkModes(unsigned int count)
{
    for (unsigned int trunk = 0; trunk < count; ++trunk)
        createTrunkModeRow(trunk);
    addSpacerToLayout();
}

void TrunkDistributionWidget::createTrunkModeRow(unsigned int trunkIndex)
{
    if (!m_grid)
        return;
    auto* const row = new TrunkDistributionModeControl(this, int(trunkIndex));
    // The trunk index is the grid line, and the row spans columns 0 to 2.
    m_grid->addWidget(row, int(trunkIndex), 0, 1, 3);
    m_rows.emplace_back(row);
    connect(row, &TrunkDistributionModeControl::trunkModeChangedManually, this,
            &TrunkDistributionWidget::trunkModeChanged);
}

void TrunkDistributionWidget::addSpacerToLayout()
{
    if (m_grid)
        m_grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), int(m_rows.size()), 3);
}

void TrunkDistributionWidget::clearTrunkModes()
{
    delete m_title;
    m_title = nullptr;
    // The list comes without rows the host has already deleted, so none is deleted twice.
    for (TrunkDistributionModeControl* const row : rows())
        delete row;
    m_rows.clear();
    // The grid belongs to the box, which belongs to the host.
    delete m_box;
    m_box = nullptr;
    m_grid = nullptr;
}
