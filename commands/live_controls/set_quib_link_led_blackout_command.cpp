/*
 * Supplies the test and the change for the LED link setting; the base class records the units and
 * exchanges their settings.
 */
#include <commands/live_controls/set_quib_link_led_blackout_command.h>

#include <QObject>

SetQuibLinkLedBlackoutCommand::SetQuibLinkLedBlackoutCommand(std::set<QuibPosition> const& positions, bool value)
    : SetQuibPropertiesCommand([] { return QObject::tr("Set Distribution Unit LED Blackout Linked To Screen"); })
{
    // Units whose stored flag already equals the value are left out of the command.
    initialise(positions, {[value](QuibProperties const& p) { return p.ledBlackoutLinked == value; },
                           [value](QuibProperties& p) { p.ledBlackoutLinked = value; }});
}

SetQuibLinkLedBlackoutCommand::~SetQuibLinkLedBlackoutCommand() = default;
