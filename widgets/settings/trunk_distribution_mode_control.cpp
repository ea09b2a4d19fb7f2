/*
 * Builds one trunk's row and keeps it in step with a network state. A click leaves through
 * trunkModeChangedManually together with the trunk index; the row keeps no mode of its own, so the
 * mode text follows only when updateState is called again.
 */
#include "trunk_distribution_mode_control.h"

#include <gorvik_widgets/input/segmented_control.h>
#include <halcyte_objects/panel/panel_network_state.h>

#include <QHBoxLayout>
#include <QLabel>

TrunkDistributionModeControl::TrunkDistributionModeControl(QWidget* parent, int trunkIndex)
    : QWidget(parent)
    , m_trunkIndex(trunkIndex)
{
    setupUI();
    // The segmented control is null until setupUI has run, so the connection has to follow it.
    connect(m_control, &SegmentedControl::clicked, this,
            [this](int index) { emit trunkModeChangedManually(m_trunkIndex, index); });
}

void TrunkDistributionModeControl::setupUI()
{
    auto* const layout = new QHBoxLayout(this);
    // Index 0 gives "Trunk A", index 2 gives "Trunk C".
    m_trunkLabel = new QLabel(tr("Trunk ") + QChar(QLatin1Char('A').unicode() + m_trunkIndex), this);
    layout->addWidget(m_trunkLabel);
    m_control = new SegmentedControl(this);
    m_control->addSegment(tr("YX (Forced)"), int(ForcedYx));
    m_control->addSegment(tr("VQ (Forced)"), int(ForcedVq));
    m_control->addSegment(tr("Autodetect"), int(Autodetect));
    m_control->setCurrentIndex(Autodetect);
    layout->addWidget(m_control);
    m_currentModeLabel = new QLabel(tr("Current Mode: "), this);
    layout->addWidget(m_currentModeLabel);
}

void TrunkDistributionModeControl::connectSignals()
{
    connect(m_control, &SegmentedControl::clicked, this,
            [this](int index) { emit trunkModeChangedManually(m_trunkIndex, index); });
}

void TrunkDistributionModeControl::setControlIndex(int index)
{
    m_control->setCurrentIndex(index);
}

void TrunkDistributionModeControl::updateState(Archive::ConstObjectPtr<PanelNetworkState> const& state)
{
    auto const trunk = unsigned(m_trunkIndex);
    std::optional<PanelNetworkState::TrunkDistributionMode> const mode =
        state ? state->getTrunkDistributionMode(trunk) : std::nullopt;
    QString const name = mode && *mode == PanelNetworkState::TrunkDistributionMode::Yx ? QObject::tr("YX")
                                                                                       : QObject::tr("VQ");
    m_currentModeLabel->setText(tr("Current Mode: ") + name);
    // Detection wins over the mode: the text may read YX while Autodetect is selected. Otherwise
    // the mode's number serves directly as segment index, so both enumerations have to number YX
    // and VQ alike; -1 stands for no mode.
    if (state && state->isAutomaticTrunkDistributionModeDetectionEnabled(trunk))
        setControlIndex(Autodetect);
    else
        setControlIndex(mode ? int(*mode) : -1);
}
