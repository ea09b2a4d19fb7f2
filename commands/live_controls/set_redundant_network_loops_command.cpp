/*
 * Puts a question in front of the base's one-field swap: prepare compares the masks, then asks,
 * and the answer decides whether the edit goes on.
 */
#include <commands/live_controls/set_redundant_network_loops_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>
#include <QtDebug>

#include <utility>

SetRedundantNetworkLoopsCommand::SetRedundantNetworkLoopsCommand(unsigned int loops, Confirmation confirmation)
    : SingletonFieldCommand([] { return QObject::tr("Set Redundant Network Loops"); },
                            Halcyte::projectPropertiesTag, &ProjectProperties::redundantNetworkLoops, quint32(loops))
    , m_confirmation(std::move(confirmation))
{
}

SetRedundantNetworkLoopsCommand::~SetRedundantNetworkLoopsCommand() = default;

bool SetRedundantNetworkLoopsCommand::prepare()
{
    if (!differs())
        return false;
    if (!m_confirmation) {
        qWarning() << "SetRedundantNetworkLoopsCommand: no confirmation to ask with; nothing changed";
        return false;
    }
    // committed() can be dereferenced because differs() is false without the object; the
    // comparison therefore has to stay ahead of this call.
    return m_confirmation(committed()->redundantNetworkLoops, value(), text());
}
