#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QString>

class InStream;
class OutStream;

// Which panel an event is about: its fixture type and the processor's two
// texts that locate it.
struct NotificationPanelIdentifier {
    FixTemplateKey templateKey;
    QString primaryText;
    QString secondaryText;
};

bool operator==(NotificationPanelIdentifier const& a, NotificationPanelIdentifier const& b);
inline bool operator!=(NotificationPanelIdentifier const& a, NotificationPanelIdentifier const& b)
{
    return !(a == b);
}

// The tagged key, then the two texts.
OutStream& operator<<(OutStream& out, NotificationPanelIdentifier const& panel);
InStream& operator>>(InStream& in, NotificationPanelIdentifier& panel);

// "<key> (<primary>), <secondary>", each part "???" when empty.
QString panelIdentifierText(NotificationPanelIdentifier const& panel);
