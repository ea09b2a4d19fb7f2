#pragma once

#include <QMetaType>
#include <QString>

#include <map>
#include <vector>

// The edit values that the parameter model hands the parameter editors under
// the edit role, registered with Qt's meta-type system under their names.
// Plain values.

// A parameter whose values are ids into a list of the fixture type: the value
// (-1 when the selected panels differ), the names and (operating modes only)
// the descriptions by id, and the ids in the type's order.
struct NamedIdEditValue {
    int value = -1;
    std::map<unsigned char, QString> names;
    std::map<unsigned char, QString> descriptions;
    std::vector<unsigned char> order;
};

// A value in hundredths of a percent, with its range; the lowest int when the
// selected panels differ.
struct CentiPercentEditValue {
    int value = 0;
    int minimum = 0;
    int maximum = 0;
};

// The same in tenths of a percent.
struct DeciPercentEditValue {
    int value = 0;
    int minimum = 0;
    int maximum = 0;
};

struct SolvenorProfileEditValue {
    QString profileName;
};

bool operator==(NamedIdEditValue const& a, NamedIdEditValue const& b);
bool operator==(CentiPercentEditValue const& a, CentiPercentEditValue const& b);
bool operator==(DeciPercentEditValue const& a, DeciPercentEditValue const& b);
bool operator==(SolvenorProfileEditValue const& a, SolvenorProfileEditValue const& b);

// Registers the four types under their names; any number of calls.
void registerParameterEditValueTypes();

Q_DECLARE_METATYPE(NamedIdEditValue)
Q_DECLARE_METATYPE(CentiPercentEditValue)
Q_DECLARE_METATYPE(DeciPercentEditValue)
Q_DECLARE_METATYPE(SolvenorProfileEditValue)
