/*
 * Sorts reported fixture links into two sets and hands both to one CorrectTopologyCommand when the
 * action is triggered. The add methods and clear() touch only the sets, so updateActions() has to
 * follow a batch of changes to bring the action's enabled state in line. The action is also
 * reachable through HalcyteActions while this object lives.
 */
#include "topology_corrections.h"

#include <appengine/halcyte_actions.h>

#include <commands/archive_command.h>
#include <commands/links/correct_topology_command.h>

#include <gorvik_gui/dpi.h>

#include <QAction>

TopologyCorrections::TopologyCorrections()
{
    m_action = new QAction(this);
    m_action->setIcon(Gorvik::getDpiScaledIcon(
        {QStringLiteral(":/icons/correct_topology_16x16.png"), QStringLiteral(":/icons/correct_topology_22x22.png")}));
    m_action->setEnabled(false);
    // Shown by the remote client while it is connected to a processor.
    m_action->setVisible(false);
    connect(m_action, &QAction::triggered, this, &TopologyCorrections::applyAllTopologyCorrections);
    HalcyteActions::correctAllTopology = m_action;
    retranslate();
}

TopologyCorrections::~TopologyCorrections()
{
    // The process-wide pointer must not outlive the action.
    if (HalcyteActions::correctAllTopology == m_action)
        HalcyteActions::correctAllTopology = nullptr;
}

void TopologyCorrections::addLogicalFixtureLink(FixtureLinkDef const& link)
{
    m_unconfirmed.insert(link);
}

void TopologyCorrections::addPhysicalFixtureLink(FixtureLinkDef const& link)
{
    // erase returns how many links it removed, so 0 means the project does not draw this one. A
    // match is used up, so each hardware link is to be reported once per validation.
    if (m_unconfirmed.erase(link) == 0)
        m_missing.insert(link);
}

void TopologyCorrections::clear()
{
    m_unconfirmed.clear();
    m_missing.clear();
}

bool TopologyCorrections::isError(unsigned int fixtureId, unsigned char port) const
{
    // Relies on links ordering by fixtureId, then port, then the third member with 0 as its lowest
    // value. If the fixture has links on ports 1 and 3 and port 2 is asked for, this lands on the
    // port 3 link and the comparison gives false.
    auto const it = m_unconfirmed.lower_bound(FixtureLinkDef{fixtureId, port, 0});
    return it != m_unconfirmed.end() && it->fixtureId == fixtureId && it->port == port;
}

void TopologyCorrections::updateActions()
{
    m_action->setEnabled(!m_unconfirmed.empty() || !m_missing.empty());
}

void TopologyCorrections::applyAllTopologyCorrections()
{
    if (m_unconfirmed.empty() && m_missing.empty())
        return;
    // A refused command keeps both sets; the application shows the refusal.
    if (!ArchiveCommand::execute(std::make_unique<CorrectTopologyCommand>(m_unconfirmed, m_missing, nullptr)))
        return;
    clear();
    updateActions();
}

void TopologyCorrections::retranslate()
{
    QString const text = tr("Correct Topology");
    m_action->setText(text);
    m_action->setToolTip(text);
    m_action->setStatusTip(tr("Apply all detected corrections to fixture topology"));
}
