/*
 * Maps a panel error code to the Parameter that describes its value, and tells which codes put an
 * instance number in their text. The codes sit in one constant array whose order is checked while
 * compiling. The Parameter objects are made from that array in the same order, so a row's position
 * serves as the index of its Parameter. A lookup searches the constant rows first and touches the
 * Parameter vector only for a code it has found.
 */
#include "panel_error_table.h"

#include <halcyte_objects/device_parameters/parameter.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace {

struct PanelErrorTableRow {
    quint16 id;
    unsigned char size;
    Parameter::Type type;
    Parameter::Unit unit;
    // Set only for codes that the parameter name table does not name.
    char const* ownName;
};

// The 28 error codes a panel reports, with the size, type and unit that
// decode their bytes.
constexpr PanelErrorTableRow panelErrorTableRows[] = {
    {0x0801, 0, Parameter::UnsignedInt, Parameter::Dimensionless, "Firmware is running on inauthentic hardware"},
    {0x0802, 0, Parameter::UnsignedInt, Parameter::Dimensionless, "Failed to authenticate processor "},
    {0x0810, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0820, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0821, 12, Parameter::ByteArray, Parameter::BitMask, nullptr},
    {0x0822, 12, Parameter::ByteArray, Parameter::BitMask, nullptr},
    {0x0823, 12, Parameter::ByteArray, Parameter::BitMask, nullptr},
    {0x0824, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0840, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0841, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x08FF, 4, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0901, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0902, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0903, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0904, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0905, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0906, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0907, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0908, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0909, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x090A, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0920, 4, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0921, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0922, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0940, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0941, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0942, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
    {0x0943, 0, Parameter::UnsignedInt, Parameter::Dimensionless, nullptr},
};

// Strictly ascending ids, so that a code is found by a binary search.
constexpr bool panelErrorCodesAscend()
{
    // Starts at 1 because each row is compared with the one before it. The comparison rejects
    // equality too, so listing 0x0901 twice fails the build just as a misplaced row does.
    for (std::size_t i = 1; i < std::size(panelErrorTableRows); ++i) {
        if (panelErrorTableRows[i - 1].id >= panelErrorTableRows[i].id)
            return false;
    }
    return true;
}
static_assert(panelErrorCodesAscend(), "panel error codes must be listed in ascending order");

// The parameters in the order of panelErrorTableRows.
std::vector<Parameter> const& panelErrorTableParameters()
{
    // A function-local static: built once, on first use, and the compiler
    // makes concurrent first callers wait for it.
    static std::vector<Parameter> const table = [] {
        // The vector must keep one entry per row, in row order: parameter() indexes it with a
        // position found in the array.
        std::vector<Parameter> made;
        made.reserve(std::size(panelErrorTableRows));
        Parameter::Properties const properties(Parameter::Cacheable | Parameter::Custom);
        for (PanelErrorTableRow const& row : panelErrorTableRows) {
            // Instance 0 stands for every instance here, since parameter() searches by id alone
            // and takes no instance.
            Parameter parameter(PID(row.id, 0), row.size, Parameter::ReadOnly, row.type, row.unit, properties,
                                ScopeType::All);
            if (row.ownName)
                parameter.setName(QString::fromLatin1(row.ownName));
            made.push_back(parameter);
        }
        return made;
    }();
    return table;
}

} // namespace

namespace PanelErrorTable {

// lower_bound yields the first row whose id is not below errorId, so a hit still has to be
// compared. For 0x0825 it stops at 0x0840, which differs, and the result is null; for 0x0950 it
// runs to the end, which must be tested before the row is read.
Parameter const* parameter(quint16 errorId)
{
    // Looked up for every error row: a search of the constant rows, no tree.
    auto const found = std::lower_bound(std::begin(panelErrorTableRows), std::end(panelErrorTableRows), errorId,
                                        [](PanelErrorTableRow const& row, quint16 id) { return row.id < id; });
    if (found == std::end(panelErrorTableRows) || found->id != errorId)
        return nullptr;
    // 0x0810 is the third row, so the offset is 2 and the third Parameter is returned. The pointer
    // stays valid until static destruction, as the vector is const and never reallocates.
    return &panelErrorTableParameters()[std::size_t(found - std::begin(panelErrorTableRows))];
}

// The ranges are spelled out here and not derived from the rows, so a new code whose text has a
// "%1" needs a change in both places. 0x0822 gives true, 0x0840 gives false.
bool textTakesInstance(quint16 errorId)
{
    return (errorId >= 0x0820 && errorId <= 0x0824) || (errorId >= 0x0901 && errorId <= 0x090A) ||
           (errorId >= 0x0920 && errorId <= 0x0922);
}

} // namespace PanelErrorTable
