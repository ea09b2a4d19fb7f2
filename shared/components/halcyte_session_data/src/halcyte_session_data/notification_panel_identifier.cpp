#include "notification_panel_identifier.h"

#include "payload_text.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tagged_value_stream.h>

bool operator==(NotificationPanelIdentifier const& a, NotificationPanelIdentifier const& b)
{
    return a.templateKey == b.templateKey && a.primaryText == b.primaryText && a.secondaryText == b.secondaryText;
}

OutStream& operator<<(OutStream& out, NotificationPanelIdentifier const& panel)
{
    writeTaggedValue(out, panel.templateKey);
    return out << panel.primaryText << panel.secondaryText;
}

InStream& operator>>(InStream& in, NotificationPanelIdentifier& panel)
{
    readTaggedValue(in, panel.templateKey);
    return in >> panel.primaryText >> panel.secondaryText;
}

QString panelIdentifierText(NotificationPanelIdentifier const& panel)
{
    return QStringLiteral("%1 (%2), %3")
        .arg(PayloadText::orUnknown(panel.templateKey.toUserString()), PayloadText::orUnknown(panel.primaryText),
             PayloadText::orUnknown(panel.secondaryText));
}
