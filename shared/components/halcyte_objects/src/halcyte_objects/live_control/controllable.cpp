/*
 * Holds one table that gives each property its text and the targets it can be bound to, and
 * answers the text and binding queries from it. Text to property goes through a hash built from
 * the same table, so the two directions cannot drift apart.
 */
#include "controllable.h"

#include <QHash>

namespace Controllable {

namespace {

// One bit per target, at the position of its enum value, which isPropertyOfTarget relies on when
// it shifts by the target.
constexpr quint8 globalBit = 1u << Global;
constexpr quint8 inputBit = 1u << VideoInput;
constexpr quint8 groupBit = 1u << Group;

struct PropertyRow {
    char const* text;
    quint8 targets;
};

// Indexed by the Property value, so rows must stay in enum order: row 17 is Red Gain because
// RedGain is 17.
constexpr PropertyRow propertyRows[propertyCount] = {
    {"Black Level", inputBit},
    {"Contrast", inputBit},
    {"Hue", inputBit},
    {"Saturation", inputBit},
    {"Red Shadow", inputBit},
    {"Green Shadow", inputBit},
    {"Blue Shadow", inputBit},
    {"Red Highlight", inputBit},
    {"Green Highlight", inputBit},
    {"Blue Highlight", inputBit},
    {"Active Area Top", globalBit},
    {"Active Area Left", globalBit},
    {"Active Area Width", globalBit},
    {"Active Area Height", globalBit},
    {"X Offset", groupBit},
    {"Y Offset", groupBit},
    {"Rotation Offset", groupBit},
    {"Red Gain", globalBit | groupBit},
    {"Green Gain", globalBit | groupBit},
    {"Blue Gain", globalBit | groupBit},
    {"Intensity Gain", globalBit | groupBit},
    {"Test Pattern", globalBit},
    {"Preset Activate", globalBit},
    {"Brightness", globalBit | groupBit},
    {"Temperature", globalBit | groupBit},
    {"Gamma", globalBit | groupBit},
    {"", globalBit},
    {"", globalBit},
    {"Freeze", globalBit},
    {"Blackout", globalBit},
    {"", globalBit},
};

// Built once, at program start, as the text lookups are.
QHash<QString, Property> const s_propertyByText = [] {
    QHash<QString, Property> byText;
    for (unsigned int p = 0; p < propertyCount; ++p) {
        // A row without text is left out, so looking up an empty string cannot return such a
        // property.
        if (*propertyRows[p].text)
            byText.insert(QString::fromLatin1(propertyRows[p].text), Property(p));
    }
    return byText;
}();

} // namespace

QString toString(Target target)
{
    switch (target) {
    case Global:
        return QStringLiteral("Global");
    case VideoInput:
        return QStringLiteral("Video Input");
    case Group:
        return QStringLiteral("Group");
    default:
        return QString();
    }
}

QString toString(Property property)
{
    if (property >= propertyCount)
        return QString();
    return QString::fromLatin1(propertyRows[property].text);
}

Property fromString(QString const& text)
{
    return s_propertyByText.value(text, InvalidProperty);
}

bool isPropertyOfTarget(Property property, Target target)
{
    // Rejecting targets above Group also keeps the shift below in range, as NoTarget would shift
    // by 255.
    if (property >= propertyCount || target > Group)
        return false;
    // Brightness has bits 1 | 4 = 5: Group tests 4 and matches, VideoInput tests 2 and does not.
    return (propertyRows[property].targets & (1u << target)) != 0;
}

} // namespace Controllable
