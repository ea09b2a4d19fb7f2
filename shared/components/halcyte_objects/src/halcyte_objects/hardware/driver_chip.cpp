#include "driver_chip.h"

#include <halcyte_objects/vocabulary/key_text_table.h>

#include <QString>

using Halcyte::KeyTextTable;

namespace PWM {
namespace {

// Filled on its first use, once even when two threads get there together.
KeyTextTable<ICType> const& icTypeStringMap()
{
    // Each row carries its own key, so the order of rows needs no match with the enumeration, but
    // a new chip needs a row here as well as its number. The 59 rows are the numbers 0 to 62
    // without 7, 12, 19 and 20. Part names are not marked for translation.
    static KeyTextTable<ICType> const table{
        {ICType::MBI6023, "MBI6023"},
        {ICType::MBI5153, "MBI5153"},
        {ICType::MBI5152, "MBI5152"},
        {ICType::MBI5051A, "MBI5051A"},
        {ICType::MBI5050, "MBI5050"},
        {ICType::MBI5042B, "MBI5042B"},
        {ICType::MBI5042A, "MBI5042A"},
        {ICType::MY9366, "MY9366"},
        {ICType::MY9269, "MY9269"},
        {ICType::MY9266, "MY9266"},
        {ICType::MBI5252A, "MBI5252A"},
        {ICType::MBI5043, "MBI5043"},
        {ICType::MBI5041B, "MBI5041B"},
        {ICType::MBI5051B, "MBI5051B"},
        {ICType::MBI5151, "MBI5151"},
        {ICType::MBI5155, "MBI5155"},
        {ICType::MBI5353A, "MBI5353A"},
        {ICType::MBI5353B, "MBI5353B"},
        {ICType::ICN2050, "ICN2050"},
        {ICType::ICN2053, "ICN2053"},
        {ICType::SCL8060, "SCL8060"},
        {ICType::MBI5359, "MBI5359"},
        {ICType::SCL8080, "SCL8080"},
        {ICType::MBI5759A, "MBI5759A"},
        {ICType::SUM2035, "SUM2035"},
        {ICType::ICND2055, "ICND2055"},
        {ICType::MY9748, "MY9748"},
        {ICType::MBI5253A, "MBI5253A"},
        {ICType::SUM2036, "SUM2036"},
        {ICType::MBI5754A, "MBI5754A"},
        {ICType::ICND2069, "ICND2069"},
        {ICType::ICND2059, "ICND2059"},
        {ICType::MBI5850A, "MBI5850A"},
        {ICType::MBI5158, "MBI5158"},
        {ICType::MBI5251, "MBI5251"},
        {ICType::ICND2153, "ICND2153"},
        {ICType::MBI5264, "MBI5264"},
        {ICType::ICND2065, "ICND2065"},
        {ICType::MBI5252B, "MBI5252B"},
        {ICType::MBI5253B, "MBI5253B"},
        {ICType::RT5965, "RT5965"},
        {ICType::RT5966, "RT5966"},
        {ICType::FM6569, "FM6569"},
        {ICType::MY9758, "MY9758"},
        {ICType::ICND2076, "ICND2076"},
        {ICType::MBI5754B, "MBI5754B"},
        {ICType::MBI5850B, "MBI5850B"},
        {ICType::MBI5759B, "MBI5759B"},
        {ICType::ICND2055S, "ICND2055S"},
        {ICType::ICND2165, "ICND2165"},
        {ICType::MBI5762, "MBI5762"},
        {ICType::ICND2169, "ICND2169"},
        {ICType::MBI5268, "MBI5268"},
        {ICType::XM10486G, "XM10486G"},
        {ICType::ICND3065, "ICND3065"},
        {ICType::NT27052, "NT27052"},
        {ICType::MY9758A, "MY9758A"},
        {ICType::ICND1069, "ICND1069"},
        {ICType::ICND1065S, "ICND1065S"},
    };
    return table;
}

} // namespace

void initICStrings()
{
    // Called only for its side effect, building the static table; the returned reference is
    // dropped. The conversions reach the table through the same accessor, so they work whether or
    // not this ran first.
    icTypeStringMap();
}

QString icTypeTostr(ICType type)
{
    return icTypeStringMap().keyText(type, "???");
}

ICType strToicType(QString const& text)
{
    return icTypeStringMap().parse(text, ICType(-1));
}

std::set<ICType> const& deprecatedIcTypes()
{
    // These are the numbers that have no row in the name table, so a chip added here should have
    // no name there.
    static std::set<ICType> const types{ICType::Deprecated7, ICType::Deprecated12, ICType::Deprecated19,
                                        ICType::Deprecated20};
    return types;
}

} // namespace PWM
